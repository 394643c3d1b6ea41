// MapGridLockCellsController: the cells that the player cannot select, one flag per map cell, from the lock-cell
// file; the editor locks and unlocks them. A file that is missing, damaged or of another size than the map leaves
// every cell unlocked (and is logged), so that what waits on the grid still hears that it has loaded.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/signal.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/geometry/map_viewport.h"
#include "map/data/bit_area.h"
#include "map/view/map_view_controller.h"

namespace orbisk {

class MapGridLockCellsController : public MapViewController {
 public:
  bool Loaded() const noexcept { return _lockCells != nullptr; }
  const std::shared_ptr<BitArea>& Data() const noexcept { return _lockCells; }
  // Callers test Loaded first.
  bool IsLocked(std::int32_t x, std::int32_t y) const { return _lockCells->Get(x, y); }
  bool IsLocked(MapPoint cell) const { return IsLocked(cell.x, cell.y); }
  void SetLock(MapPoint cell, bool value);
  void Lock(MapPoint cell) { SetLock(cell, true); }
  void UnLock(MapPoint cell) { SetLock(cell, false); }
  // Appends the locked cells of the rectangle, columns outer and rows inner.
  std::vector<MapPoint>& GetArea(const MapViewport& area, std::vector<MapPoint>& result) const;

  // At once when loaded, else once it loads.
  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnChange(const Lifetime& lifetime, std::function<void(const MapPoint&)> handler);
  void SubscribeOnAdd(const Lifetime& lifetime, std::function<void(const MapPoint&)> handler);
  void SubscribeOnRemove(const Lifetime& lifetime, std::function<void(const MapPoint&)> handler);
  // Takes the grid as the lock-cell file delivered it.
  void TakeGrid(std::shared_ptr<BitArea> grid);

 protected:
  void Preinitialize() override;
  void Initialize() override;

 private:
  std::shared_ptr<BitArea> _lockCells;
  std::optional<Signal<>> _onLoaded;
  std::optional<Signal<MapPoint>> _onChange, _onAdd, _onRemove;
};

}  // namespace orbisk
