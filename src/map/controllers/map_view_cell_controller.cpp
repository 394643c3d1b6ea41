#include "map/controllers/map_view_cell_controller.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/list_pool.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/controllers/map_view_look_controller.h"
#include "map/view/map_view_template.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"

namespace orbisk {
namespace {

// Calls `visit` for each cell of `area` that lies outside `other`, column by column as a source gives a whole area.
template <class Visit>
void ForEachOutside(const MapViewport& area, const MapViewport& other, Visit&& visit) {
  for (std::int32_t x = area.Left(); x < area.Right(); ++x) {
    for (std::int32_t y = area.Top(); y < area.Bottom(); ++y) {
      if (!other.Contains(MapPoint(x, y))) visit(MapPoint(x, y));
    }
  }
}

// What `source` holds in the cells of `seen` that lie outside `before`.
template <class Source, class Entries>
void AddEntered(const MapViewport& seen, const MapViewport& before, const Source& source, Entries& into) {
  ForEachOutside(seen, before, [&](MapPoint point) {
    if (auto entry = source.Get(point.x, point.y)) into.push_back(std::move(entry));
  });
}

}  // namespace

PoolFactory<std::shared_ptr<MapViewCell>>& MapViewCellController::CellFactory() {
  static PoolFactory<std::shared_ptr<MapViewCell>> pool([] { return std::make_shared<MapViewCell>(); });
  return pool;
}

PoolFactory<std::shared_ptr<MapViewDecorCell>>& MapViewCellController::DecorFactory() {
  static PoolFactory<std::shared_ptr<MapViewDecorCell>> pool([] { return std::make_shared<MapViewDecorCell>(); });
  return pool;
}

void MapViewCellController::Preinitialize() {
  _look = ViewContext().Get<MapViewLookController>();
  _cells.clear();
  _decors.clear();
  _cellsSeen.reset();
  _decorsSeen.reset();
  const auto& own = _lifetime.emplace(Lifetimes::Define(LifeTime())).Lifetime();
  _onAdd.emplace(own);
  _onUpdated.emplace(own);
  _onRemove.emplace(own);
  _onRelease.emplace(own);
}

void MapViewCellController::Initialize() {
  const auto& own = Made(_lifetime).Lifetime();
  _grid = &KingdomManager().Grid();
  _grid->SubscribeOnCellAdded(own, [this](const Ref<MapCell>& cell, bool) {
    CellAdded(cell);
    CacheChanged();
  });
  _grid->SubscribeOnCellRemoved(own, [this](const MapPoint& point) {
    CellRemoved(point);
    CacheChanged();
  });
  _grid->SubscribeOnCellUpdated(own, [this](const Ref<MapCell>& cell) { CellUpdated(cell); });
  _grid->SubscribeOnAreaUpdated(own, [this](const MapArea&) { Validate(); });
  _decorController = ViewContext().Get<MapViewGridDecorController>();
  if (_decorController) {
    _decorController->SubscribeOnAdded(LifeTime(), [this](const Ref<DecorCell>& decor) {
      DecorAdded(decor);
      _decorsSeen.reset();
    });
    _decorController->SubscribeOnRemoved(LifeTime(), [this](const MapPoint& point) {
      DecorRemoved(point);
      _decorsSeen.reset();
    });
    _decorController->SubscribeOnLoaded(LifeTime(), [this] {
      _decorsSeen.reset();
      ValidateDecors();
    });
  }
  View().SubscribeOnMove(own, [this](const Vector3&) { Validate(); });
  SubscirbeOnContextLoaded(own, [this] {
    _cellsSeen.reset();
    _decorsSeen.reset();
    Validate();
  });
}

// The signals keep the cell views right for the rectangle the camera sees at the time; when that is not the one
// they were validated against, the next validation looks at everything again. The decor views look at everything
// after any change, since a cell's object may cover or uncover a decor outside the rectangle's new edges.
void MapViewCellController::CacheChanged() {
  if (_cellsSeen && (!_look || *_cellsSeen != _look->MapViewport())) _cellsSeen.reset();
  _decorsSeen.reset();
}

void MapViewCellController::OnDispose() {
  if (_lifetime) _lifetime->Terminate();
  _cellsSeen.reset();
  _decorsSeen.reset();
  for (auto& [point, view] : _cells) {
    view->Dispose();
    CellFactory().Push(view);
  }
  _cells.clear();
  for (auto& [point, view] : _decors) {
    view->Dispose();
    DecorFactory().Push(view);
  }
  _decors.clear();
}

MapViewCell* MapViewCellController::Get(MapPoint point) const {
  const auto found = _cells.find(point);
  return found == _cells.end() ? nullptr : found->second.get();
}

MapViewDecorCell* MapViewCellController::GetDecor(MapPoint root) const {
  const auto found = _decors.find(root);
  return found == _decors.end() ? nullptr : found->second.get();
}

bool MapViewCellController::Visible(MapPoint cell) const { return _look && _look->InVisibleArea(cell); }

bool MapViewCellController::Visible(const Ref<DecorCell>& root) const {
  const auto& offset = root->Offset;
  if (!offset || offset->empty()) return Visible(MapPoint(root->Position()));
  std::vector<Point> footprint;
  MapConverter::GetPositions(root->Position(), *offset, footprint);
  return std::ranges::any_of(footprint, [this](Point p) { return Visible(MapPoint(p)); });
}

bool MapViewCellController::IsFilledCell(const Ref<DecorCell>& root) const {
  const auto& offset = root->Offset;
  if (!offset || offset->empty()) return _cells.contains(MapPoint(root->Position()));
  std::vector<Point> footprint;
  MapConverter::GetPositions(root->Position(), *offset, footprint);
  return std::ranges::any_of(footprint, [this](Point p) {
    const auto cell = _grid->Get(MapPoint(p));
    return cell && cell->ObjectType() != MapCell::EmptyKingdomCell;
  });
}

void MapViewCellController::CellAdded(const Ref<MapCell>& cell) {
  const MapPoint point(cell->X, cell->Y);
  if (!Visible(point)) {
    // A decor shown for its cells in sight counts its other cells too: an object landing on one of those, out of
    // sight, takes the decor down, as the next showing of the decor would refuse it.
    if (cell->ObjectType() != MapCell::EmptyKingdomCell) DecorRemoved(point);
    return;
  }
  auto view = CellFactory().Pop();
  view->SetContent(ViewContext(), *cell);
  _cells[point] = view;
  Made(_onAdd).Fire(cell);
  DecorRemoved(point);
}

void MapViewCellController::CellRemoved(MapPoint point) {
  if (const auto found = _cells.find(point); found != _cells.end()) {
    auto view = found->second;
    _cells.erase(found);
    view->Dispose();
    CellFactory().Push(view);
  }
  Made(_onRemove).Fire(point);
  AddDecorOnCell(point);
}

void MapViewCellController::CellUpdated(const Ref<MapCell>& cell) {
  const auto found = _cells.find(MapPoint(cell->X, cell->Y));
  if (found == _cells.end()) return;
  found->second->SetContent(ViewContext(), *cell);
  Made(_onUpdated).Fire(cell);
}

void MapViewCellController::DecorAdded(const Ref<DecorCell>& decor) {
  const auto root = DecorCell::Root(decor);
  const MapPoint position(root->Position());
  if (_decors.contains(position) || !Visible(root) || IsFilledCell(root)) return;
  auto view = DecorFactory().Pop();
  view->SetContent(ViewContext(), root);
  _decors[position] = view;
}

void MapViewCellController::DecorRemoved(MapPoint position) {
  if (const auto found = _decors.find(position); found != _decors.end()) {
    auto view = found->second;
    _decors.erase(found);
    view->Dispose();
    DecorFactory().Push(view);
    return;
  }
  if (!_decorController) return;
  const auto entry = _decorController->Get(position);
  if (!entry) return;
  if (const auto found = _decors.find(MapPoint(entry->RootPosition())); found != _decors.end()) {
    auto view = found->second;
    _decors.erase(found);
    view->Dispose();
    DecorFactory().Push(view);
  }
}

void MapViewCellController::AddDecorOnCell(MapPoint point) {
  if (!_decorController || !_decorController->Loaded()) return;
  if (const auto entry = _decorController->Get(point)) DecorAdded(DecorCell::Root(entry));
}

void MapViewCellController::Validate() {
  ValidateCells();
  ValidateDecors();
}

// A view lets go only once its cell lies beyond the rectangle seen by more than a cell: in the map's staggered layout
// the rectangle's edges step out and back by a cell as the camera pans (its width and height alternate as each corner
// crosses a column), and a view let go at such a step would be made again a frame or two later, with its label, its
// bar and its sprites.
MapViewport MapViewCellController::Held(const MapViewport& seen) {
  return {seen.X - 1, seen.Y - 1, seen.Width + 2, seen.Height + 2};
}

void MapViewCellController::ValidateCells() {
  if (!_grid) return;
  const MapViewport seen = _look->MapViewport();
  if (_cellsSeen == seen) return;
  const std::optional<MapViewport> before = std::exchange(_cellsSeen, std::nullopt);
  const MapViewport held = Held(seen);
  auto cells = ListPool<Ref<MapCell>>::Pop();
  auto leaving = ListPool<std::shared_ptr<MapViewCell>>::Pop();
  const auto leave = [&](MapPoint point, const std::shared_ptr<MapViewCell>& view) {
    leaving.push_back(view);
    view->ReleaseView();
    Made(_onRelease).Fire(point);
  };
  // Every view lies inside the last rectangle's hold, so only the cells it had beyond the new one are looked up;
  // without one, every view is looked at.
  if (before) {
    ForEachOutside(Held(*before), held, [&](MapPoint point) {
      if (const auto found = _cells.find(point); found != _cells.end()) leave(point, found->second);
    });
  } else {
    for (const auto& [point, view] : _cells) {
      if (!held.Contains(point)) leave(point, view);
    }
  }
  // Every cached object inside the last rectangle has its view already; the others come in the order the cache
  // gives the whole area, but for those still held from before.
  if (before) {
    AddEntered(seen, *before, *_grid, cells);
  } else {
    _grid->GetArea(seen, cells);
  }
  for (const auto& cell : cells) {
    if (!_cells.contains(MapPoint(cell->X, cell->Y))) CellAdded(cell);
  }
  for (const auto& view : leaving) {
    const MapPoint point = view->Position;
    _cells.erase(point);
    Made(_onRemove).Fire(point);
    view->Dispose();
    CellFactory().Push(view);
  }
  cells.clear();
  leaving.clear();
  ListPool<Ref<MapCell>>::Push(std::move(cells));
  ListPool<std::shared_ptr<MapViewCell>>::Push(std::move(leaving));
  _cellsSeen = seen;
}

void MapViewCellController::ValidateDecors() {
  if (!_decorController || !_decorController->Loaded()) return;
  const MapViewport seen = _look->MapViewport();
  if (_decorsSeen == seen) return;
  const std::optional<MapViewport> before = std::exchange(_decorsSeen, std::nullopt);
  auto entries = ListPool<Ref<DecorCell>>::Pop();
  auto leaving = ListPool<std::shared_ptr<MapViewDecorCell>>::Pop();
  for (const auto& [point, view] : _decors) {
    if (view->Cell && view->Cell->HasParent()) throw InvalidOperationError("A decor view holds a covered cell");
    if (std::ranges::any_of(view->Positions, [&seen](Point p) { return seen.Contains(MapPoint(p)); })) continue;
    view->ReleaseView();
    leaving.push_back(view);
  }
  // Nothing has changed since the last rectangle was validated, so what lies in it has been shown or refused as it
  // would be again.
  if (before) {
    AddEntered(seen, *before, *_decorController, entries);
  } else {
    _decorController->GetArea(seen, entries);
  }
  for (const auto& entry : entries) DecorAdded(DecorCell::Root(entry));
  for (std::size_t i = 0; i < leaving.size(); ++i) {
    if (std::find(leaving.begin() + static_cast<std::ptrdiff_t>(i) + 1, leaving.end(), leaving[i]) != leaving.end()) {
      throw InvalidOperationError("A leaving decor view is listed twice");
    }
  }
  for (const auto& view : leaving) {
    _decors.erase(view->Position);
    view->Dispose();
    DecorFactory().Push(view);
  }
  entries.clear();
  leaving.clear();
  ListPool<Ref<DecorCell>>::Push(std::move(entries));
  ListPool<std::shared_ptr<MapViewDecorCell>>::Push(std::move(leaving));
  _decorsSeen = seen;
}

void MapViewCellController::SubscribeOnAdd(const Lifetime& lifetime, std::function<void(const Ref<MapCell>&)> handler) {
  Made(_onAdd).Subscribe(lifetime, std::move(handler));
}
void MapViewCellController::SubscribeOnUpdated(const Lifetime& lifetime,
                                               std::function<void(const Ref<MapCell>&)> handler) {
  Made(_onUpdated).Subscribe(lifetime, std::move(handler));
}
void MapViewCellController::SubscribeOnRelease(const Lifetime& lifetime, std::function<void(const MapPoint&)> handler) {
  Made(_onRelease).Subscribe(lifetime, std::move(handler));
}
void MapViewCellController::SubscribeOnRemoved(const Lifetime& lifetime, std::function<void(const MapPoint&)> handler) {
  Made(_onRemove).Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
