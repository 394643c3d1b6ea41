/*
 * Switches an optional image to alpha 0 at the start of a drag and to alpha 1 at its end, through
 * one helper.
 */
#include "ui/lists/disable_object_on_scroll_drag.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void DisableObjectOnScrollDrag::Describe(engine::Members<DisableObjectOnScrollDrag>& members) {
  members.Field("_hideContent", &DisableObjectOnScrollDrag::_hideContent);
}

void DisableObjectOnScrollDrag::SetAlpha(float alpha) {
  if (_hideContent) _hideContent->SetColor(_hideContent->GetColor().WithAlpha(alpha));
}

void DisableObjectOnScrollDrag::OnBeginDrag(engine::PointerEvent&) { SetAlpha(0); }

// The alpha goes to 1 whatever it was before the drag.
void DisableObjectOnScrollDrag::OnEndDrag(engine::PointerEvent&) { SetAlpha(1); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::DisableObjectOnScrollDrag)
