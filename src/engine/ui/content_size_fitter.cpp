/*
 * Gives an object's own rectangle the minimum or preferred size its layout sources report, each
 * axis on its own. A changed mode only marks the layout dirty; the size itself is written when
 * Apply runs for that axis.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/templates/component_members.h"
#include "engine/ui/layout_rebuilder.h"

namespace orbisk::engine::ui {

void ContentSizeFitter::Describe(Members<ContentSizeFitter>& members) {
  members.Property("horizontalFit", &ContentSizeFitter::HorizontalFit, &ContentSizeFitter::SetHorizontalFit)
      .Property("verticalFit", &ContentSizeFitter::VerticalFit, &ContentSizeFitter::SetVerticalFit);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (_fit[0] == mode) return;
  _fit[0] = mode;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (_fit[1] == mode) return;
  _fit[1] = mode;
  SetDirty();
}

void ContentSizeFitter::SetDirty() {
  if (Object().IsRect()) LayoutRebuilder::MarkDirty(Object());
}

void ContentSizeFitter::Apply(int axis) {
  if (_fit[axis] == FitMode::Unconstrained || !Object().IsRect()) return;
  AxisSizes sizes = LayoutUtility::Sizes(Object(), axis);
  float value = _fit[axis] == FitMode::MinSize ? sizes.min : sizes.preferred;
  // The size is read whole and one component replaced, so the other axis keeps what it had.
  Vector2 size = Transform().Size();
  (axis == 0 ? size.x : size.y) = value;
  Transform().SetSize(size);
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::ContentSizeFitter)
