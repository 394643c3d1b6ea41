/*
 * Keeps two mask settings, marking an attached object's drawing changed when either takes a new
 * value, and filters raycasts by the object's world rectangle.
 */
#include "engine/ui/mask.h"

#include "engine/templates/component_members.h"

namespace orbisk::engine::ui {

void Mask::Describe(Members<Mask>& members) {
  members.Property("showMaskGraphic", &Mask::ShowMaskGraphic, &Mask::SetShowMaskGraphic)
      .Property("inverted", &Mask::Inverted, &Mask::SetInverted);
}

void Mask::SetShowMaskGraphic(bool show) {
  if (show == _showMaskGraphic) return;
  _showMaskGraphic = show;
  if (IsAttached()) Object().MarkDrawChanged();
}

void Mask::SetInverted(bool inverted) {
  if (inverted == _inverted) return;
  _inverted = inverted;
  if (IsAttached()) Object().MarkDrawChanged();
}

bool Mask::IsRaycastLocationValid(Vector2 canvasPoint) const {
  // A mask that is off or has no rectangle blocks nothing.
  if (!IsActiveAndEnabled() || !Object().IsRect()) return true;
  // A point inside passes when not inverted (true != false) and fails when inverted (true !=
  // true).
  return Transform().WorldRect().Contains(canvasPoint) != _inverted;
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::Mask)
