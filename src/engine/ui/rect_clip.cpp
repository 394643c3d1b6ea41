/*
 * Accepts the pointer everywhere while the clip is inactive or its object has no rectangle, and
 * otherwise only inside the object's world rectangle.
 */
#include "engine/ui/rect_clip.h"

#include "engine/templates/component_members.h"

namespace orbisk::engine::ui {

void RectClip::Describe(Members<RectClip>& members) { (void)members; }

bool RectClip::IsRaycastLocationValid(Vector2 canvasPoint) const {
  if (!IsActiveAndEnabled() || !Object().IsRect()) return true;
  return Transform().WorldRect().Contains(canvasPoint);
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::RectClip)
