// SmartSlider: the numeric chooser of troop counts and amounts, made of a slider, plus and minus buttons and a number
// field. The value is clamped to [minimum available, maximum] (a minimum above the maximum wins) and moves in steps
// of 1; the slider itself may reach down to its own lower bound, below the minimum available, and then snaps back.
//
// The slider's and the number field's inputs come in through the setters of SliderProgress and ValueText, which the
// template binds. While either runs, further input is ignored, so that the widget's own update of the slider or the
// field does not come back as input. Every change made through these paths, Increase and Decrease is told to the
// value-changed listeners with its signed delta; a clamp that leaves the value as it was tells nobody.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/slider.h"
#include "game/listener_list.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/fades/locker.h"

namespace orbisk {

class SmartSlider : public BindableBehaviour {
 public:
  static void Describe(engine::Members<SmartSlider>& members);
  using Listener = ListenerList<uint64_t, int64_t, engine::Handle<engine::ui::Slider>>::Listener;

  // The slider is taken from the children when the template set none.
  void Init(uint64_t maxValue, uint64_t minSliderValue, uint64_t minAvailableValue, uint64_t currentValue);
  // Clamps and stores the value; tells the listeners only when it changed and `withCallback` is set. Refused while
  // the widget is locked.
  void SetupValue(uint64_t value, bool withCallback);
  void Increase();
  void Decrease();
  // True locks the chooser: every change is refused until it is unlocked. Init leaves the lock as it is.
  void SetInteractable(bool locked);
  // Until `lifetime` or the widget ends: (new value, new value − old value, the slider).
  void OnValueChanged(const Lifetime& lifetime, Listener listener);

  uint64_t Value() const noexcept { return _value; }
  // Stores the number as given: no clamp, nobody told.
  void SetValue(uint64_t value) noexcept { _value = value; }
  uint64_t MaxValue() const noexcept { return _maxValue; }
  void SetMaxValue(uint64_t value) noexcept { _maxValue = value; }

  float SliderProgress() const noexcept { return static_cast<float>(_value); }
  void SetSliderProgress(float progress);
  std::string ValueText() const;
  void SetValueText(const std::string& text);
  std::string MaxValueText() const;
  bool CanIncrease() const noexcept { return !_isInteractable && _value < _maxValue; }
  bool CanDecrease() const noexcept { return !_isInteractable && _value > _minAvailableValue; }
  bool IsInteractable() const noexcept { return _isInteractable; }

  engine::Handle<engine::ui::Slider> slider;

 protected:
  void OnUpdate() override;

 private:
  // Runs `input` unless another input is running; the guard is released also when it throws.
  template <class F>
  void Guarded(F&& input);
  void RaiseDerived();

  ListenerList<uint64_t, int64_t, engine::Handle<engine::ui::Slider>> _valueChanged{
      "Exception while telling a slider's change: {0}"};
  uint64_t _value = 0;
  uint64_t _maxValue = 0;
  uint64_t _minSliderValue = 0;
  uint64_t _minAvailableValue = 0;
  // Held while the slider's own paths change it, so that the changes they make are not taken as new input.
  Locker _inputLocker;
  bool _isInteractable = false;
  bool _isDirty = false;
};

}  // namespace orbisk
