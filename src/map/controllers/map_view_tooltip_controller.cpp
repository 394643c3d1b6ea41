#include "map/controllers/map_view_tooltip_controller.h"

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "map/controllers/map_gui_tooltip.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "state/alliances_manager.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/player_state.h"
#include "ui/screen_catalogue.h"
#include "ui/theme/theme.h"

namespace orbisk {

PoolFactory<std::shared_ptr<MapGUITooltip>>& MapViewTooltipController::Factory() {
  static PoolFactory<std::shared_ptr<MapGUITooltip>> pool([] { return std::make_shared<MapGUITooltip>(); });
  return pool;
}

MapGUITooltip* MapViewTooltipController::Get(MapPoint point) const {
  const auto found = _map.find(point);
  return found == _map.end() ? nullptr : found->second.get();
}

void MapViewTooltipController::Initialize() {
  _lifetime.emplace(Lifetimes::Define(LifeTime(), "tooltips"));
  const BuildKind kind = Services().pcBuild ? BuildKind::Pc : BuildKind::Phone;
  auto object = engine::SceneObject::CreateRect("MapGUI");
  _canvas = object->AddComponent<engine::ui::Canvas>();
  _canvas->scaleMode =
      kind == BuildKind::Pc ? engine::ui::CanvasScaleMode::FixedHeight : engine::ui::CanvasScaleMode::FixedWidth;
  _canvas->referenceUnits = Theme::CanvasUnits(kind);
  _canvas->sortingLayer = engine::ui::SortingLayer::World;
  _canvas->ApplyScreen();

  // A zoom alone changes where a cell shows on the screen as much as a move does; the camera is worked out once for
  // all the labels.
  ViewContext().SubscribeOnMove(_lifetime->Lifetime(), [this](const Vector3&) { PlaceAll(); });
  ViewContext().SubscribeOnZoom(_lifetime->Lifetime(), [this](const Vector3&) { PlaceAll(); });

  auto* cells = MapViewController::Get<MapViewCellController>();
  if (cells) {
    const Lifetime& lifetime = _lifetime->Lifetime();
    cells->SubscribeOnAdd(lifetime, [this](const Ref<MapCell>& cell) { Add(cell); });
    cells->SubscribeOnUpdated(lifetime, [this](const Ref<MapCell>& cell) { Updated(cell); });
    cells->SubscribeOnRelease(lifetime, [this](const MapPoint& point) { Released(point); });
    cells->SubscribeOnRemoved(lifetime, [this](const MapPoint& point) { Remove(point); });
  }
  if (Services().subscribeLanguageChanged) Services().subscribeLanguageChanged(LifeTime(), [this] { RefreshAll(); });
  Context().GameProvider().State().AlliancesManager().SubscribeUserAllianceChanged(
      _lifetime->Lifetime(), [this](const Ref<AllianceInfo>&) { RefreshAll(); });
}

void MapViewTooltipController::Add(const Ref<MapCell>& cell) {
  auto holder = Factory().Pop();
  holder->SetContent(ViewContext(), cell);
  _map[MapPoint(cell->Position())] = std::move(holder);
}

void MapViewTooltipController::Updated(const Ref<MapCell>& cell) {
  const auto found = _map.find(MapPoint(cell->Position()));
  if (found != _map.end()) found->second->Update(ViewContext(), cell);
}

void MapViewTooltipController::Released(MapPoint point) {
  if (auto* holder = Get(point)) holder->ReleaseView();
}

void MapViewTooltipController::Remove(MapPoint point) {
  const auto found = _map.find(point);
  if (found == _map.end()) return;
  found->second->Dispose();
  Factory().Push(found->second);
  _map.erase(found);
}

void MapViewTooltipController::PlaceAll() {
  if (_map.empty()) return;
  const auto camera = View().Camera();
  if (!camera) return;
  for (auto& [point, holder] : _map) holder->Place(*camera, _canvas);
}

void MapViewTooltipController::RefreshAll() {
  for (auto& [point, holder] : _map) holder->UpdateContent();
}

void MapViewTooltipController::OnDispose() {
  for (auto& [point, holder] : _map) holder->Dispose();
  _map.clear();
  if (_lifetime) _lifetime->Terminate();
  if (_canvas) _canvas->Object().Destroy();
  _canvas = {};
}

}  // namespace orbisk
