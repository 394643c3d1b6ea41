/*
 * Turns presses, drags and wheel notches into a value, and shows that value by moving anchors.
 * Value changes from code and from input meet in Set, which clamps, stores, redraws and then fires
 * the event. Changes to the range or direction also call UpdateVisuals themselves where Set might
 * not. Drawing and pointer reading both work on a position from 0 to 1 and must mirror it alike
 * for the reversed directions.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/event_system.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"

namespace orbisk::engine::ui {

void Slider::Describe(Members<Slider>& members) {
  members.Base<Selectable>()
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Property("minValue", &Slider::MinValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
      .Property("direction", &Slider::Direction, &Slider::SetDirection)
      .Property("value", &Slider::Value, &Slider::SetValue);
}

float Slider::Clamped(float value) const {
  // A NaN or infinite value becomes _min. Sorting the bounds lets std::clamp take a range whose
  // _min lies above _max.
  if (!std::isfinite(value)) value = _min;
  value = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
  return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  float next = Clamped(value);
  // An unchanged value ends here, with neither redraw nor event. Otherwise it is stored and drawn
  // before the event, so a listener reads the new state.
  if (next == _value) return;
  _value = next;
  UpdateVisuals();
  if (notify) onValueChanged.Fire(_value);
}

float Slider::NormalizedValue() const { return _max == _min ? 0 : (_value - _min) / (_max - _min); }

void Slider::SetNormalizedValue(float normalized) { SetValue(_min + (_max - _min) * normalized); }

void Slider::SetMinValue(float value) {
  _min = value;
  Set(_value, true);
  // Set draws nothing when the value stays, yet its place moves with the bound: for 5 in 0 to 10,
  // lowering _min to -10 shifts it from 0.5 to 0.75.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  _max = value;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  Set(_value, true);
}

void Slider::SetDirection(SliderDirection direction) {
  _direction = direction;
  UpdateVisuals();
}

void Slider::OnEnabled() {
  Selectable::OnEnabled();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = std::clamp(NormalizedValue(), 0.0f, 1.0f);
  bool vertical = _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
  bool reverse = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
  auto along = [&](float a, float b) {
    return vertical ? std::pair{Vector2{0, a}, Vector2{1, b}} : std::pair{Vector2{a, 0}, Vector2{b, 1}};
  };
  if (fillRect && fillRect->IsRect()) {
    // At n = 0.25 from right to left, the fill spans 0.75 to 1 and the handle sits at 0.75.
    auto [min, max] = reverse ? along(1 - n, 1) : along(0, n);
    fillRect->Transform().SetAnchors(min, max);
  }
  if (handleRect && handleRect->IsRect()) {
    float at = reverse ? 1 - n : n;
    auto [min, max] = along(at, at);
    handleRect->Transform().SetAnchors(min, max);
  }
}

void Slider::FollowPointer(const PointerEvent& event) {
  Handle<SceneObject> track = handleRect ? handleRect->Parent() : fillRect ? fillRect->Parent() : ObjectHandle();
  auto canvas = GetComponentInParent<Canvas>(Inactive::Include);
  if (!track || !track->IsRect() || !canvas) return;
  Vector2 point = canvas->ScreenToCanvas(event.position);
  Rect area = track->Transform().WorldRect();
  bool vertical = _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
  bool reverse = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
  float length = vertical ? area.height : area.width;
  if (length <= 0) return;
  // A point 50 units into a track 200 long gives 0.25, or 0.75 once reversed; past either end it
  // stays at 0 or 1.
  float n = std::clamp(((vertical ? point.y - area.y : point.x - area.x)) / length, 0.0f, 1.0f);
  SetNormalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (event.button == PointerButton::Left && IsInteractable()) FollowPointer(event);
}

void Slider::OnDrag(PointerEvent& event) {
  if (event.button == PointerButton::Left && IsInteractable()) FollowPointer(event);
}

void Slider::OnScroll(PointerEvent& event) {
  const float notches = event.scrollDelta.y != 0 ? event.scrollDelta.y : event.scrollDelta.x;
  if (!IsInteractable() || notches == 0 || _max == _min) {
    if (const auto holder = Object().Parent())
      EventSystem::Execute<IScrollHandler>(holder, [&](IScrollHandler& handler) { handler.OnScroll(event); });
    return;
  }
  float step = std::abs(_max - _min) / 20;
  // A range of 0 to 5 gives 0.25, which would round to no movement, so the step is raised to 1.
  if (_wholeNumbers) step = std::max(1.0f, std::round(step));
  const float toward = _max > _min ? 1.0f : -1.0f;
  // Part notches round away from zero: 0.3 counts as 1 and -0.3 as -1. SetValue stops the result
  // at the bounds.
  SetValue(_value + toward * step * (notches > 0 ? std::ceil(notches) : std::floor(notches)));
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::Slider)
