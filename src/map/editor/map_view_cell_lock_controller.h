// MapViewCellLockController: shows a lock mark on every locked cell that is in view (the viewport grown by a cell),
// following the camera and every lock and unlock. Marks come from a pool shared by every showing.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "core/lifetime.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/geometry/map_viewport.h"
#include "map/view/map_view_controller.h"

namespace orbisk {

class MapGridLockCellsController;
class MapViewLockedCell;

class MapViewCellLockController : public MapViewController {
 public:
  std::size_t Marks() const noexcept { return _cells.size(); }
  bool HasMark(MapPoint cell) const { return _cells.contains({cell.x, cell.y}); }
  MapViewport VisibleArea() const;
  bool InVisibleArea(MapPoint cell) const { return VisibleArea().Contains(cell); }
  void ValidateLockCell();
  void LockCellAdded(MapPoint cell);
  void LockCellRemoved(MapPoint cell);

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  void DisposeLockCell(const std::shared_ptr<MapViewLockedCell>& view);

  MapSize _size;
  std::optional<LifetimeDefinition> _lifetime;
  std::map<std::pair<std::int32_t, std::int32_t>, std::shared_ptr<MapViewLockedCell>> _cells;
  MapGridLockCellsController* _locks = nullptr;
};

}  // namespace orbisk
