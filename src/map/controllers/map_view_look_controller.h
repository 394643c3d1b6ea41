// MapViewLookController: the rectangle of cells the camera sees, grown by a cell on every side and cut to the map,
// against which every drawing controller tests; the camera's move signal throttled into camera-move requests (at
// most one per move-request delay while the camera moves, and one when it stops); and the distance from the
// screen's centre to the player's city.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/lifetime.h"
#include "core/signal.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/geometry/map_viewport.h"
#include "map/view/map_view_controller.h"
#include "map/view/world_viewport.h"

namespace orbisk {

class MapViewLookController : public MapViewController {
 public:
  MapViewport MapViewport() const;
  bool InVisibleArea(MapPoint cell) const { return MapViewport().Contains(cell); }
  // NaN while another kingdom than the player's is shown.
  float DistanceToUser() const;
  void SubscribeOnCameraMoveRequest(const Lifetime& lifetime, std::function<void(const WorldViewport&)> handler);
  void FireOnCameraMove();

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  std::uint32_t Now() const;

  std::optional<Signal<WorldViewport>> _subscribes;
  std::optional<LifetimeDefinition> _lifetime;
  std::uint32_t _lastMove = 0;
  std::int32_t _moveRequestDelay = 1000;
  MapSize _mapSize;
};

}  // namespace orbisk
