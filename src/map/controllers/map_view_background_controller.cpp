/*
 * Keeps a map of ground tiles in step with the camera. Initialize builds one pool per tile id,
 * subscribes to camera moves and fetches the table; each move or context load then runs Update.
 * Update first releases tiles that left the view, then fills the gaps from GetArea, and last parks
 * the released tiles that were not reused. That order is what lets an instance pass from one edge
 * of the view to another without being parked in between.
 */
#include "map/controllers/map_view_background_controller.h"

#include "assets/resources/resource_result.h"
#include "core/list_pool.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gamedata/geometry/map_background_converter.h"
#include "map/controllers/map_background_cell_template.h"
#include "map/data/map_background_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"

namespace orbisk {

namespace {

// The ground seen, in the tiles' terms: x, and the depth down the map (−z) of the far edge.
RegionF Seen(const WorldViewport& viewport) {
  const RegionF region = viewport.Region();
  // Only the start is negated: a far edge at z = -300 becomes 300, and the height is kept.
  return {region.x, -region.y, region.width, region.height};
}

}  // namespace

void MapViewBackgroundController::Initialize() {
  DisposePools();
  for (const auto& name : View().BackgroundTemplates()) {
    auto& result = ViewContext().TemplateProvider().GetTemplate(name);
    const auto pattern = result.GetTemplate();
    const auto tile =
        pattern ? pattern->GetComponent<MapBackgroundCellTemplate>() : engine::Handle<MapBackgroundCellTemplate>{};
    if (!tile) {
      Log::Error("[MapViewBackgroundController] - The ground template " + name + " has no tile at its root");
      continue;
    }
    // The key is the tile's own id, not the template's name, so a later template with the same id
    // replaces the earlier pool.
    _templates[tile->Id()] = std::make_unique<Pool>(tile);
  }
  View().SubscribeOnMove(LifeTime(), [this](const Vector3&) { Update(); });
  const MapBackgroundProvider defaults;
  // The default provider lives only within this call; _backgrounds keeps shared ownership of the
  // table.
  const auto* provider =
      GameContextProvider().BackgroundProvider() ? GameContextProvider().BackgroundProvider() : &defaults;
  _backgrounds = provider->GetBackgrounds();
  _maxX = _backgrounds ? _backgrounds->Width() : 0;
  _maxY = _backgrounds ? _backgrounds->Height() : 0;
  SubscirbeOnContextLoaded(LifeTime(), [this] { Update(); });
}

// Appends to result without clearing it, so the caller passes an empty list to get just this area.
std::vector<Ref<MapBackgroundCell>>& MapViewBackgroundController::GetArea(
    const WorldViewport& viewport, std::vector<Ref<MapBackgroundCell>>& result) const {
  const Point tl = MapBackgroundConverter::ToMap(viewport.TopLeft);
  const Point tr = MapBackgroundConverter::ToMap(viewport.TopRight);
  const RegionF seen = Seen(viewport);
  // The corners are widened to catch tiles that reach in from outside: with tl (3, 5) and tr (4,
  // 5), x runs from 2 to 6 and y from 4 to 7, and InViewport then drops those that do not touch
  // the view.
  for (std::int32_t x = tl.x - 1; x <= tr.x + 2; ++x) {
    for (std::int32_t y = tl.y - 1; y <= tl.y + 2; ++y) {
      const Point tile{x, y};
      if (!MapBackgroundConverter::InViewport(tile, seen)) continue;
      // Indexes can be negative or past the table near the map's edge. With no table both limits
      // are 0, so the null _backgrounds is not read.
      if (x < 0 || x >= _maxX || y < 0 || y >= _maxY) continue;
      if (const auto& cell = _backgrounds->At(x, y)) result.push_back(cell);
    }
  }
  return result;
}

void MapViewBackgroundController::Update() {
  const WorldViewport viewport = View().GetWorldViewport();
  // An empty viewport leaves the present tiles as they are.
  if (viewport.IsEmpty() || !_backgrounds) return;
  const RegionF seen = Seen(viewport);
  auto leaving = ListPool<engine::Handle<MapBackgroundCellTemplate>>::Pop();
  for (auto it = _views.begin(); it != _views.end();) {
    const Point index{it->first.first, it->first.second};
    if (MapBackgroundConverter::InViewport(index, seen)) {
      ++it;
      continue;
    }
    auto tile = it->second;
    // The handle is empty where no template was found; its entry is erased all the same.
    if (tile && !tile->IsDestroyPending()) {
      ReleaseInstance(tile);
      leaving.push_back(tile);
    }
    it = _views.erase(it);
  }
  auto area = ListPool<Ref<MapBackgroundCell>>::Pop();
  const auto& transforms = ViewContext().TransformProvider();
  for (const auto& cell : GetArea(viewport, area)) {
    const auto key = std::make_pair(cell->Point.x, cell->Point.y);
    // An empty handle is stored too, so a missing template is logged once per stay in view and not
    // on every move.
    if (!_views.contains(key)) _views[key] = Instantiate(*cell);
  }
  for (const auto& tile : leaving) {
    // An instance taken again is already in _views at its new place, and parking it would pull it
    // off the ground.
    if (tile && !IsInstantiated(tile)) transforms.AddToPool(tile->Object());
  }
  // Emptied before going back, so that the shared lists hold no tiles or cells and the next user
  // starts clean.
  leaving.clear();
  area.clear();
  ListPool<engine::Handle<MapBackgroundCellTemplate>>::Push(std::move(leaving));
  ListPool<Ref<MapBackgroundCell>>::Push(std::move(area));
}

engine::Handle<MapBackgroundCellTemplate> MapViewBackgroundController::Instantiate(const MapBackgroundCell& cell) {
  const auto pool = _templates.find(cell.Id);
  if (pool == _templates.end()) {
    Log::Error("[MapViewBackgroundController] - No ground template for the tile id " + cell.Id);
    return {};
  }
  auto tile = pool->second->Instantiate(ViewContext().TransformProvider().BackgruoundsTransform());
  tile->Point = cell.Point;
  tile->Transform().SetLocalPosition(MapBackgroundConverter::ToWorld(cell.Point));
  return tile;
}

void MapViewBackgroundController::ReleaseInstance(const engine::Handle<MapBackgroundCellTemplate>& tile) {
  // The check also covers an id without a pool, for which at() would throw.
  if (IsInstantiated(tile)) _templates.at(tile->Id())->Release(tile);
}

bool MapViewBackgroundController::IsInstantiated(const engine::Handle<MapBackgroundCellTemplate>& tile) const {
  const auto pool = _templates.find(tile->Id());
  return pool != _templates.end() && pool->second->IsInstantiated(tile);
}

engine::Handle<MapBackgroundCellTemplate> MapViewBackgroundController::Tile(Point index) const {
  // The result is empty both for an index not in view and for one whose template is missing.
  const auto found = _views.find({index.x, index.y});
  return found == _views.end() ? engine::Handle<MapBackgroundCellTemplate>{} : found->second;
}

void MapViewBackgroundController::DisposePools() {
  for (auto& [id, pool] : _templates) pool->Dispose();
  _templates.clear();
}

void MapViewBackgroundController::OnDispose() {
  // The handles go first, so _views names no tile whose pool is gone.
  _views.clear();
  DisposePools();
}

}  // namespace orbisk
