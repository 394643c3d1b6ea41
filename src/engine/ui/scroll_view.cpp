#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene/move_watch.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/scrollbar.h"

namespace orbisk::engine::ui {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring towards the target, as an elastic edge pulls back.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * deltaTime;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
  }
  return output;
}

// How near its edge, in units of the view, the content counts as at it.
constexpr float kAtTheEdge = 0.05f;

// How far an edge dragged past by `overStretching` moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollView::Describe(Members<ScrollView>& members) {
  members.Field("content", &ScrollView::content)
      .Field("viewport", &ScrollView::viewport)
      .Field("horizontalScrollbar", &ScrollView::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollView::verticalScrollbar)
      .Property("horizontal", &ScrollView::horizontal)
      .Property("vertical", &ScrollView::vertical)
      .Property("movementType", &ScrollView::movementType)
      .Property("elasticity", &ScrollView::elasticity)
      .Property("inertia", &ScrollView::inertia)
      .Property("decelerationRate", &ScrollView::decelerationRate)
      .Property("scrollSensitivity", &ScrollView::scrollSensitivity);
}

SceneObject* ScrollView::View() const { return viewport ? viewport.Get() : &Object(); }

Rect ScrollView::ViewRect() const { return View()->IsRect() ? View()->Transform().LocalRect() : Rect{}; }

ScrollView::Bounds ScrollView::ViewBounds() const {
  Rect r = ViewRect();
  return {r.Min(), r.Max()};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
  if (!content || !content->IsRect()) return {};
  auto corners = content->Transform().WorldCorners();
  Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
           {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
  for (Vector3 corner : corners) {
    Vector3 local = View()->Transform().InverseTransformPoint(corner);
    b.min = {std::min(b.min.x, local.x), std::min(b.min.y, local.y)};
    b.max = {std::max(b.max.x, local.x), std::max(b.max.y, local.y)};
  }
  // Content smaller than the view counts as filling it, around its pivot.
  Bounds view = ViewBounds();
  Vector2 pivot = content->Transform().Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = At(view.Size(), axis) - At(b.Size(), axis);
    if (excess > 0) {
      At(b.min, axis) -= excess * At(pivot, axis);
      At(b.max, axis) += excess * (1 - At(pivot, axis));
    }
  }
  return b;
}

Vector2 ScrollView::CalculateOffset(Vector2 delta) const { return OffsetFrom(ViewBounds(), ContentBounds(), delta); }

Vector2 ScrollView::OffsetFrom(const Bounds& view, const Bounds& bounds, Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  bool enabled[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    float min = At(bounds.min, axis) + At(delta, axis), max = At(bounds.max, axis) + At(delta, axis);
    if (min > At(view.min, axis))
      At(offset, axis) = At(view.min, axis) - min;
    else if (max < At(view.max, axis))
      At(offset, axis) = At(view.max, axis) - max;
  }
  return offset;
}

std::optional<Vector2> ScrollView::LocalPointer(const PointerEvent& event) const {
  auto canvas = GetComponentInParent<Canvas>(Inactive::Include);
  if (!canvas || !View()->IsRect()) return std::nullopt;
  Vector2 point = canvas->ScreenToCanvas(event.position);
  Vector3 local = View()->Transform().InverseTransformPoint({point.x, point.y, 0});
  return Vector2{local.x, local.y};
}

void ScrollView::OnInitializePotentialDrag(PointerEvent& event) {
  if (event.button == PointerButton::Left) _velocity = {};
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
  WakeCalls();
  auto local = LocalPointer(event);
  if (!local) return;
  _pointerStart = *local;
  _contentStart = content->Transform().AnchoredPosition();
  _dragging = true;
}

void ScrollView::OnDrag(PointerEvent& event) {
  if (!_dragging || event.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
  auto local = LocalPointer(event);
  if (!local) return;
  Vector2 position = _contentStart + (*local - _pointerStart);
  Vector2 offset = CalculateOffset(position - content->Transform().AnchoredPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0)
        At(position, axis) = At(position, axis) - RubberDelta(At(offset, axis), At(view.Size(), axis));
  }
  SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
  if (event.button != PointerButton::Left) return;
  _dragging = false;
  // It coasts on from the speed the drag left.
  WakeCalls();
}

