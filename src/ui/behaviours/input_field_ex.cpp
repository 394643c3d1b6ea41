/*
 * Remembers where a press began and weighs the release against it, so OnPointerDown has to run
 * before OnPointerUp; ActivateField reaches the same callback without any press.
 */
#include "ui/behaviours/input_field_ex.h"

#include <cmath>

#include "engine/templates/component_members.h"

namespace orbisk {

void InputFieldEx::Describe(engine::Members<InputFieldEx>& members) {
  members.Base<engine::ui::InputField>().Property("IsSelected", &InputFieldEx::IsSelected);
}

void InputFieldEx::ActivateField() {
  StartRoutine([](engine::Handle<InputFieldEx> self) -> engine::Routine {
    co_await engine::NextFrame{};
    // The field may be gone after the wait, so the handle is tested before it is used.
    if (self && self->OnPointerClickAction) self->OnPointerClickAction();
  }(engine::HandleOf(*this)));
}

void InputFieldEx::OnPointerDown(engine::PointerEvent& event) { _pressAt = event.position; }

void InputFieldEx::OnSelect(const engine::PointerEvent*) {}

void InputFieldEx::OnDeselect(const engine::PointerEvent*) {}

void InputFieldEx::OnPointerUp(engine::PointerEvent& event) {
  float dx = event.position.x - _pressAt.x, dy = event.position.y - _pressAt.y;
  // A release at (130, 140) after a press at (100, 100) is exactly 50 away and still counts.
  if (std::sqrt(dx * dx + dy * dy) <= kTapDistance && OnPointerClickAction) OnPointerClickAction();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::InputFieldEx)
