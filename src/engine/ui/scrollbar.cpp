/*
 * Keeps a value and a handle size, both 0..1, and places the handle by its anchors. Measure turns
 * presses and drags into positions along the track, and these become a new value through the same
 * Set that code uses, so clamping, steps and the change event apply alike. Changing the size or
 * direction moves the handle but fires no event.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"

namespace orbisk::engine::ui {

namespace {

bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reverse(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Scrollbar::Describe(Members<Scrollbar>& members) {
  members.Base<Selectable>()
      .Field("handleRect", &Scrollbar::handleRect)
      .Property("numberOfSteps", &Scrollbar::numberOfSteps)
      .Property("direction", &Scrollbar::Direction, &Scrollbar::SetDirection)
      .Property("size", &Scrollbar::Size, &Scrollbar::SetSize)
      .Property("value", &Scrollbar::Value, &Scrollbar::SetValue);
}

// A value that isn't finite becomes 0. With 5 steps, 0.6 is rounded as 2.4 to 2 of 4 intervals,
// giving 0.5; an unchanged result neither moves the handle nor notifies.
void Scrollbar::Set(float value, bool notify) {
  float next = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0;
  if (numberOfSteps > 1) {
    const auto steps = static_cast<float>(numberOfSteps - 1);
    next = std::round(next * steps) / steps;
  }
  if (next == _value) return;
  _value = next;
  UpdateVisuals();
  if (notify) onValueChanged.Fire(_value);
}

void Scrollbar::SetSize(float size) {
  _size = std::isfinite(size) ? std::clamp(size, 0.0f, 1.0f) : 0;
  UpdateVisuals();
}

void Scrollbar::SetDirection(SliderDirection direction) {
  _direction = direction;
  UpdateVisuals();
}

void Scrollbar::OnEnabled() {
  Selectable::OnEnabled();
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  if (!handleRect || !handleRect->IsRect()) return;
  // The value runs over the part of the track the handle leaves free: 0.5 at size 0.2 spans 0.4 to
  // 0.6.
  float start = _value * (1 - _size), end = start + _size;
  // Both ends are mirrored and swapped, so start stays below end: 0.2 and 0.4 become 0.6 and 0.8.
  if (Reverse(_direction)) std::tie(start, end) = std::pair{1 - end, 1 - start};
  if (Vertical(_direction))
    handleRect->Transform().SetAnchors({0, start}, {1, end});
  else
    handleRect->Transform().SetAnchors({start, 0}, {end, 1});
}

bool Scrollbar::Measure(const PointerEvent& event, float& at, float& handleStart, float& handleEnd) const {
  auto canvas = GetComponentInParent<Canvas>(Inactive::Include);
  Handle<SceneObject> track = handleRect ? handleRect->Parent() : ObjectHandle();
  if (!canvas || !track || !track->IsRect()) return false;
  Rect area = track->Transform().WorldRect();
  Vector2 point = canvas->ScreenToCanvas(event.position);
  bool vertical = Vertical(_direction);
  float length = vertical ? area.height : area.width;
  if (length <= 0) return false;
  at = (vertical ? point.y - area.y : point.x - area.x) / length;
  handleStart = _value * (1 - _size);
  handleEnd = handleStart + _size;
  if (Reverse(_direction)) {
    // The pointer is flipped instead of the handle, so callers compare both in the direction the
    // value grows.
    at = 1 - at;
  }
  return true;
}

void Scrollbar::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  float at, start, end;
  if (event.button != PointerButton::Left || !IsInteractable() || !Measure(event, at, start, end)) return;
  if (at < start) SetValue(_value - _size);
  if (at > end) SetValue(_value + _size);
}

void Scrollbar::OnBeginDrag(PointerEvent& event) {
  float at, start, end;
  if (!IsInteractable() || !Measure(event, at, start, end)) return;
  // A drag begun outside the handle holds it by the nearer edge.
  _grab = std::clamp(at - start, 0.0f, _size);
}

void Scrollbar::OnDrag(PointerEvent& event) {
  float at, start, end;
  // A handle that fills the track has nowhere to go, and 1 - _size would divide by zero.
  if (!IsInteractable() || !Measure(event, at, start, end) || _size >= 1) return;
  SetValue((at - _grab) / (1 - _size));
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::Scrollbar)
