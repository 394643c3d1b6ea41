// MapViewportRequests: turns what the camera sees into area requests. While the camera moves, at most one viewport
// is handled per move-request delay, and the last one is handled when it stops. A handled viewport that, grown by
// two cells, still lies inside the area the kingdom holds sends nothing; otherwise the area of the subscribe size
// around its centre is subscribed to and asked for. The map's view feeds it with the cells under the camera.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "gamedata/geometry/map_viewport.h"
#include "gamedata/local_ticks.h"
#include "protocol/messages.h"

namespace orbisk {

class MapContext;

class MapViewportRequests {
 public:
  explicit MapViewportRequests(MapContext& context) : _context(context) {}

  // The camera moved and now sees `visible`, at `now`.
  void Move(const MapViewport& visible, LocalTicks now);
  // The camera came to rest.
  void Stop();
  // Handles a viewport at once; an unchanged one sends nothing.
  void RequestViewport(const MapViewport& visible);
  // Asks again for what the camera sees, even when it has not moved.
  void ForceRequestArea();
  // The area asked for around a viewport: the subscribe size around its centre, cut to the map.
  KingdomArea AreaAround(const MapViewport& visible) const;

 private:
  MapContext& _context;
  std::optional<MapViewport> _last;
  std::optional<MapViewport> _pending;
  std::optional<LocalTicks> _lastHandled;
};

}  // namespace orbisk
