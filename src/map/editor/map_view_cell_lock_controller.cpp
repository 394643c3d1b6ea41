/*
 * Keeps one mark per locked cell in view, held in _cells by the cell's coordinates. Loading the
 * lock grid or moving the camera runs ValidateLockCell, which brings the whole visible area up to
 * date, while a single lock or unlock goes straight to LockCellAdded or LockCellRemoved. Marks
 * that are done with go through DisposeLockCell to a static pool, from which PopMark takes them
 * again before it makes new ones.
 */
#include "map/editor/map_view_cell_lock_controller.h"

#include <vector>

#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/view/map_view_cells.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"

namespace orbisk {

namespace {

// Marks outlive the showings that used them.
std::vector<std::shared_ptr<MapViewLockedCell>>& Pool() {
  static std::vector<std::shared_ptr<MapViewLockedCell>> pool;
  return pool;
}

std::shared_ptr<MapViewLockedCell> PopMark() {
  auto& pool = Pool();
  if (pool.empty()) return std::make_shared<MapViewLockedCell>();
  auto mark = std::move(pool.back());
  pool.pop_back();
  return mark;
}

}  // namespace

void MapViewCellLockController::Initialize() {
  _size = Context().GameProvider().MapSize();
  _lifetime.emplace(Lifetimes::Define(LifeTime(), "lockCells"));
  _locks = Get<MapGridLockCellsController>();
  if (!_locks) return;
  const auto& lifetime = _lifetime->Lifetime();
  _locks->SubscribeOnLoaded(lifetime, [this] { ValidateLockCell(); });
  _locks->SubscribeOnAdd(lifetime, [this](const MapPoint& cell) { LockCellAdded(cell); });
  _locks->SubscribeOnRemove(lifetime, [this](const MapPoint& cell) { LockCellRemoved(cell); });
  View().SubscribeOnMove(lifetime, [this](const Vector3&) { ValidateLockCell(); });
}

MapViewport MapViewCellLockController::VisibleArea() const {
  const auto viewport = View().GetWorldViewport();
  if (viewport.IsEmpty()) return {};
  return viewport.ToMap(Converter()).Expand(1, _size);
}

// Drops the marks that left the area, then adds the missing ones. Leaving marks wait in a list and
// reach the pool after the adding, so a cell that comes into view in this pass doesn't get a mark
// that has just left.
void MapViewCellLockController::ValidateLockCell() {
  if (!_locks || !_locks->Loaded()) return;
  const auto area = VisibleArea();
  std::vector<std::shared_ptr<MapViewLockedCell>> leaving;
  for (auto it = _cells.begin(); it != _cells.end();) {
    if (area.Contains({it->first.first, it->first.second})) {
      ++it;
      continue;
    }
    it->second->ReleaseView();
    leaving.push_back(std::move(it->second));
    it = _cells.erase(it);
  }
  std::vector<MapPoint> locked;
  for (const auto cell : _locks->GetArea(area, locked)) {
    if (!_cells.contains({cell.x, cell.y})) LockCellAdded(cell);
  }
  for (const auto& view : leaving) DisposeLockCell(view);
}

void MapViewCellLockController::LockCellAdded(MapPoint cell) {
  // An event for a locked cell out of view is dropped here; ValidateLockCell picks the cell up
  // when the camera brings it in.
  if (!_locks || !_locks->Loaded() || !InVisibleArea(cell) || !_locks->IsLocked(cell)) return;
  if (_cells.contains({cell.x, cell.y})) return;
  auto mark = PopMark();
  mark->SetContent(ViewContext(), cell);
  _cells[{cell.x, cell.y}] = std::move(mark);
}

void MapViewCellLockController::LockCellRemoved(MapPoint cell) {
  const auto found = _cells.find({cell.x, cell.y});
  if (found == _cells.end()) return;
  auto view = std::move(found->second);
  _cells.erase(found);
  DisposeLockCell(view);
}

void MapViewCellLockController::DisposeLockCell(const std::shared_ptr<MapViewLockedCell>& view) {
  view->Dispose();
  Pool().push_back(view);
}

void MapViewCellLockController::OnDispose() {
  if (_lifetime) _lifetime->Terminate();
  // The marks are pooled rather than freed, so the next showing can reuse them.
  for (auto& [cell, view] : _cells) DisposeLockCell(view);
  _cells.clear();
}

}  // namespace orbisk