void ScrollView::OnScroll(PointerEvent& event) {
  if (!IsActiveAndEnabled() || !content) return;
  LayoutRebuilder::RunPending(Stage());
  Vector2 delta = WheelDelta(event);
  // Turning the wheel away from the user moves the content down, showing what lies above.
  Vector2 position = content->Transform().AnchoredPosition() + Vector2{delta.x * WheelStep(0), delta.y * WheelStep(1)};
  if (movementType == MovementType::Clamped)
    position = position + CalculateOffset(position - content->Transform().AnchoredPosition());
  _scrolling = true;
  WakeCalls();
  SetContentAnchoredPosition(position);
}

Vector2 ScrollView::WheelDelta(const PointerEvent& event) const {
  Vector2 delta = event.scrollDelta;
  delta.y = -delta.y;
  if (vertical && !horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  return delta;
}

float ScrollView::WheelStep(int axis) const {
  if (!content) return scrollSensitivity;
  // The rows are the content's shown children; a child that is no row itself (a holder without a size, as a tree of
  // cards has) lends its own children instead.
  std::vector<float> rows;
  auto length = [axis](const SceneObject& object) {
    return object.IsRect() ? At(object.Transform().LocalRect().Size(), axis) : 0.f;
  };
  for (size_t i = 0; i < content->ChildCount(); ++i) {
    const auto& child = content->ChildAt(i);
    if (!child.ActiveInHierarchy()) continue;
    if (length(child) >= 1) {
      rows.push_back(length(child));
      continue;
    }
    for (size_t j = 0; j < child.ChildCount(); ++j) {
      const auto& grandchild = child.ChildAt(j);
      if (grandchild.ActiveInHierarchy() && length(grandchild) >= 1) rows.push_back(length(grandchild));
    }
  }
  float step = scrollSensitivity;
  if (!rows.empty()) {
    std::nth_element(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(rows.size() / 2), rows.end());
    step = 3 * rows[rows.size() / 2];
  }
  if (const float view = At(ViewRect().Size(), axis); view > 0) step = std::min(step, view / 2);
  return step;
}

void ScrollView::SetContentAnchoredPosition(Vector2 position) {
  if (!content || !content->IsRect()) return;
  Vector2 current = content->Transform().AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) content->Transform().SetAnchoredPosition(position);
}

void ScrollView::ContentShifted(Vector2 delta) {
  _contentStart = _contentStart + delta;
  if (_previousPosition) _previousPosition = *_previousPosition + delta;
}

void ScrollView::OnEnabled() {
  // Asleep at rest since it was disabled, it measures again.
  WakeCalls();
  _showing.emplace(Lifetimes::Define(Existence(), "ScrollView showing"));
  auto follow = [this](const Handle<Scrollbar>& bar, int axis) {
    if (!bar) return;
    bar->onValueChanged.AddListener(_showing->Lifetime(), [this, axis](const float& value) {
      if (_settingFromScrollbar) return;
      SetNormalized(value, axis);
    });
  };
  follow(horizontalScrollbar, 0);
  follow(verticalScrollbar, 1);
}

void ScrollView::OnDisabled() {
  if (_showing) _showing->Terminate();
  _showing.reset();
  _dragging = false;
  StopMovement();
}

