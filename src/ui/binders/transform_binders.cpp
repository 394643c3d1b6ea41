/*
 * Applies a bound set of sizes to a layout element and a bound world rotation to an object's
 * transform. In both binders Resolve settles what is driven and finds the getter, and Bind throws
 * before writing anything if the getter is missing.
 */
#include "ui/binders/transform_binders.h"

#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {

void LayoutElementStateBinder::Describe(engine::Members<LayoutElementStateBinder>& members) {
  members.Base<Binder>().Field("widget", &LayoutElementStateBinder::widget);
}

void LayoutElementStateBinder::Resolve() {
  widget = OwnElement(*this, widget);
  _get = FindGetter<LayoutElementState>(true);
}

void LayoutElementStateBinder::Bind(bool) {
  if (!_get) throw InvalidOperationError(ToString() + " has no getter");
  if (!widget) throw NullReferenceError(ToString() + " has no layout element");
  LayoutElementState state = _get();
  // Each size is tested alone, and a skipped one keeps its last value: after a minWidth of 120, a
  // state with 0 leaves 120 in place.
  if (state.minWidth > 0) widget->SetMinWidth(state.minWidth);
  if (state.minHeight > 0) widget->SetMinHeight(state.minHeight);
  if (state.preferredWidth > 0) widget->SetPreferredWidth(state.preferredWidth);
  if (state.preferredHeight > 0) widget->SetPreferredHeight(state.preferredHeight);
}

void RotationBinder::Describe(engine::Members<RotationBinder>& members) {
  members.Base<Binder>().Field("targetRect", &RotationBinder::targetRect);
}

void RotationBinder::Resolve() {
  // Written as an element of its own inside what it turns, it turns that, not the object that only holds it.
  if (!targetRect) {
    const auto parent = Object().Parent();
    // Falls back to its own object when there is no parent or when the object holds more than
    // binders.
    targetRect = parent && HoldsOnlyBinders(Object()) ? parent : ObjectHandle();
  }
  _get = FindGetter<engine::Quaternion>(true);
}

void RotationBinder::Bind(bool) {
  if (!_get) throw InvalidOperationError(ToString() + " has no getter");
  engine::Transform& transform = targetRect->Transform();
  engine::Quaternion world = _get();
  auto parent = targetRect->Parent();
  // The transform stores a rotation relative to its parent, so the parent's world rotation is
  // taken off first: under a parent turned 30 degrees about an axis, a bound 90 about the same
  // axis is stored as 60. The inverse must stand on the left, since quaternion products depend on
  // order.
  transform.SetLocalRotation(parent ? parent->Transform().WorldRotation().Inverse() * world : world);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::LayoutElementStateBinder)
ORBISK_REGISTER_COMPONENT(orbisk::RotationBinder)
