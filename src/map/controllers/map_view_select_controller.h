// MapViewSelectController: turns a tap on the map into the opening of the tapped object's screen. A tap on a locked
// cell near an alliance hall stands for the hall. The tapped cell is highlighted, the click sounds, and after the
// highlight's time the screen opens through the map's popup front (the game's screens attach there; nothing opens
// while none is attached). Taps wait until the decor grid, the lock grid and the showing are loaded, and are
// ignored while a selection runs (its time and half a second after) or while the pointer is over the interface.
//
// MapViewBookmarkController: a marker of the bookmark's colour on every bookmarked cell inside the visible cells,
// kept in step with the bookmarks and with every camera move.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

#include "core/pool_factory.h"
#include "engine/scene/routine.h"
#include "gamedata/geometry/map_point.h"
#include "map/view/map_view_cell_base.h"
#include "map/view/map_view_controller.h"

namespace orbisk {

namespace engine {
class IRoutineProvider;
}
struct Bookmark;
class MapBookmarkManager;
class MapGridLockCellsController;
class MapViewGridDecorController;
class MapViewLookController;

class MapViewSelectController : public MapViewController {
 public:
  static constexpr std::array<Point, 9> AllianceHallOffsets{Point{0, 0},   Point{2, 0},  Point{1, 0},
                                                            Point{0, 1},   Point{-1, 0}, Point{-2, 0},
                                                            Point{-1, -1}, Point{0, -1}, Point{1, -1}};
  static constexpr float SelectCellDuration = 0.2f;
  static constexpr double OpenPause = 0.5;

  bool Armed() const noexcept { return _loaded; }
  bool Selecting() const noexcept { return static_cast<bool>(_routineStart); }

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  friend engine::Routine StartSelect(MapViewSelectController& self, float duration, MapPoint cell);
  void LoadControllersHandler();
  void TargetOnClick(const Vector3& point);
  bool CanClick(MapPoint cell, MapPoint& result) const;
  bool IsAllianceHall(MapPoint cell, MapPoint& result) const;
  void OpenWindow(MapPoint cell);
  bool PointerOverUi() const;

  float _duration = SelectCellDuration;
  engine::IRoutineProvider* _routineProvider = nullptr;
  engine::RoutineHandle _routineStart;
  std::optional<LifetimeDefinition> _lifetime;
  MapViewGridDecorController* _decorController = nullptr;
  MapGridLockCellsController* _lockCellController = nullptr;
  MapSize _mapSize;
  bool _loaded = false;
};

class MapViewBookmark final : public MapViewCellBase {
 public:
  MapViewBookmark& SetContent(MapViewContext& context, const Bookmark& bookmark);

 protected:
  engine::Handle<engine::SceneObject> ParentTransform() const override;
};

class MapViewBookmarkController : public MapViewController {
 public:
  static PoolFactory<std::shared_ptr<MapViewBookmark>>& Pool();

  // Null when the cell shows no marker.
  MapViewBookmark* Get(MapPoint cell) const;
  std::size_t Count() const noexcept { return _map.size(); }

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  void CameraMoveHadler();
  bool InVisibleArea(MapPoint cell) const;
  void Add(const Bookmark& bookmark);
  void Remove(MapPoint cell);

  std::unordered_map<MapPoint, std::shared_ptr<MapViewBookmark>> _map;
  MapBookmarkManager* _bookmark = nullptr;
  MapViewLookController* _look = nullptr;
  std::optional<LifetimeDefinition> _lifetime;
};

}  // namespace orbisk
