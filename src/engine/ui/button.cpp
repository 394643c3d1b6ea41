/*
 * Turns a left click, Enter, keypad Enter or Space into a click event, all through Press.
 */
#include "engine/ui/button.h"

#include "engine/templates/component_members.h"

namespace orbisk::engine::ui {

void Button::Describe(Members<Button>& members) { members.Base<Selectable>().Action("Press", &Button::Press); }

uint64_t Button::AddClickListener(const Lifetime& owner, std::function<void()> listener) {
  return onClick.AddListener(owner, std::move(listener));
}

void Button::Press() {
  // Checked here rather than in the handlers, so that the pointer, the keys and the "Press" action
  // obey the same condition.
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Fire();
}

void Button::OnPointerClick(PointerEvent& event) {
  if (event.button == PointerButton::Left) Press();
}

void Button::OnKey(const KeyEvent& key) {
  if (key.key == keys::kReturn || key.key == keys::kKeypadEnter || key.key == keys::kSpace) Press();
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::Button)
