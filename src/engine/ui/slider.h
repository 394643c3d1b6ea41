// Slider: a value between a minimum and a maximum, set by pressing or dragging along its track. The fill rectangle
// grows with the value and the handle sits at it (both through their anchors). Its change event fires whenever the
// value changes, by the player or by code; SetValueWithoutNotify changes it silently. The mouse wheel over it moves
// the value a twentieth of the range a notch (at least one for whole numbers), up or right raising it; a slider that
// takes no input leaves the wheel to what holds it (a list that scrolls).
#pragma once

#include "core/enum_names.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace orbisk::engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ORBISK_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler, public IScrollHandler {
 public:
  static void Describe(Members<Slider>& members);

  Handle<SceneObject> fillRect, handleRect;
  UiEvent<float> onValueChanged;

  float Value() const { return _value; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  float MinValue() const { return _min; }
  float MaxValue() const { return _max; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);
  SliderDirection Direction() const { return _direction; }
  void SetDirection(SliderDirection direction);

  void OnPointerDown(PointerEvent& event) override;
  void OnInitializePotentialDrag(PointerEvent& event) override { (void)event; }
  void OnDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

 protected:
  void OnEnabled() override;

 private:
  void Set(float value, bool notify);
  float Clamped(float value) const;
  void UpdateVisuals();
  void FollowPointer(const PointerEvent& event);

  float _min = 0, _max = 1, _value = 0;
  bool _wholeNumbers = false;
  SliderDirection _direction = SliderDirection::LeftToRight;
};

}  // namespace orbisk::engine::ui