void ScrollView::OnLateUpdate() {
  if (!content || !content->IsRect()) return;
  float delta = Stage().Clock().UnscaledDeltaTime();
  // The bounds are measured once while the content stays where it is, as it does at rest.
  Bounds view = ViewBounds(), bounds = ContentBounds();
  Vector2 offset = OffsetFrom(view, bounds, {});
  // Within a hair of its edge the content is at it: measured through its corners, an edge it rests at comes out a
  // rounding error away on either side, which the spring would chase in every frame. A spring that comes so near
  // ends on the edge.
  Vector2 rest;
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(At(offset, axis)) >= kAtTheEdge) continue;
    if (_springing[axis]) At(rest, axis) = At(offset, axis);
    At(offset, axis) = 0;
  }
  if (!_dragging && delta > 0 && (offset != Vector2{} || _velocity != Vector2{} || rest != Vector2{})) {
    const Vector2 start = content->Transform().AnchoredPosition();
    Vector2 position = start;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(_velocity, axis);
        float smooth = _scrolling ? elasticity * 3 : elasticity;
        At(position, axis) =
            SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, smooth, delta);
        if (std::abs(speed) < 1) speed = 0;
        At(_velocity, axis) = speed;
        _springing[axis] = true;
      } else if (_springing[axis]) {
        // The edge was reached otherwise than by the spring (the content or the view changed size, code moved the
        // content), or the spring came within a hair of it: the spring's speed served only to reach it, and the
        // content stays instead of coasting on.
        _springing[axis] = false;
        At(_velocity, axis) = 0;
        At(position, axis) += At(rest, axis);
      } else if (inertia) {
        At(_velocity, axis) *= std::pow(decelerationRate, delta);
        if (std::abs(At(_velocity, axis)) < 1) At(_velocity, axis) = 0;
        At(position, axis) += At(_velocity, axis) * delta;
      } else {
        At(_velocity, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped)
      position = position + CalculateOffset(position - content->Transform().AnchoredPosition());
    SetContentAnchoredPosition(position);
    // Moving by itself (coasting, springing back), it asks for the next frame: a loop that sleeps where a frame
    // changes nothing on the screen would otherwise stop it there.
    if (content->Transform().AnchoredPosition() != start) Stage().WakeIn(0);
    view = ViewBounds();
    bounds = ContentBounds();
  }
  Vector2 position = content->Transform().AnchoredPosition();
  if (_dragging) _springing[0] = _springing[1] = false;
  if (_dragging && inertia && delta > 0 && _previousPosition) {
    Vector2 measured = (position - *_previousPosition) * (1 / delta);
    float blend = std::min(1.0f, delta * 10);
    _velocity = _velocity + (measured - _velocity) * blend;
  }
  if (_previousView != view || _previousContent != bounds || _previousPosition != position) {
    bool first = !_previousPosition;
    _previousView = view;
    _previousContent = bounds;
    _previousPosition = position;
    Vector2 normalized = NormalizedPosition();
    UpdateScrollbars(normalized);
    if (!first) onValueChanged.Fire(normalized);
  }
  _scrolling = false;
  // At rest (no drag, speed or spring), a measure gives what this one gave while the view and the content stand
  // where they stand: it sleeps until either is placed otherwise, a drag or the wheel comes, or it is enabled again;
  // code that changes its axes, movement or content while it rests wakes it (WakeCalls). Stopping it (SetVelocity
  // to none, the only speed code sets) leaves it at rest. Put to sleep last, so that whatever this frame moves after
  // the measure has the next frame measure.
  const bool resting = !_dragging && _velocity == Vector2{} && !_springing[0] && !_springing[1];
  if (resting && content->IsChildOf(*View())) {
    SleepUntilMoved(*this, *View(), Calls::LateUpdate);
    SleepUntilMoved(*this, *content, Calls::LateUpdate);
  }
}

Vector2 ScrollView::NormalizedPosition() const {
  Bounds view = ViewBounds(), bounds = ContentBounds();
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
    if (hidden <= 0.0001f)
      At(result, axis) = At(view.min, axis) > At(bounds.min, axis) ? 1 : 0;
    else
      At(result, axis) = (At(view.min, axis) - At(bounds.min, axis)) / hidden;
  }
  return result;
}

void ScrollView::SetNormalized(float value, int axis) {
  if (!content || !content->IsRect()) return;
  LayoutRebuilder::RunPending(Stage());
  Bounds view = ViewBounds(), bounds = ContentBounds();
  float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
  float wantedMin = At(view.min, axis) - value * hidden;
  Vector2 position = content->Transform().AnchoredPosition();
  float moved = wantedMin - At(bounds.min, axis);
  if (std::abs(moved) < 0.01f) return;
  At(position, axis) += moved;
  content->Transform().SetAnchoredPosition(position);
  _velocity = {};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  SetNormalized(position.x, 0);
  SetNormalized(position.y, 1);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
void ScrollView::SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }

void ScrollView::UpdateScrollbars(Vector2 normalized) {
  Bounds view = ViewBounds(), bounds = ContentBounds();
  _settingFromScrollbar = true;
  Handle<Scrollbar> bars[2] = {horizontalScrollbar, verticalScrollbar};
  for (int axis = 0; axis < 2; ++axis) {
    if (!bars[axis]) continue;
    float size = At(bounds.Size(), axis) > 0 ? At(view.Size(), axis) / At(bounds.Size(), axis) : 1;
    bars[axis]->SetSize(std::clamp(size, 0.0f, 1.0f));
    bars[axis]->SetValue(At(normalized, axis));
  }
  _settingFromScrollbar = false;
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::ScrollView)
