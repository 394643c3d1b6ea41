// MapViewCameraController: switches the map's camera and canvas off while a game window covers the screen, and on
// again when it closes; the PC build keeps them on.
#pragma once

#include "map/view/map_view_controller.h"

namespace orbisk {

class MapViewCameraController : public MapViewController {
 public:
  void UpdateCamera();

 protected:
  void Initialize() override;
};

}  // namespace orbisk
