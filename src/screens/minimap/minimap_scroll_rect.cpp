/*
 * Sorts presses, drags, the wheel and two-finger touches into scrolling, zoom steps and delayed
 * clicks. The tap count carries the double-tap state: the first press schedules a click and a
 * reset of the count, a second one before they fire cancels both and arms zooming, and its lift
 * sends the step. Pinches are polled in OnUpdate instead, because they need the positions of two
 * touches at once.
 */
#include "screens/minimap/minimap_scroll_rect.h"

#include <cmath>

#include "engine/input/event_system.h"
#include "engine/motion/tweens.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"

namespace orbisk {

void MiniMapScrollRect::Describe(engine::Members<MiniMapScrollRect>& members) {
  members.Base<engine::ui::ScrollView>().Property("_maxDoubleTapDelay", &MiniMapScrollRect::_maxDoubleTapDelay);
}

void MiniMapScrollRect::OnEnabled() {
  _tapCount = 0;
  _enabled.emplace(Lifetimes::Define(Existence(), "MiniMapScrollRect"));
  ScrollView::OnEnabled();
}

void MiniMapScrollRect::OnDisabled() {
  // A tap that was waiting for its second one must not click a window that has closed.
  Remove(_click);
  Remove(_cancelZoom);
  if (_enabled) _enabled->Terminate();
  _enabled.reset();
  _tapCount = 0;
  _isZoomingByDoubleTap = false;
  _pressed = false;
  ScrollView::OnDisabled();
}

bool MiniMapScrollRect::Pending(const engine::TweenHandle& action) {
  return !action.IsEmpty() && !action.IsKilled() && !action.IsComplete();
}

bool MiniMapScrollRect::Remove(engine::TweenHandle& action) {
  const bool pending = Pending(action);
  if (pending) action.Kill();
  action = {};
  return pending;
}

void MiniMapScrollRect::OnPointerDown(engine::PointerEvent& event) {
  if (TouchCount() > 1 || !_enabled) return;
  if (_tapCount++ == 0) {
    _pointerClickEventData = event;
    Remove(_click);
    Remove(_cancelZoom);
    _click = engine::Tweens::DelayedCall(_enabled->Lifetime(), _maxDoubleTapDelay, [this] { InvokeOnClick(); });
    _cancelZoom =
        engine::Tweens::DelayedCall(_enabled->Lifetime(), _maxDoubleTapDelay, [this] { CancelZoomByDoubleTap(); });
  }
  if (_tapCount == 2) {
    // Remove tells whether the first tap's delay was still running; if it was not, this press does
    // not count as a double tap.
    if (Remove(_cancelZoom)) {
      _isZoomingByDoubleTap = true;
      _doubleTapPos = event.position;
      Remove(_click);
    }
  }
  if (_tapCount > 2) _tapCount = 0;
}

void MiniMapScrollRect::OnPointerUp(engine::PointerEvent& event) {
  // The count is still 2 only if no drag began, since OnBeginDrag clears it. A second tap that was
  // held and dragged thus adds no extra step on its lift.
  if (_tapCount == 2) {
    onScrollAction.Fire(DoubleTapStep, event.position);
    _tapCount = 0;
  }
  _isZoomingByDoubleTap = false;
}

void MiniMapScrollRect::OnScroll(engine::PointerEvent& event) {
  // One unit up gives (1 + 1) / 2 * 0.075 - 0.025 = 0.05, one unit down gives -0.025, so zooming
  // out goes half as fast. Larger deltas give larger steps, as Remap does not clamp.
  onScrollAction.Fire(Remap(event.scrollDelta.y, -1, 1, -0.025f, 0.05f), event.position);
}

void MiniMapScrollRect::OnBeginDrag(engine::PointerEvent& event) {
  _tapCount = 0;
  ScrollView::OnBeginDrag(event);
}

void MiniMapScrollRect::OnDrag(engine::PointerEvent& event) {
  if (TouchCount() > 1) {
    Remove(_click);
    // Ends the scroll that the first finger may have begun, so that the picture does not slide
    // while OnUpdate handles the pinch.
    ScrollView::OnEndDrag(event);
    return;
  }
  if (!_isZoomingByDoubleTap || Game::IsPCVersion()) {
    Remove(_click);
    Remove(_cancelZoom);
    ScrollView::OnDrag(event);
    return;
  }
  const float height = ScreenHeight();
  const Vector2 screen = ScreenSize();
  // On a screen 1080 high a delta.y of -108 gives a step of 0.1. The focus is the middle of the
  // screen, not the finger, which moves during the gesture.
  onScrollAction.Fire(Remap(-event.delta.y, -height, height, -1, 1), Vector2{screen.x / 2, screen.y / 2});
}

void MiniMapScrollRect::OnUpdate() {
  const int touches = TouchCount();
  // The first frame with two touches only records where they are; a step sent now would be
  // measured against positions of an earlier pinch.
  if (!_pressed && touches == 2) {
    _pressed = true;
    OnBeginTouch();
    return;
  }
  if (_pressed && touches == 2) {
    OnTouchMove();
    return;
  }
  if (_pressed && touches <= 1) _pressed = false;
}

void MiniMapScrollRect::OnBeginTouch() {
  _prevTouch1 = GetTouch(0);
  _prevTouch2 = GetTouch(1);
}

void MiniMapScrollRect::OnTouchMove() {
  const Vector2 touch1 = GetTouch(0), touch2 = GetTouch(1);
  const auto distance = [](Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
  const float d = distance(touch1, touch2) - distance(_prevTouch1, _prevTouch2);
  const float height = ScreenHeight();
  const Vector2 focus{(touch1.x + touch2.x) / 2, (touch1.y + touch2.y) / 2};
  // Fingers that go from 300 to 408 pixels apart on a screen 1080 high give d = 108 and a step of
  // 0.1; drawing together gives a negative step.
  onScrollAction.Fire(Remap(d, -height, height, -1, 1), focus);
  _prevTouch1 = touch1;
  _prevTouch2 = touch2;
}

void MiniMapScrollRect::InvokeOnClick() { onClickAction.Fire(_pointerClickEventData); }

int MiniMapScrollRect::TouchCount() const { return engine::EventSystem::Of(engine::Stage::Current()).TouchCount(); }

Vector2 MiniMapScrollRect::GetTouch(int id) const {
  return engine::EventSystem::Of(engine::Stage::Current()).TouchPosition(id).value_or(Vector2{});
}

Vector2 MiniMapScrollRect::ScreenSize() const { return engine::ui::UiContext::Of(engine::Stage::Current()).Viewport(); }

float MiniMapScrollRect::ScreenHeight() const { return ScreenSize().y; }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MiniMapScrollRect)
