/*
 * Keeps one number in step between a slider, a text field and two buttons. Input of each kind ends
 * in SetupValue, which clamps, stores, moves the slider, tells the listeners and raises the
 * derived properties. A change that is told to listeners also wakes the update call, which raises
 * those properties once more and then goes back to sleep.
 */
#include "ui/widgets/game/smart_slider.h"

#include <algorithm>
#include <charconv>

#include "core/numeric.h"
#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"

namespace orbisk {

void SmartSlider::Describe(engine::Members<SmartSlider>& members) {
  members.Field("slider", &SmartSlider::slider)
      .Property("SliderProgress", &SmartSlider::SliderProgress, &SmartSlider::SetSliderProgress)
      .Property("ValueText", &SmartSlider::ValueText, &SmartSlider::SetValueText)
      .Property("MaxValueText", &SmartSlider::MaxValueText)
      .Property("CanIncrease", &SmartSlider::CanIncrease)
      .Property("CanDecrease", &SmartSlider::CanDecrease)
      .Property("IsInteractable", &SmartSlider::IsInteractable)
      .ForCode()
      .Property("IsUnlocked", [](const SmartSlider& self) { return !self.IsInteractable(); })
      .Action("Increase", &SmartSlider::Increase)
      .Action("Decrease", &SmartSlider::Decrease)
      .Action("SetInteractable", &SmartSlider::SetInteractable)
      .ForCode();
}

void SmartSlider::Init(uint64_t maxValue, uint64_t minSliderValue, uint64_t minAvailableValue, uint64_t currentValue) {
  if (!slider) slider = GetComponentInChildren<engine::ui::Slider>(engine::Inactive::Include);
  if (slider) {
    slider->SetMinValue(static_cast<float>(minSliderValue));
    slider->SetMaxValue(static_cast<float>(maxValue));
  }
  // The limits are stored before SetupValue because it clamps against them. Listeners added before
  // Init hear of the starting value if it differs from the held one: from 0 to 50 they get 50 and
  // +50.
  _maxValue = maxValue;
  _minSliderValue = minSliderValue;
  _minAvailableValue = minAvailableValue;
  SetupValue(currentValue, true);
  MakeBindReadyAndRebindAll();
}

void SmartSlider::SetupValue(uint64_t value, bool withCallback) {
  if (_isInteractable) return;
  uint64_t old = _value;
  // With a maximum of 10 and a minimum available of 20, a value of 15 becomes 10 and then 20.
  _value = std::max(_minAvailableValue, std::min(_maxValue, value));
  if (slider) slider->SetValue(static_cast<float>(_value));
  if (_value != old && withCallback) {
    // The unsigned difference wraps and the cast restores its sign: going from 5 to 3 reports -2.
    _valueChanged.Fire(_value, static_cast<int64_t>(_value - old), slider);
    _isDirty = true;
    WakeCalls();
  }
  // Raised even when the value stayed the same, so that a field holding rejected text can show the
  // stored number again.
  RaiseDerived();
}

void SmartSlider::Increase() {
  if (!_isInteractable && _value < _maxValue) SetupValue(_value + 1, true);
}

void SmartSlider::Decrease() {
  if (!_isInteractable && _value > _minAvailableValue) SetupValue(_value - 1, true);
}

// While locked, the slider and the number field take no input either: the template binds them to IsUnlocked.
void SmartSlider::SetInteractable(bool locked) {
  _isInteractable = locked;
  RaisePropertyChanged("CanIncrease");
  RaisePropertyChanged("CanDecrease");
  RaisePropertyChanged("IsInteractable");
  RaisePropertyChanged("IsUnlocked");
}

void SmartSlider::OnValueChanged(const Lifetime& lifetime, Listener listener) {
  _valueChanged.Add(Existence(), lifetime, std::move(listener));
}

template <class F>
void SmartSlider::Guarded(F&& input) {
  if (_inputLocker.Locked()) return;
  auto guard = _inputLocker.Setup();
  input();
}

void SmartSlider::SetSliderProgress(float progress) {
  // Progress is the value itself, not a fraction from 0 to 1.
  Guarded([&] { SetupValue(SaturatingCast<uint64_t>(progress), true); });
}

std::string SmartSlider::ValueText() const { return DataFormatEx::ToCommaString(_value); }

void SmartSlider::SetValueText(const std::string& text) {
  Guarded([&] {
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '.' || text[i] == ',') continue;
      // U+2005, a narrow space, takes three bytes in UTF-8; i moves by 2 here and by 1 in the loop
      // header. Separators are dropped wherever they stand, so "1,234" is read as 1234.
      if (text.compare(i, 3, "\u2005") == 0) {
        i += 2;
        continue;
      }
      digits += text[i];
    }
    uint64_t parsed = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // Empty text, a minus sign, trailing letters as in "12a" and numbers beyond 64 bits all count
    // as 0, which SetupValue then lifts to the minimum available.
    if (error != std::errc() || end != digits.data() + digits.size()) parsed = 0;
    SetupValue(parsed, true);
  });
}

std::string SmartSlider::MaxValueText() const { return DataFormatEx::ToCommaString(_maxValue); }

// Asleep until a change of its value wakes it.
void SmartSlider::OnUpdate() {
  if (!_isDirty) {
    SleepCalls(Calls::Update);
    return;
  }
  _isDirty = false;
  RaiseDerived();
}

void SmartSlider::RaiseDerived() {
  for (const char* name : {"ValueText", "MaxValueText", "CanIncrease", "CanDecrease", "SliderProgress"}) {
    RaisePropertyChanged(name);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SmartSlider)
