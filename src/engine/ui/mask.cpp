#include "engine/ui/mask.h"

#include "engine/templates/component_members.h"

namespace orbisk::engine::ui {

void Mask::Describe(Members<Mask>& members) {
  members.Property("showMaskGraphic", &Mask::showMaskGraphic).Property("inverted", &Mask::inverted);
}

bool Mask::IsRaycastLocationValid(Vector2 canvasPoint) const {
  if (!IsActiveAndEnabled() || !Object().IsRect()) return true;
  return Transform().WorldRect().Contains(canvasPoint) != inverted;
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::Mask)
