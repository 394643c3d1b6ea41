/*
 * Keeps one marker object per filled cell in view, from the time a showing opens until its
 * lifetime ends. The brush provider's switch opens the showing through OnInitializeHandler and
 * ends it by terminating _showing, whose cleanup destroys the markers. In between, loading,
 * adding, removing and camera moves all lead to Validate, which brings _markers in line with the
 * grid.
 */
#include "map/editor/map_view_filled_decor_cells_controller.h"

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/world/world_sprite.h"
#include "gamedata/geometry/map_converter.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/controllers/map_view_look_controller.h"
#include "map/editor/map_editor_context_provider.h"
#include "map/editor/map_engine_brush_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_template.h"

namespace orbisk {

void MapViewFilledDecorCellsController::Initialize() {
  _look = Get<MapViewLookController>();
  _decor = Get<MapViewGridDecorController>();
  auto* editor = MapEditorContextProvider::Of(*this);
  auto* brush = editor ? editor->Brush : nullptr;
  // Without a brush provider there is no switch, so the showing opens at once and lasts as long as
  // the controller's lifetime.
  if (!brush) {
    OnInitializeHandler();
    return;
  }
  brush->SubscribeOnShowFilledCells(LifeTime(), [this](const bool& on) {
    if (on) {
      OnInitializeHandler();
    } else if (_showing) {
      _showing->Terminate();
    }
  });
  // The switch may be on already. If the subscription has opened the showing by then, the guard in
  // OnInitializeHandler makes this a no-op.
  if (brush->ShowFilledCells()) OnInitializeHandler();
}

void MapViewFilledDecorCellsController::OnInitializeHandler() {
  if (_showing || !_decor) return;
  _showing.emplace(Lifetimes::Define(LifeTime(), "filledCells"));
  const auto& lifetime = _showing->Lifetime();
  // Runs whether the switch goes off or the controller's lifetime ends. The reset empties
  // _showing, without which the guard above would refuse to open the next showing.
  lifetime.AddAction([this] {
    Clear();
    _showing.reset();
  });
  _decor->SubscribeOnLoaded(lifetime, [this] { Validate(); });
  _decor->SubscribeOnAdded(lifetime, [this](const Ref<DecorCell>&) { Validate(); });
  _decor->SubscribeOnRemoved(lifetime, [this](const MapPoint& cell) {
    if (const auto found = _markers.find({cell.x, cell.y}); found != _markers.end()) {
      if (found->second) found->second->Destroy();
      _markers.erase(found);
    }
    Validate();
  });
  View().SubscribeOnMove(lifetime, [this](const Vector3&) { Validate(); });
  Validate();
}

// Without a look controller every cell counts as visible, to match Validate, which then takes the
// whole grid.
bool MapViewFilledDecorCellsController::InVisibleArea(MapPoint cell) const {
  return _look ? _look->InVisibleArea(cell) : true;
}

// Sets the old markers aside and moves back those still needed; what is left over is destroyed.
// With markers on (1,1) and (2,1) and decor now in view on (2,1) and (3,1), the one on (2,1) is
// kept, (3,1) gets a new one and (1,1) loses its own.
void MapViewFilledDecorCellsController::Validate() {
  if (!_decor || !_decor->Loaded()) return;
  auto aside = std::move(_markers);
  // A moved-from map is valid but its content is unspecified, so it is cleared before use.
  _markers.clear();
  std::vector<Ref<DecorCell>> cells;
  const MapArea area =
      _look ? MapArea(_look->MapViewport()) : MapArea{0, 0, _decor->Size().Width, _decor->Size().Height};
  for (const auto& cell : _decor->GetArea(area, cells)) {
    const MapPoint at(cell->Position());
    if (!InVisibleArea(at)) continue;
    const std::pair key{at.x, at.y};
    if (const auto kept = aside.find(key); kept != aside.end()) {
      _markers[key] = std::move(kept->second);
      aside.erase(kept);
      continue;
    }
    auto marker = engine::SceneObject::Create("F_" + cell->Position().ToString(),
                                              ViewContext().TransformProvider().DecorTransform());
    auto sprite = marker->AddComponent<engine::WorldSprite>();
    sprite->SetSpriteName(MarkerSprite);
    sprite->SetFacing(engine::WorldFacing::Ground);
    sprite->SetSize({1, 1});
    sprite->SetPivot({0.5f, 0.5f});
    // Over the decor, so that a filled cell shows whatever stands on it.
    sprite->SetLayer(10);
    sprite->raycastTarget = false;
    sprite->EditMaterial().Set("tint", engine::Color{0.2f, 0.9f, 0.9f, 0.8f});
    const DVector3 world = Converter().MapToWorld(at);
    marker->Transform().SetLocalPosition(
        {static_cast<float>(world.x), static_cast<float>(world.y), static_cast<float>(world.z)});
    marker->Transform().SetLocalScale({0.5f, 1, 0.5f});
    _markers[key] = std::move(marker);
  }
  for (auto& [key, marker] : aside) {
    if (marker) marker->Destroy();
  }
}

void MapViewFilledDecorCellsController::Clear() {
  for (auto& [key, marker] : _markers) {
    if (marker) marker->Destroy();
  }
  _markers.clear();
}

engine::Handle<engine::SceneObject> MapViewFilledDecorCellsController::Marker(MapPoint cell) const {
  const auto found = _markers.find({cell.x, cell.y});
  return found == _markers.end() ? engine::Handle<engine::SceneObject>{} : found->second;
}

}  // namespace orbisk
