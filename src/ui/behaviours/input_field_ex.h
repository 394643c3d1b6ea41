// InputFieldEx: a text field that only reports clean taps. Selecting, deselecting and pressing it do nothing by
// themselves (it takes no focus of its own); a release at most 50 pixels from its press runs OnPointerClickAction,
// a drag that ends further away does not. Nothing sets IsSelected, so it stays false.
#pragma once

#include <functional>

#include "engine/ui/input_field.h"

namespace orbisk {

class InputFieldEx : public engine::ui::InputField {
 public:
  static void Describe(engine::Members<InputFieldEx>& members);
  static constexpr float kTapDistance = 50;

  std::function<void()> OnPointerClickAction;

  bool IsSelected() const { return _isSelected; }
  // Runs OnPointerClickAction a frame from now.
  void ActivateField();

  void OnPointerDown(engine::PointerEvent& event) override;
  void OnPointerUp(engine::PointerEvent& event) override;
  void OnSelect(const engine::PointerEvent* event) override;
  void OnDeselect(const engine::PointerEvent* event) override;

 private:
  Vector2 _pressAt;
  bool _isSelected = false;
};

}  // namespace orbisk
