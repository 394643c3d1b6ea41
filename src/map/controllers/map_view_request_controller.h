// MapViewRequestController: decides when to ask the server for the area around the camera, and for which
// rectangle. A viewport handled again, one that shows no cells, or one whose cells grown by two stay inside the
// area the kingdom holds sends nothing; otherwise the subscribe-size area around its centre is subscribed to and
// asked for (objects, then marches). When the showing ends, the kingdom's pushes are unsubscribed and its area
// forgotten, so that the next showing asks afresh.
#pragma once

#include <optional>

#include "core/lifetime.h"
#include "gamedata/geometry/map_viewport.h"
#include "map/view/map_view_controller.h"
#include "map/view/world_viewport.h"
#include "protocol/messages.h"

namespace orbisk {

class MapViewRequestController : public MapViewController {
 public:
  // The area under the camera now.
  void RequestArea();
  // The server said that what the client holds is stale.
  void ForceRequestArea();
  void RequestWorldviewport(const WorldViewport& viewport);

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  bool Covered(const MapViewport& cells);

  std::optional<LifetimeDefinition> _requestLifetime;
  WorldViewport _lastViewport = WorldViewport::Empty();
  std::optional<KingdomArea> _lastRequested;
};

}  // namespace orbisk
