/*
 * Two components that act from their enable and disable callbacks: one reorders its object, the
 * other passes a height to the UI root's spacer and resets it to 0.
 */
#include "ui/fades/layout_helpers.h"

#include "engine/templates/component_members.h"
#include "engine/ui/layout_element.h"
#include "ui/frames/ui_root.h"

namespace orbisk {

void LastSiblingSetupper::Describe(engine::Members<LastSiblingSetupper>& members) { (void)members; }

void LastSiblingSetupper::OnEnabled() { Object().SetAsLastSibling(); }

void WindowDecorLevator::Describe(engine::Members<WindowDecorLevator>& members) { (void)members; }

void WindowDecorLevator::OnEnabled() { SetSpacer(Object().IsRect() ? Transform().Size().y : 0); }

void WindowDecorLevator::OnDisabled() { SetSpacer(0); }

void WindowDecorLevator::SetSpacer(float height) {
  // Inactive parents are searched too, so the root is found even when it is itself inactive.
  auto root = GetComponentInParent<UIRoot>(engine::Inactive::Include);
  if (!root) return;
  if (auto spacer = root->DecorLevator()) spacer->SetPreferredHeight(height);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::LastSiblingSetupper)
ORBISK_REGISTER_COMPONENT(orbisk::WindowDecorLevator)
