/*
 * Stores size overrides per axis and marks the object for a new layout when a setting really
 * changes. The setters, and enabling and disabling, all end in Changed.
 */
#include "engine/ui/layout_element.h"

#include "engine/templates/component_members.h"
#include "engine/ui/layout_rebuilder.h"

namespace orbisk::engine::ui {

void LayoutElement::Describe(Members<LayoutElement>& members) {
  members.Property("minWidth", &LayoutElement::MinWidth, &LayoutElement::SetMinWidth)
      .Property("minHeight", &LayoutElement::MinHeight, &LayoutElement::SetMinHeight)
      .Property("preferredWidth", &LayoutElement::PreferredWidth, &LayoutElement::SetPreferredWidth)
      .Property("preferredHeight", &LayoutElement::PreferredHeight, &LayoutElement::SetPreferredHeight)
      .Property("flexibleWidth", &LayoutElement::FlexibleWidth, &LayoutElement::SetFlexibleWidth)
      .Property("flexibleHeight", &LayoutElement::FlexibleHeight, &LayoutElement::SetFlexibleHeight)
      .Property("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout)
      .Property("layoutPriority", &LayoutElement::LayoutPriority, &LayoutElement::SetLayoutPriority);
}

// `field` is one of the size arrays' entries, passed by reference. Setting an equal value returns
// early and so causes no new layout.
void LayoutElement::Set(float& field, float value) {
  if (field == value) return;
  field = value;
  Changed();
}

void LayoutElement::SetIgnoreLayout(bool value) {
  if (_ignoreLayout == value) return;
  _ignoreLayout = value;
  Changed();
}

void LayoutElement::SetLayoutPriority(int value) {
  if (_priority == value) return;
  _priority = value;
  Changed();
}

void LayoutElement::Changed() {
  // An object without a rectangle has no part in layout, so its settings are stored without
  // marking anything.
  if (Object().IsRect()) LayoutRebuilder::MarkDirty(Object());
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::LayoutElement)
