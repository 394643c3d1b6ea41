/*
 * The controller keeps one tooltip holder per map point and lets the cell controller's events
 * drive it: add fills a holder from the pool, update refreshes it, release lets go of its view,
 * and remove disposes it and returns it to the pool. The labels share one canvas, made in
 * Initialize, which asks for the camera and the covered screen areas through callbacks. A change
 * of language or of the player's alliance refreshes every holder at once.
 */
#include "map/controllers/map_view_tooltip_controller.h"

#include <optional>
#include <vector>

#include "core/rect.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_runs.h"
#include "map/controllers/map_gui_cell_tooltip.h"
#include "map/controllers/map_gui_tooltip.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "state/alliances_manager.h"
#include "state/map/game_context_provider.h"
#include "state/map/game_providers.h"
#include "state/map/map_context.h"
#include "state/player_state.h"
#include "ui/behaviours/world_cover.h"
#include "ui/screen_catalogue.h"
#include "ui/theme/theme.h"

namespace orbisk {

PoolFactory<std::shared_ptr<MapGUITooltip>>& MapViewTooltipController::Factory() {
  // The pool is a function static, so it is made at the first call and outlives any one
  // controller.
  static PoolFactory<std::shared_ptr<MapGUITooltip>> pool([] { return std::make_shared<MapGUITooltip>(); });
  return pool;
}

// The map keeps ownership. The pointer must not be held past a Remove, a new Add at the same point
// or the closing of the view.
MapGUITooltip* MapViewTooltipController::Get(MapPoint point) const {
  const auto found = _map.find(point);
  return found == _map.end() ? nullptr : found->second.get();
}

void MapViewTooltipController::Initialize() {
  _lifetime.emplace(Lifetimes::Define(LifeTime(), "tooltips"));
  // The build kind decides both the scale mode and the canvas units, so the two have to be chosen
  // from the same value.
  const BuildKind kind = Services().pcBuild ? BuildKind::Pc : BuildKind::Phone;
  auto object = engine::SceneObject::CreateRect("MapGUI");
  _canvas = object->AddComponent<engine::ui::Canvas>();
  _canvas->scaleMode =
      kind == BuildKind::Pc ? engine::ui::CanvasScaleMode::FixedHeight : engine::ui::CanvasScaleMode::FixedWidth;
  _canvas->referenceUnits = Theme::CanvasUnits(kind);
  _canvas->minimumOtherUnits = Theme::CanvasMinimumOtherUnits(kind);
  _canvas->SetSortingLayer(engine::ui::SortingLayer::World);
  _canvas->ApplyScreen();
  // The view's canvas: its camera switches it off under the phone's windows.
  View().SetCanvas(_canvas);

  // The labels and bars follow the camera as the canvas draws them, through the camera of each frame.
  _canvas->Runs().SeeThrough([this]() -> std::optional<engine::Camera> { return View().Camera(); });
  // and keep clear of the HUD's panels over the map, read whole beside them.
  _canvas->Runs().KeepClearOf([this](std::vector<Rect>& covers) {
    if (!_canvas) return;
    WorldCover::OnScreen(_canvas->Stage(), covers);
    // The covers arrive in screen pixels and are turned into canvas units. At 2 pixels per unit, a
    // cover at 100, 40 sized 300 by 80 becomes one at 50, 20 sized 150 by 40.
    const float perUnit = _canvas->Scale().pixelsPerUnit;
    // Without a positive scale the division has no meaning, so the list is emptied and the labels
    // avoid nothing.
    if (perUnit <= 0) return covers.clear();
    for (Rect& cover : covers)
      cover = {cover.x / perUnit, cover.y / perUnit, cover.width / perUnit, cover.height / perUnit};
  });

  auto* cells = MapViewController::Get<MapViewCellController>();
  // Without a cell controller the canvas still exists, but no holder is ever made.
  if (cells) {
    const Lifetime& lifetime = _lifetime->Lifetime();
    cells->SubscribeOnAdd(lifetime, [this](const Ref<MapCell>& cell) { Add(cell); });
    cells->SubscribeOnUpdated(lifetime, [this](const Ref<MapCell>& cell) { OnCellUpdatedHandler(cell); });
    cells->SubscribeOnRelease(lifetime, [this](const MapPoint& point) { OnCellReleasedHandler(point); });
    cells->SubscribeOnRemoved(lifetime, [this](const MapPoint& point) { Remove(point); });
  }
  if (auto* texts = GameContextProvider().LocalizationProvider())
    texts->SubscribeOnChanged(LifeTime(), [this] { RefreshAll(); });
  Context().GameProvider().State().AlliancesManager().SubscribeUserAllianceChanged(
      _lifetime->Lifetime(), [this](const Ref<AllianceInfo>&) { RefreshAll(); });
}

void MapViewTooltipController::Add(const Ref<MapCell>& cell) {
  auto holder = Factory().Pop();
  holder->SetContent(ViewContext(), cell);
  // For a new point the lookup creates an empty entry, and the null test below then skips the
  // hiding. A filled entry means the point is being added again, and its old holder is replaced.
  auto& held = _map[MapPoint(cell->Position())];
  // A holder the cell had already leaves its label where it shows.
  if (held && held->View() && !held->Released()) held->View()->Hide();
  held = std::move(holder);
}

void MapViewTooltipController::OnCellUpdatedHandler(const Ref<MapCell>& cell) {
  const auto found = _map.find(MapPoint(cell->Position()));
  // An update for a point without a holder is ignored; only Add creates one.
  if (found != _map.end()) found->second->Update(ViewContext(), cell);
}

void MapViewTooltipController::OnCellReleasedHandler(MapPoint point) {
  // Only the view is let go here. The holder stays in the map, so Get still finds it until Remove
  // comes, and Add can tell from Released that the old label must not be hidden.
  if (auto* holder = Get(point)) holder->ReleaseView();
}

void MapViewTooltipController::Remove(MapPoint point) {
  const auto found = _map.find(point);
  if (found == _map.end()) return;
  // The holder is disposed before it enters the pool, so the next Add does not receive one still
  // in use. The erase comes last because the iterator is needed until then.
  found->second->Dispose();
  Factory().Push(found->second);
  _map.erase(found);
}

void MapViewTooltipController::RefreshAll() {
  for (auto& [point, holder] : _map) holder->UpdateContent();
}

void MapViewTooltipController::OnDispose() {
  for (auto& [point, holder] : _map) holder->Dispose();
  _map.clear();
  if (_lifetime) _lifetime->Terminate();
  // Both callbacks capture this controller, so they are replaced by empty ones before the canvas
  // is destroyed and cannot be called on a closed view.
  if (_canvas) _canvas->Runs().SeeThrough({});
  if (_canvas) _canvas->Runs().KeepClearOf({});
  if (_canvas) _canvas->Object().Destroy();
  _canvas = {};
}

}  // namespace orbisk
