// MiniMapScrollRect: the mini-map's scroll view. It scrolls like any scroll view (drag, inertia, elastic edges) and
// turns the other gestures into two events for the mini-map to act on: a zoom step (positive zooms in) with the
// point to zoom about in screen pixels, and a click with the tap's pointer data.
//
// - A single tap clicks `_maxDoubleTapDelay` seconds after it went down, unless a drag or a second tap came first.
// - A second tap within the delay zooms in by one step when it lifts. On phones, holding the second tap and
//   dragging zooms continuously (down zooms in) instead of scrolling.
// - The wheel zooms by Remap(y, -1, 1, -0.025, 0.05); two fingers zoom by the change of their distance, about the
//   point between them, and never scroll.
//
// Pending clicks belong to the view's enabled period: once it is disabled (its window closed), nothing fires.
#pragma once

#include "core/lifetime.h"
#include "core/vectors.h"
#include "engine/input/event_handlers.h"
#include "engine/motion/tween_handle.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_event.h"

namespace orbisk {

class MiniMapScrollRect : public engine::ui::ScrollView,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
 public:
  static void Describe(engine::Members<MiniMapScrollRect>& members);

  static constexpr float DoubleTapStep = 0.05f;

  float _maxDoubleTapDelay = 0.3f;
  // Zoom step and focus point in screen pixels.
  engine::ui::UiEvent<float, Vector2> onScrollAction;
  engine::ui::UiEvent<engine::PointerEvent> onClickAction;

  // The linear map of v from [a, b] onto [c, d], not clamped.
  static float Remap(float v, float a, float b, float c, float d) { return (v - a) / (b - a) * (d - c) + c; }

  void OnPointerDown(engine::PointerEvent& event) override;
  void OnPointerUp(engine::PointerEvent& event) override;
  void OnScroll(engine::PointerEvent& event) override;
  void OnBeginDrag(engine::PointerEvent& event) override;
  void OnDrag(engine::PointerEvent& event) override;

  int TapCount() const noexcept { return _tapCount; }
  bool IsZoomingByDoubleTap() const noexcept { return _isZoomingByDoubleTap; }
  bool IsPinching() const noexcept { return _pressed; }
  bool ClickPending() const { return Pending(_click); }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdate() override;

  // The touches on the screen and their positions; the stage's event system unless a test says otherwise.
  virtual int TouchCount() const;
  virtual Vector2 GetTouch(int id) const;
  virtual float ScreenHeight() const;
  virtual Vector2 ScreenSize() const;

 private:
  static bool Pending(const engine::TweenHandle& action);
  // Cancels a pending action; true when one was pending.
  static bool Remove(engine::TweenHandle& action);
  void InvokeOnClick();
  void CancelZoomByDoubleTap() { _tapCount = 0; }
  void OnBeginTouch();
  void OnTouchMove();

  std::optional<LifetimeDefinition> _enabled;
  engine::TweenHandle _click, _cancelZoom;
  int _tapCount = 0;
  Vector2 _doubleTapPos;
  bool _isZoomingByDoubleTap = false;
  engine::PointerEvent _pointerClickEventData;
  Vector2 _prevTouch1, _prevTouch2;
  bool _pressed = false;
};

}  // namespace orbisk
