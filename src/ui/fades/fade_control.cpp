/*
 * Slides a panel by setting its anchored position to a stored start plus an offset of Size() times
 * the fade value. FadeTo starts the Slide routine on an active panel and places an inactive one
 * directly; Slide, resizes and layout passes all end in Place. Apply moves the start when a layout
 * gives the panel another spot. Two static lists hold non-owning pointers, which the lifecycle
 * callbacks and the destructor keep up to date.
 */
#include "ui/fades/fade_control.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/frame_clock.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"

namespace orbisk {
namespace {

std::vector<FadeControl*>& Active() {
  static std::vector<FadeControl*> list;
  return list;
}
std::vector<FadeControl*>& All() {
  static std::vector<FadeControl*> list;
  return list;
}
void Leave(std::vector<FadeControl*>& list, FadeControl* control) { std::erase(list, control); }

}  // namespace

void FadeControl::Describe(engine::Members<FadeControl>& members) {
  members.Property("align", &FadeControl::align)
      .Property("size", &FadeControl::size)
      .Property("resizable", &FadeControl::resizable)
      .Property("addToGlobalList", &FadeControl::addToGlobalList);
}

FadeControl::~FadeControl() {
  Leave(Active(), this);
  Leave(All(), this);
}

// Callers get the live list, so enabling or disabling a panel while iterating over it invalidates
// the iteration.
const std::vector<FadeControl*>& FadeControl::ActiveList() { return Active(); }
const std::vector<FadeControl*>& FadeControl::AllList() { return All(); }

void FadeControl::OnCreated() {
  // The flag is read once, here; changing it later neither adds nor removes the panel.
  if (addToGlobalList) All().push_back(this);
}

void FadeControl::OnDestroyed() { Leave(All(), this); }

void FadeControl::OnEnabled() { Active().push_back(this); }

void FadeControl::OnDisabled() {
  Leave(Active(), this);
  if (_sliding) {
    _fadeRoutine.Stop();
    _sliding = false;
    _currentFadeVal = _target;
    Place();
  }
}

void FadeControl::OnStart() {
  // Place() may already have stored the start; reading the position again would take in its
  // offset.
  if (!_started && Object().IsRect()) _startPosition = Transform().AnchoredPosition();
  _started = true;
}

void FadeControl::OnResized() {
  // A resizable panel's offset depends on its height. During a slide the next step picks up the
  // new size.
  if (!_sliding && _started) Place();
}

float FadeControl::Size() const {
  float distance = size;
  if (resizable && Object().IsRect()) distance += Transform().SizeDelta().y;
  return distance;
}

int FadeControl::FadePosition() const { return static_cast<int>(std::nearbyint(_currentFadeVal)); }

void FadeControl::Place() {
  if (!Object().IsRect()) return;
  if (!_started) {
    _startPosition = Transform().AnchoredPosition();
    _started = true;
  }
  // The offset is counted from the start, so repeated calls do not add up: start x 10, size 200
  // and value 0.5 put a Left panel at -90.
  float offset = Size() * _currentFadeVal;
  Vector2 position = Transform().AnchoredPosition();
  // Along its border only: across it the panel stays where its layout puts it.
  switch (align) {
    case BorderAlignment::Left: position.x = _startPosition.x - offset; break;
    case BorderAlignment::Right: position.x = _startPosition.x + offset; break;
    case BorderAlignment::Top: position.y = _startPosition.y + offset; break;
    case BorderAlignment::Bottom: position.y = _startPosition.y - offset; break;
  }
  Transform().SetAnchoredPosition(position);
  _placed = position;
}

void FadeControl::Apply(int axis) {
  if (!_started || !Object().IsRect()) return;
  const bool horizontal = align == BorderAlignment::Left || align == BorderAlignment::Right;
  // Axis 0 is horizontal; the pass for the axis the panel does not slide along is ignored.
  if (horizontal != (axis == 0)) return;
  const Vector2 now = Transform().AnchoredPosition();
  float& start = horizontal ? _startPosition.x : _startPosition.y;
  const float at = horizontal ? now.x : now.y;
  // Still where Place() put it, so the layout gave no new spot. Taking this position as the start
  // would add the offset twice.
  if (at == (horizontal ? _placed.x : _placed.y)) return;
  start = at;
  Place();
}

void FadeControl::FadeTo(float target) {
  if (_sliding) {
    _fadeRoutine.Stop();
    _sliding = false;
  }
  if (Object().ActiveInHierarchy()) {
    // Set before the routine starts, so that a slide already at its target can clear it and not
    // have it set again afterwards.
    _sliding = true;
    _fadeRoutine = StartRoutine(Slide(target));
  } else {
    _currentFadeVal = target;
    Place();
  }
  _target = target;
}

engine::Routine FadeControl::Slide(float target) {
  while (std::abs(_currentFadeVal - target) > std::numeric_limits<float>::min()) {
    float step = Stage().Clock().DeltaTime() * kSpeed;
    // At 0.02 s a frame the step is 0.14, so a fade out goes 0, 0.14, 0.2604. A long frame of 0.2
    // s gives a step of 1.4, and the clamp stops the overshoot at 1.
    _currentFadeVal = std::clamp(_currentFadeVal + (target - _currentFadeVal) * step, 0.0f, 1.0f);
    Place();
    if (_parralelFadeAction) _parralelFadeAction(_currentFadeVal);
    co_await engine::NextFrame{};
  }
  _sliding = false;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::FadeControl)
