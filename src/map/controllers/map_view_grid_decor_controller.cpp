/*
 * Holds the map's decor grid and edits it, telling subscribers about each decor added or removed.
 * A decor may span several cells: its root entry carries the template, rotation and offsets, and
 * the other cells hold children whose Parent is the root. Edits therefore resolve any cell to its
 * root and treat the footprint as a whole. Initialize makes the signals and asks for the grid, and
 * TakeGrid installs it and announces that it is loaded.
 */
#include "map/controllers/map_view_grid_decor_controller.h"

#include <algorithm>

#include "core/log.h"
#include "gamedata/geometry/map_converter.h"
#include "map/data/map_decor_provider.h"
#include "map/view/map_view_services.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"

namespace orbisk {

void MapViewGridDecorController::Initialize() {
  const auto& lifetime = LifeTime();
  _onAdded.emplace(lifetime);
  _onRemoved.emplace(lifetime);
  _onLoaded.emplace(lifetime);
  // The signals are made above this because TakeGrid fires _onLoaded, and without a provider it
  // runs at once.
  if (auto* provider = GameContextProvider().DecorProvider()) {
    provider->GetGrid()->Then(lifetime, [this](const std::shared_ptr<DecorGrid>& grid) { TakeGrid(grid); });
  } else {
    TakeGrid(nullptr);
  }
}

void MapViewGridDecorController::TakeGrid(std::shared_ptr<DecorGrid> grid) {
  const auto size = Context().GameProvider().MapSize();
  // Both sides must reach the map's: for a map of 100 × 100 a grid of 90 × 120 is refused, while
  // one of 120 × 120 is taken. A refused grid is replaced by an empty one, and _onLoaded fires all
  // the same.
  if (grid && (grid->Width() < size.Width || grid->Height() < size.Height)) {
    Log::Error("[MapViewGridDecorController] - The decor grid of " + std::to_string(grid->Width()) + " × " +
               std::to_string(grid->Height()) + " cells does not cover the map of " + size.ToString() +
               "; the map goes without decor");
    grid.reset();
  }
  // The provider's grid is shared by every showing and edited in place by the editor.
  _map = grid ? std::move(grid) : std::make_shared<DecorGrid>(size.Width, size.Height);
  Made(_onLoaded).Fire();
}

MapSize MapViewGridDecorController::Size() const { return _map ? MapSize{_map->Width(), _map->Height()} : MapSize{}; }

Ref<DecorCell> MapViewGridDecorController::Get(std::int32_t x, std::int32_t y) const {
  if (!Inside({x, y})) return {};
  return _map->At(x, y);
}

// Appends to result without clearing it. A decor over several cells gives one entry for each of
// its cells in the area, root and children alike.
std::vector<Ref<DecorCell>>& MapViewGridDecorController::GetArea(const MapArea& area,
                                                                 std::vector<Ref<DecorCell>>& result) const {
  if (!_map) return result;
  // The area is clipped to the grid: X = -2 with Width = 5 leaves columns 0 to 2 on a wide enough
  // grid.
  const auto x0 = std::max(0, area.X), y0 = std::max(0, area.Y);
  const auto x1 = std::min(_map->Width(), area.X + area.Width), y1 = std::min(_map->Height(), area.Y + area.Height);
  for (auto x = x0; x < x1; ++x) {
    for (auto y = y0; y < y1; ++y) {
      if (const auto& entry = _map->At(x, y)) result.push_back(entry);
    }
  }
  return result;
}

std::vector<Ref<DecorCell>> MapViewGridDecorController::ToArray() const {
  std::vector<Ref<DecorCell>> result;
  return GetArea({0, 0, Size().Width, Size().Height}, result);
}

void MapViewGridDecorController::Add(Point position, const std::string& templatePath, float rotation,
                                     const std::vector<Point>* offsets) {
  if (!Inside(position)) return;
  std::vector<Point> footprint;
  if (offsets) {
    MapConverter::GetPositions(position, *offsets, footprint);
    // One cell outside the grid rejects the whole decor, before anything already there is removed.
    if (!std::ranges::all_of(footprint, [this](Point p) { return Inside(p); })) return;
    // Roots are gathered first and removed after, since Remove empties cells this loop still has
    // to read. A decor that overlaps the footprint in two cells is listed once.
    std::vector<Point> roots;
    for (const auto cell : footprint) {
      if (const auto& entry = _map->At(cell.x, cell.y)) {
        const Point root = entry->RootPosition();
        if (std::ranges::find(roots, root) == roots.end()) roots.push_back(root);
      }
    }
    for (const auto root : roots) Remove(root);
  }
  if (const auto& entry = _map->At(position.x, position.y)) {
    const auto root = DecorCell::Root(entry);
    if (root->Template != templatePath) {
      Remove(position);
      return;
    }
  }
  auto decor = MakeRef<DecorCell>();
  decor->X = position.x;
  decor->Y = position.y;
  decor->Template = templatePath;
  decor->Rotation = rotation;
  if (offsets) {
    decor->Offset = *offsets;
    for (const auto cell : footprint) {
      // The root's own cell is written last, after the children, so a handler of _onAdded finds
      // the whole footprint in place.
      if (cell == position) continue;
      auto child = MakeRef<DecorCell>();
      child->X = cell.x;
      child->Y = cell.y;
      child->Parent = decor;
      _map->At(cell.x, cell.y) = child;
    }
  }
  _map->At(position.x, position.y) = decor;
  Made(_onAdded).Fire(decor);
}

// Any cell of a decor removes all of it: for one rooted at (10, 10) that also covers (11, 10),
// removing (11, 10) empties both cells and reports (10, 10).
void MapViewGridDecorController::Remove(Point position) {
  if (!Inside(position)) return;
  // Taken by value, so the entry stays alive while its slot in the grid is emptied.
  const auto entry = _map->At(position.x, position.y);
  if (!entry) return;
  const auto root = DecorCell::Root(entry);
  if (const auto& offset = root->Offset) {
    std::vector<Point> footprint;
    for (const auto cell : MapConverter::GetPositions(root->Position(), *offset, footprint)) {
      if (Inside(cell)) _map->At(cell.x, cell.y) = {};
    }
  }
  // Needed for a decor without offsets, and for one whose offsets leave out the root's cell.
  if (Inside(root->Position())) _map->At(root->X, root->Y) = {};
  Made(_onRemoved).Fire(MapPoint(root->Position()));
}

void MapViewGridDecorController::RemoveAll() {
  if (!_map) return;
  for (std::int32_t x = 0; x < _map->Width(); ++x) {
    for (std::int32_t y = 0; y < _map->Height(); ++y) {
      // The first cell met of a decor empties its whole footprint, so its other cells are skipped
      // and one removal is reported for it.
      if (_map->At(x, y)) Remove({x, y});
    }
  }
  Clear();
}

// Empties the grid without firing _onRemoved; RemoveAll is the one that tells subscribers.
void MapViewGridDecorController::Clear() {
  if (!_map) return;
  for (std::int32_t x = 0; x < _map->Width(); ++x) {
    for (std::int32_t y = 0; y < _map->Height(); ++y) _map->At(x, y) = {};
  }
}

void MapViewGridDecorController::SubscribeOnAdded(const Lifetime& lifetime,
                                                  std::function<void(const Ref<DecorCell>&)> handler) {
  Made(_onAdded).Subscribe(lifetime, std::move(handler));
}
void MapViewGridDecorController::SubscribeOnRemoved(const Lifetime& lifetime,
                                                    std::function<void(const MapPoint&)> handler) {
  Made(_onRemoved).Subscribe(lifetime, std::move(handler));
}
void MapViewGridDecorController::SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> handler) {
  Made(_onLoaded).Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
