// MapViewShaderQualityController: switches the global shader keywords of trees and ground with the player's shadow
// setting. They are global, so they reach the city's shaders too, and stay set after the map closes.
#pragma once

#include "map/view/map_view_controller.h"

namespace orbisk {

class MapViewShaderQualityController : public MapViewController {
 public:
  void UpdateQuality();

 protected:
  void Initialize() override;
};

}  // namespace orbisk
