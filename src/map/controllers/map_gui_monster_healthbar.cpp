/*
 * Keeps health bars over monster cells by following the cell controller's events. An added cell
 * gets a pooled holder, which waits for the cell's view, loads the bar's template asynchronously,
 * fills the bar and places it on the labels' canvas. Updates keep or rebuild it, release gives the
 * bar back while the holder stays mapped, and removal disposes the holder and returns it to the
 * pool. The callbacks hang on nested lifetimes, so a holder has to be disposed before it is filled
 * again.
 */
#include "map/controllers/map_gui_monster_healthbar.h"

#include <algorithm>

#include "assets/resources/resource_result.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_runs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gamedata/game_data_storage.h"
#include "map/controllers/map_gui_tooltip.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_march_animation_component.h"
#include "map/controllers/map_view_tooltip_controller.h"
#include "map/view/map_template_path_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_cells.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "model/format/data_format_ex.h"

namespace orbisk {

namespace {

// Replaces the anchor's own height, so all bars project from the same level of the map.
constexpr float AnchorHeight = 0.9f;

bool IsMonster(const MapCell& cell) {
  return static_cast<KingdomCellObjectType>(cell.ObjectType()) == KingdomCellObjectType::Monster;
}

}  // namespace

// ---- the bar

void MapGUIMonsterHealthbarTooltip::Describe(engine::Members<MapGUIMonsterHealthbarTooltip>& members) {
  using T = MapGUIMonsterHealthbarTooltip;
  members.Field("_targetTransform", &T::_targetTransform)
      .Field("_progressbarTransform", &T::_progressbarTransform)
      .Field("_progressbarImage", &T::_progressbarImage)
      .Field("_percentText", &T::_percentText)
      .Property("_totalProgressWidth", &T::_totalProgressWidth)
      .Property("canvasOffset", &T::canvasOffset);
}

std::optional<float> MapGUIMonsterHealthbarTooltip::Ratio(const KingdomCellObjectRpc& data, const GameDataStorage* gd) {
  const auto descriptor = gd ? gd->GetMonsterDescriptor(data.MonsterKindId, data.ObjectLevel) : nullptr;
  // A full health of 0 counts as unknown, which also keeps the division below defined.
  if (!descriptor || descriptor->Health == 0) return std::nullopt;
  const float ratio = static_cast<float>(data.MonsterHealth) / static_cast<float>(descriptor->Health);
  // Health 250 of 1000 gives 0.25; health 0 still gives 0.001, and more than full health gives 1.
  return std::clamp(ratio, 0.001f, 1.0f);
}

void MapGUIMonsterHealthbarTooltip::SetContent(const KingdomCellObjectRpc& data, const GameDataStorage* gd) {
  const auto ratio = Ratio(data, gd);
  // Without a ratio, width, text and colour all stay as they were.
  if (!ratio) return;
  if (_progressbarTransform) {
    // The fill grows from the track's left end and keeps the track's height.
    auto& bar = _progressbarTransform->Transform();
    bar.SetAnchors({0, 0}, {0, 1});
    bar.SetPivot({0, 0.5f});
    bar.SetAnchoredPosition({0, 0});
    // The anchors span no width and the full height, so x is the width itself and y = 0 adds
    // nothing to the track's height: a ratio of 0.25 gives 0.25 * 124 = 31.
    bar.SetSizeDelta({*ratio * _totalProgressWidth, 0});
  }
  if (_percentText) _percentText->SetText(DataFormatEx::ToPersentString(*ratio));
  if (_progressbarImage) {
    // Red falls only above half and green only below it: as (red, green), 0.75 gives (0.5, 1), 0.5
    // gives (1, 1) and 0.25 gives (1, 0.5).
    const float red = 1 - std::clamp(2 * *ratio - 1, 0.0f, 1.0f);
    const float green = std::clamp(2 * *ratio, 0.0f, 1.0f);
    _progressbarImage->SetColor({red, green, 0, 1});
  }
}

void MapGUIMonsterHealthbarTooltip::Show(const engine::Handle<engine::ui::Canvas>& canvas, Vector3 position) {
  if (_canvas && _canvas != canvas) Hide();
  if (!canvas || !_targetTransform) return;
  // The root shows there, and the bar's place within it stays where its template put it: a pan or a step of the
  // monster moves the whole bar as one.
  const engine::ui::CanvasRuns::Piece piece{&Object(), MapViewTemplate::ToEngine(position), {0, canvasOffset}};
  _slot = canvas->Runs().Hold(Object(), {&piece, 1}, _canvas == canvas ? _slot : engine::ui::CanvasRuns::kNone);
  _canvas = canvas;
}

void MapGUIMonsterHealthbarTooltip::Hide() {
  if (_canvas) _canvas->Runs().LetGo(_slot);
  _canvas = {};
  _slot = engine::ui::CanvasRuns::kNone;
}

std::optional<Vector2> MapGUIMonsterHealthbarTooltip::Shown() const {
  // Given back, the bar stands where it shows.
  if (!_canvas) return Object().Transform().AnchoredPosition();
  return _canvas->Runs().ShownAt(_slot, 0, _canvas->Object().Transform().Size());
}

// ---- one monster's bar

void MapMonsterHealthbarGUITooltip::SetContent(MapViewCell& cell, MapViewContext& context, const Ref<MapCell>& data,
                                               MapViewMonsterHealthbarTooltipController& bars) {
  _context = &context;
  _bars = &bars;
  _lifetime.emplace(Lifetimes::Define(context.LifeTime(), "healthbar"));
  _released = false;
  _transformProvider = &context.TransformProvider();
  const auto& lifetime = _lifetime->Lifetime();
  // The callbacks capture a bare pointer to this holder, so their lifetime has to end before the
  // holder is cleared or reused.
  cell.SubscribeOnViewReady(lifetime, [this, data, lifetime](const engine::Handle<engine::SceneObject>& view) {
    auto animation = view->GetComponent<MapViewMonsterAnimationComponent>();
    if (!animation) return;
    _cellView = view;
    _anchor = animation->HealthBar().Self();
    _template = &_context->TemplateProvider().GetTemplate(_context->TemplatePathProvider().GetMonsterHealthbarPath());
    _template->LoadAsync(lifetime, [this, data](assets::ResourceResult& result) {
      // A failed load leaves _view empty: Place and Follow then do nothing, and the next Update
      // takes the rebuilding path, which loads again.
      if (!result.IsCompleted() || result.IsError()) return;
      auto* labels = _context->Get<MapViewTooltipController>();
      if (!labels || !labels->Canvas()) return;
      _view = result.Instantiate<MapGUIMonsterHealthbarTooltip>(labels->Canvas()->ObjectHandle());
      if (!_view) return;
      // Bars go under the labels: where monsters stand close, a bar reaches the name of the next one, and the name
      // stays readable.
      _view->Object().SetAsFirstSibling();
      _record = data->Data;
      if (data->Data) _view->SetContent(*data->Data, _context->Services().data);
      Place();
    });
  });
}

void MapMonsterHealthbarGUITooltip::Update(MapViewCell& cell, MapViewContext& context, const Ref<MapCell>& data,
                                           MapViewMonsterHealthbarTooltipController& bars) {
  // The bar is kept only if the holder's whole situation is unchanged: loaded, not released, same
  // context, controller and cell view, and an equal record. An equal record needs no refill; just
  // the order and place are refreshed.
  if (_view && _anchor && !_released && _context == &context && _bars == &bars && !cell.ViewReleased &&
      cell.View() == _cellView && SameCellRecord(_record, data->Data)) {
    _record = data->Data;
    _view->Object().SetAsFirstSibling();
    Place();
    return;
  }
  // SetContent overwrites the lifetime and fields without giving anything back, so Dispose has to
  // come first.
  Dispose();
  SetContent(cell, context, data, bars);
}

void MapMonsterHealthbarGUITooltip::Place() {
  if (!_view || !_anchor || _released || !_context || !_bars) return;
  auto* labels = _bars->Labels();
  if (!labels) return;
  const Vector3 at = AnchorAt();
  _view->Show(labels->Canvas(), {at.x, AnchorHeight, at.z});
  _placedAt = at;
}

void MapMonsterHealthbarGUITooltip::Follow() {
  if (!_view || !_anchor || _released || !_context || !_bars) return;
  // An exact comparison is enough, as an anchor that did not move yields the same numbers. A bar
  // not yet placed has no _placedAt and goes on to Place.
  if (_placedAt && AnchorAt() == *_placedAt) return;
  Place();
}

// The anchor in the map: under the monster's figure, which walks about its cell, or straight under the cells.
Vector3 MapMonsterHealthbarGUITooltip::AnchorAt() const {
  Vector3 at = _anchor->Transform().LocalPosition();
  // Below a figure the anchor's position is relative to it, so the two are added: a figure at (2,
  // 0, 3) with the anchor at (0, 0, -0.5) gives (2, 0, 2.5). Directly under the cells the local
  // position is used as it is.
  if (auto parent = _anchor->Parent(); parent && parent != _transformProvider->CellTransform()) {
    at = parent->Transform().LocalPosition() + at;
  }
  return at;
}

// Hides before releasing, so the bar has left the canvas's runs when the template gets it back.
// The handle is kept, and _released stops Place, Follow and Update from using a bar that may serve
// another monster.
void MapMonsterHealthbarGUITooltip::ReleaseView() {
  _released = true;
  if (_lifetime) _lifetime->Terminate();
  if (_view) _view->Hide();
  if (_view && _template) _template->Release(_view);
}

void MapMonsterHealthbarGUITooltip::Dispose() {
  if (_lifetime) _lifetime->Terminate();
  _lifetime.reset();
  // A released bar was given back already, and may show another monster's by now.
  if (_view && !_released) _view->Hide();
  if (_view && _template) ParkLabel(*_template, _view->Object(), _released, _transformProvider);
  _view = {};
  _anchor = {};
  _placedAt.reset();
  _cellView = {};
  _record = {};
  _template = nullptr;
  _transformProvider = nullptr;
  _bars = nullptr;
}

void MapMonsterHealthbarGUITooltip::SetName(MapPoint point) {
  if (_view) _view->Object().SetName("MonsterHealthBar " + point.ToString());
}

// ---- the controller

PoolFactory<std::shared_ptr<MapMonsterHealthbarGUITooltip>>& MapViewMonsterHealthbarTooltipController::Factory() {
  // One pool for the whole process, built on first use and shared by all controllers.
  static PoolFactory<std::shared_ptr<MapMonsterHealthbarGUITooltip>> pool(
      [] { return std::make_shared<MapMonsterHealthbarGUITooltip>(); });
  return pool;
}

MapMonsterHealthbarGUITooltip* MapViewMonsterHealthbarTooltipController::Get(MapPoint point) const {
  const auto found = _map.find(point);
  return found == _map.end() ? nullptr : found->second.get();
}

void MapViewMonsterHealthbarTooltipController::Follow() {
  for (auto& [point, holder] : _map) holder->Follow();
}

void MapViewMonsterHealthbarTooltipController::Initialize() {
  _lifetime.emplace(Lifetimes::Define(LifeTime()));
  const auto& lifetime = _lifetime->Lifetime();
  _cellController = ViewContext().Get<MapViewCellController>();
  _labels = ViewContext().Get<MapViewTooltipController>();
  if (!_cellController) return;
  _cellController->SubscribeOnAdd(lifetime, [this](const Ref<MapCell>& cell) { OnCellAddedHandler(cell); });
  _cellController->SubscribeOnUpdated(lifetime, [this](const Ref<MapCell>& cell) { OnCellUpdatedHandler(cell); });
  // Release does not erase the holder: it stays mapped, where a later update can build a new bar
  // for it.
  _cellController->SubscribeOnRelease(lifetime, [this](const MapPoint& point) {
    if (auto* holder = Get(point)) holder->ReleaseView();
  });
  _cellController->SubscribeOnRemoved(lifetime, [this](const MapPoint& point) { Remove(point); });
  View().SubscribeOnLateUpdate(lifetime, [this] { Follow(); });
}

void MapViewMonsterHealthbarTooltipController::OnCellAddedHandler(const Ref<MapCell>& cell) {
  if (!cell || !IsMonster(*cell)) return;
  const MapPoint point(cell->X, cell->Y);
  auto* view = _cellController->Get(point);
  if (!view) return;
  // A cell added twice replaces its holder; overwriting the map entry alone would drop the old one
  // without Dispose.
  Remove(point);
  auto holder = Factory().Pop();
  holder->SetContent(*view, ViewContext(), cell, *this);
  _map[point] = holder;
}

void MapViewMonsterHealthbarTooltipController::OnCellUpdatedHandler(const Ref<MapCell>& cell) {
  if (!cell) return;
  const MapPoint point(cell->X, cell->Y);
  auto* holder = Get(point);
  // Updates never create a holder, so a cell that had none stays without a bar.
  if (!holder) return;
  auto* view = _cellController->Get(point);
  if (view && IsMonster(*cell)) {
    holder->Update(*view, ViewContext(), cell, *this);
  } else {
    Remove(point);
  }
}

void MapViewMonsterHealthbarTooltipController::Remove(MapPoint point) {
  const auto found = _map.find(point);
  if (found == _map.end()) return;
  // The copy keeps the holder alive past the erase. Dispose precedes Push, so that the pool
  // receives it emptied.
  auto holder = found->second;
  _map.erase(found);
  holder->Dispose();
  Factory().Push(holder);
}

void MapViewMonsterHealthbarTooltipController::OnDispose() {
  // Here holders are dropped with the map, not pooled. The exchange below empties _lifetime before
  // terminating it, so a second call finds nothing to end.
  for (auto& [point, holder] : _map) holder->Dispose();
  _map.clear();
  if (auto lifetime = std::exchange(_lifetime, std::nullopt)) lifetime->Terminate();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapGUIMonsterHealthbarTooltip)
