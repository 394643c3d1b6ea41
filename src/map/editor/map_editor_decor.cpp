/*
 * Carries decor between the map and plain values that outlive the cells, and ties the undo history
 * to a controller. CapturedDecor::Of reads a decor from its root cell, and PutBack or
 * RestoreSnapshot replays such records through the decor controller. The lock helpers test the
 * grid's bounds before they touch it. TakeHistory connects the shared history to the brush
 * provider's flags and to the controller's lifetime.
 */
#include "map/editor/map_editor_decor.h"

#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/editor/map_editor_history.h"
#include "map/editor/map_engine_brush_provider.h"
#include "map/view/map_view_controller.h"

namespace orbisk {

CapturedDecor CapturedDecor::Of(const Ref<DecorCell>& cell) {
  // Any covered cell leads to the same record, since everything is read from the root.
  const auto root = DecorCell::Root(cell);
  return {root->Position(), root->Template.value_or(std::string()), root->Rotation, root->Offset};
}

void CapturedDecor::PutBack(MapViewGridDecorController& decor) const {
  // A different decor on the root's cell would only be cleared by Add: take it away first.
  decor.Remove(Root);
  decor.Add(Root, Template, Rotation, Offsets ? &*Offsets : nullptr);
}

DecorSnapshot TakeSnapshot(const MapViewGridDecorController& decor) {
  DecorSnapshot snapshot;
  for (const auto& cell : decor.ToArray()) {
    // Cells with a parent are skipped: their root already records the whole footprint, and a
    // second entry would add the decor twice.
    if (!cell->HasParent()) snapshot.push_back(CapturedDecor::Of(cell));
  }
  return snapshot;
}

void RestoreSnapshot(MapViewGridDecorController& decor, const DecorSnapshot& snapshot) {
  decor.RemoveAll();
  for (const auto& entry : snapshot)
    decor.Add(entry.Root, entry.Template, entry.Rotation, entry.Offsets ? &*entry.Offsets : nullptr);
}

bool InsideLocks(const MapGridLockCellsController& locks, Point cell) {
  // This test must come first: the grid is dereferenced below.
  if (!locks.Loaded()) return false;
  const auto& grid = *locks.Data();
  return cell.x >= 0 && cell.y >= 0 && cell.x < grid.Width() && cell.y < grid.Height();
}

bool SetLockInside(MapGridLockCellsController& locks, Point cell, bool value) {
  if (!InsideLocks(locks, cell)) return false;
  locks.SetLock(MapPoint(cell), value);
  return true;
}

std::shared_ptr<MapEditorHistory> TakeHistory(const MapViewController& controller, MapEngineBrushProvider* brush,
                                              bool owned) {
  auto history = MapEditorHistory::Get(&controller.Context());
  // A caller that does not own the history only shares it: no flags are wired and its controller's
  // end does not dispose it.
  if (!owned) return history;
  if (brush) {
    // The history's own signal stores this handler, so a shared pointer captured here would let
    // the history keep itself alive.
    history->SubscribeOnChange(controller.LifeTime(), [brush, weak = std::weak_ptr(history)] {
      if (const auto live = weak.lock()) {
        brush->HasUndo = live->CanUndo();
        brush->HasRedo = live->CanRedo();
      }
    });
    brush->HistoryManager = history;
  }
  controller.LifeTime().AddAction([history] { history->Dispose(); });
  return history;
}

}  // namespace orbisk
