// InputFieldEx: a text field that also reports clean taps. A release at most 50 pixels from its press runs
// OnPointerClickAction; a drag that ends further away does not. IsSelected is whether the field has the focus, so
// code that sends on Enter while the field is selected does send.
#pragma once

#include <functional>

#include "engine/ui/input_field.h"

namespace orbisk {

class InputFieldEx : public engine::ui::InputField {
 public:
  static void Describe(engine::Members<InputFieldEx>& members);
  static constexpr float kTapDistance = 50;

  std::function<void()> OnPointerClickAction;

  bool IsSelected() const { return IsFocused(); }
  // Runs OnPointerClickAction a frame from now.
  void ActivateField();

  void OnPointerDown(engine::PointerEvent& event) override;
  void OnPointerUp(engine::PointerEvent& event) override;

 private:
  Vector2 _pressAt;
};

}  // namespace orbisk
