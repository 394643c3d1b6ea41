// What the editor's tools share about changing the map: a decor taken off the map to be put back (its root, template,
// rotation and footprint), a snapshot of all decor, locking that ignores cells off the map, and the shared history.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "gamedata/geometry/point.h"
#include "map/data/decor_cell.h"

namespace orbisk {

class MapEditorHistory;
class MapEngineBrushProvider;
class MapGridLockCellsController;
class MapViewController;
class MapViewGridDecorController;

struct CapturedDecor {
  Point Root;
  std::string Template;
  float Rotation = 0;
  std::optional<std::vector<Point>> Offsets;

  // The decor that covers the cell (its root's).
  static CapturedDecor Of(const Ref<DecorCell>& cell);
  // Puts it back at its root, in place of whatever stands there.
  void PutBack(MapViewGridDecorController& decor) const;
};

// Every decor of the map, one entry per root, in grid order.
using DecorSnapshot = std::vector<CapturedDecor>;
DecorSnapshot TakeSnapshot(const MapViewGridDecorController& decor);
// Removes all decor, then puts every decor of the snapshot back.
void RestoreSnapshot(MapViewGridDecorController& decor, const DecorSnapshot& snapshot);

// Sets a cell's lock; a cell off the map, or a grid not loaded yet, changes nothing (false).
bool SetLockInside(MapGridLockCellsController& locks, Point cell, bool value);
bool InsideLocks(const MapGridLockCellsController& locks, Point cell);

// The history of the controller's map: HasUndo and HasRedo follow it, the brush provider names it, and it ends with
// the controller (when `owned`).
std::shared_ptr<MapEditorHistory> TakeHistory(const MapViewController& controller, MapEngineBrushProvider* brush,
                                              bool owned = true);

}  // namespace orbisk
