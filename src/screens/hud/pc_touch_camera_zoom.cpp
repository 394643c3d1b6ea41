/*
 * Applies the template's zoom range to a touch camera in one step at creation, with no work per
 * frame.
 */
#include "screens/hud/pc_touch_camera_zoom.h"

#include "engine/motion/touch_camera.h"
#include "engine/scene/stage.h"
#include "engine/system/device_info.h"
#include "engine/templates/component_members.h"
#include "game/game.h"

namespace orbisk {

void PCTouchCameraZoom::Describe(engine::Members<PCTouchCameraZoom>& members) {
  members.Field("touchCamera", &PCTouchCameraZoom::touchCamera)
      .Property("MinZoom", &PCTouchCameraZoom::MinZoom)
      .Property("MaxZoom", &PCTouchCameraZoom::MaxZoom);
}

void PCTouchCameraZoom::OnCreated() {
  // The web platform counts as wide by itself, whatever the screen's size.
  const bool wide = Game::IsPCVersion() || Stage().Device().platform == engine::Platform::Web;
  // Without a camera in the template there is nothing to set.
  if (wide && touchCamera) touchCamera->SetZoomLimits(MinZoom, MaxZoom);
  SetEnabled(false);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PCTouchCameraZoom)
