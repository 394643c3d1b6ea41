/*
 * Turns a bound 1-based index into a glide of the strip. Resolve caches the getter and the strip's
 * children, Bind converts a changed index into a clamped target offset, and MoveTo covers the
 * distance frame by frame. Each new target stops the glide still under way, so two routines never
 * pull the strip at once.
 */
#include "ui/lists/scroll_view_focus_helper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/errors.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void ScrollViewFocusHelper::Describe(engine::Members<ScrollViewFocusHelper>& members) {
  members.Base<Binder>()
      .Field("strip", &ScrollViewFocusHelper::strip)
      .Field("parent", &ScrollViewFocusHelper::parent)
      .Property("minSpeed", &ScrollViewFocusHelper::minSpeed)
      .Property("cofDistanceSpeed", &ScrollViewFocusHelper::cofDistanceSpeed);
}

void ScrollViewFocusHelper::Resolve() {
  _getter = FindGetter<int>(true);
  if (strip) _rects = strip->Children();
}

void ScrollViewFocusHelper::Bind(bool) {
  if (!_getter || !strip || !parent) return;
  int selected = _getter();
  // _lastSelect is 0-based and starts at -1, so an index of 0 before the first selection returns
  // here quietly; after a selection it throws below.
  if (selected == _lastSelect + 1) return;
  if (selected < 1 || selected > static_cast<int>(_rects.size()))
    throw IndexOutOfRangeError("The strip has no entry " + std::to_string(selected));
  _lastSelect = selected - 1;
  float position = _rects[static_cast<size_t>(_lastSelect)]->Transform().AnchoredPosition().x;
  float visible = parent->Transform().Size().x;
  float stripWidth = strip->Transform().SizeDelta().x;
  // A strip narrower than the visible width stays at its start.
  float lowest = std::min(0.0f, -(stripWidth - visible));
  // With 400 visible and a strip of 1000, an entry at 700 gives 200 - 700 = -500; one at 900 gives
  // -700, held at -600.
  float target = std::clamp(visible * 0.5f - position, lowest, 0.0f);
  _currentAnim.Stop();
  _currentAnim = StartRoutine(MoveTo(target));
}

engine::Routine ScrollViewFocusHelper::MoveTo(float target) {
  while (strip) {
    Vector2 at = strip->Transform().AnchoredPosition();
    float distance = std::abs(target - at.x);
    if (distance == 0) co_return;
    // With the default values minSpeed takes over below 40 units (40 * 5 = 200), so the slowing
    // glide still arrives.
    float step = Stage().Clock().UnscaledDeltaTime() * std::max(distance * cofDistanceSpeed, minSpeed);
    float x = distance <= step ? target : at.x + (target > at.x ? step : -step);
    strip->Transform().SetAnchoredPosition({x, at.y});
    // An exact comparison is enough, as the last step assigns target itself.
    if (x == target) co_return;
    co_await engine::NextFrame{};
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ScrollViewFocusHelper)
