// PCTouchCameraZoom: on the PC and browser builds, sets the zoom limits of the scene's touch camera once, when it is
// created; then it switches itself off. Phones keep the camera's own limits.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

namespace engine {
class TouchCamera;
}

class PCTouchCameraZoom : public engine::Component {
 public:
  static void Describe(engine::Members<PCTouchCameraZoom>& members);

  engine::Handle<engine::TouchCamera> touchCamera;
  float MinZoom = 5;
  float MaxZoom = 12;

 protected:
  void OnCreated() override;
};

}  // namespace orbisk
