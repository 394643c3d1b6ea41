// ScrollView: a content rectangle moved inside a viewport by dragging and the wheel, with inertia after a drag and
// an elastic (or clamped) edge. Its normalized position (0..1 on each axis, 0 at the content's left and bottom
// edge) can be read and set; its change event fires whenever the content moved, by the player or by code. Scroll
// bars, when given, follow it and move it.
//
// A list that manages its own content derives from it and calls the drag and wheel handlers below on its way.
#pragma once

#include <optional>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "engine/input/event_handlers.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace orbisk::engine::ui {

class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };
ORBISK_ENUM_NAMES(MovementType, Unrestricted, Elastic, Clamped)

class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  static void Describe(Members<ScrollView>& members);

  Handle<SceneObject> content;
  // The visible area; its own rectangle when not set.
  Handle<SceneObject> viewport;
  Handle<Scrollbar> horizontalScrollbar, verticalScrollbar;
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the content takes to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  // The share of velocity left after one second.
  float decelerationRate = 0.135f;
  // Units a wheel notch moves when the content has no rows to measure it by (see WheelStep).
  float scrollSensitivity = 30;
  UiEvent<Vector2> onValueChanged;

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  Vector2 Velocity() const { return _velocity; }
  void SetVelocity(Vector2 velocity) {
    _velocity = velocity;
    _springing[0] = _springing[1] = false;
  }
  void StopMovement() { SetVelocity({}); }
  bool IsDragging() const { return _dragging; }
  // The visible area in its own space.
  Rect ViewRect() const;

  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateUpdate() override;

  // Moves the content to an anchored position.
  virtual void SetContentAnchoredPosition(Vector2 position);
  // Tells the view that code moved the content by `delta` while keeping what shows in place (a list that moves its
  // rows the other way): a drag goes on from the moved spot and the move counts as no velocity.
  void ContentShifted(Vector2 delta);
  // A wheel event's movement in notches, y up, folded onto the one axis a view scrolls along.
  Vector2 WheelDelta(const PointerEvent& event) const;
  // The units a notch moves along an axis: about three of the content's rows (the median length of its shown
  // children), at most half of what the view shows; the sensitivity where the content has no rows.
  float WheelStep(int axis) const;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 Size() const { return max - min; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
  };
  SceneObject* View() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content, moved by `delta`, would be from filling the view (0 where it does).
  Vector2 CalculateOffset(Vector2 delta) const;
  Vector2 OffsetFrom(const Bounds& view, const Bounds& bounds, Vector2 delta) const;
  std::optional<Vector2> LocalPointer(const PointerEvent& event) const;
  void UpdateScrollbars(Vector2 normalized);
  void SetNormalized(float value, int axis);

  Vector2 _velocity;
  // The axes on which the content springs back to an edge, where the velocity is the spring's.
  bool _springing[2] = {false, false};
  bool _dragging = false, _scrolling = false;
  Vector2 _pointerStart, _contentStart;
  std::optional<Bounds> _previousView, _previousContent;
  std::optional<Vector2> _previousPosition;
  std::optional<LifetimeDefinition> _showing;
  bool _settingFromScrollbar = false;
};

}  // namespace orbisk::engine::ui
