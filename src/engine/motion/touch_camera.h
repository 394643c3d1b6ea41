// TouchCamera: drives the renderer's orbiting camera from pointers, for the city and the map.
//
// It looks at a target point on a plane (the ground, y = height, or an upright plane z = depth for a flat picture)
// and keeps it inside bounds given in that plane's two axes (x and z on the ground, x and y upright). One pointer
// drags: once it has moved past the drag threshold, the plane point first under it stays under it, in perspective
// too, and on release the camera glides on and slows down. Two pointers pinch: the zoom follows the ratio of their
// distances and the point under their middle stays there. The wheel zooms around the pointer. A short press that did
// not drag is a tap; a second tap near the first and soon after is also a double tap.
//
// Zoom is half the visible height for an orthographic view (its "size") and the eye's distance in perspective; it
// stays within the limits. Input is taken only while the camera is unlocked, its update gate (asked at each pointer
// event and each frame) is open, and the pointer is not over the interface; a gate that closes ends the gesture and
// the glide. Code-driven moves (MoveTo) run regardless, and a new touch ends them.
//
// Moved and Zoomed fire once a frame in which the view changed; Stopped fires in the first frame without change after
// one with, unless a gesture is still in progress. Time is the stage's real time. Points that are not finite are
// ignored (a release at one counts where the pointer last was).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/lifetime.h"
#include "core/rect.h"
#include "core/signal.h"
#include "engine/motion/ease.h"
#include "engine/motion/pointer_input.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace orbisk::engine {

enum class PanPlane { Ground, Upright };
ORBISK_ENUM_NAMES(PanPlane, Ground, Upright)

struct TouchCameraSettings {
  float dragThreshold = 12;       // pixels a pointer moves before it drags
  float tapSeconds = 0.35f;       // longest press that is a tap
  float doubleTapSeconds = 0.3f;  // longest wait from one tap to the next of a double tap
  float doubleTapDistance = 40;   // pixels between the two taps
  float inertiaDamping = 4;       // the glide's speed falls by e every 1 / damping seconds
  float stopSpeed = 0.05f;        // world units a second under which the glide stops
  float wheelStep = 0.1f;         // zoom divided by 1 + step per wheel unit
};

class TouchCamera : public Component, public IPointerSink {
 public:
  TouchCamera();
  ~TouchCamera() override;

  // ---- The view.
  // Yaw, pitch and field of view are the caller's; the target is clamped and the zoom limited as they are applied.
  void SetView(const OrbitView& view);
  const OrbitView& View() const { return _view; }
  engine::Camera Camera() const;
  // Pixels; the stage's screen size until set, following its changes.
  void SetViewport(Vector2 viewport);
  Vector2 Viewport() const { return _viewport; }
  void SetPlane(PanPlane plane, float offset = 0);

  Vector3 Target() const { return _view.target; }
  void SetTarget(Vector3 target);
  // The eye: the target seen from the view's angle and distance.
  Vector3 Position() const;
  void SetPosition(Vector3 eye);

  float Zoom() const;
  void SetZoom(float zoom);
  float MinZoom() const { return _minZoom; }
  float MaxZoom() const { return _maxZoom; }
  // ArgumentError when min is above max; the zoom is limited again.
  void SetZoomLimits(float min, float max);
  // In the plane's axes; the target is clamped at once.
  void SetBounds(const Rect& bounds);
  void ClearBounds();
  std::optional<Rect> Bounds() const { return _bounds; }

  // ---- Input.
  void SetSettings(const TouchCameraSettings& settings) { _settings = settings; }
  const TouchCameraSettings& Settings() const { return _settings; }
  void SetInputEnabled(bool enabled);
  bool InputEnabled() const { return _inputEnabled; }
  void SetUpdateGate(std::function<bool()> gate) { _gate = std::move(gate); }
  void SetPointerOverUi(std::shared_ptr<const IPointerOverUi> overUi) { _overUi = std::move(overUi); }
  bool IsDragging() const { return _dragging; }
  bool IsPinching() const { return _pinching; }
  bool IsGliding() const { return _glide.has_value(); }
  bool IsMovingTo() const { return _move.has_value(); }
  // Ends the glide; the camera stays where it is.
  void StopScrolling() { _glide.reset(); }
  // The plane point under a screen point, if the ray meets the plane in front of the eye.
  std::optional<Vector3> PlanePoint(Vector2 screen) const;

  void PointerDown(int id, Vector2 screen) override;
  void PointerMove(int id, Vector2 screen) override;
  void PointerUp(int id, Vector2 screen) override;
  void Wheel(Vector2 screen, float delta) override;

  // ---- Code-driven moves: put `point` (a plane point) at the centre, easing over `seconds` (at once for 0 or less),
  // with a new zoom when given.
  void MoveTo(Vector3 point, float seconds, Ease ease = Ease::InOutQuad, std::optional<float> zoom = std::nullopt);
  void MoveToImmediately(Vector3 point, std::optional<float> zoom = std::nullopt);

  // ---- Events, each on the subscriber's lifetime.
  void SubscribeMoved(const Lifetime& owner, std::function<void()> handler);
  void SubscribeZoomed(const Lifetime& owner, std::function<void()> handler);
  void SubscribeStopped(const Lifetime& owner, std::function<void()> handler);
  // The screen point of a tap; a double tap fires after the second tap's own Tapped.
  void SubscribeTapped(const Lifetime& owner, std::function<void(const Vector2&)> handler);
  void SubscribeDoubleTapped(const Lifetime& owner, std::function<void(const Vector2&)> handler);

 protected:
  void OnCreated() override;
  void OnUpdate() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  struct Pointer {
    int id;
    Vector2 down, at;
    double downTime;
  };
  struct Move {
    Vector3 from, to;
    float fromZoom, toZoom, seconds, elapsed = 0;
    Ease ease;
  };

  bool Accepting() const;
  double Now() const;
  Pointer* Find(int id);
  void ApplyZoom(float zoom);
  void Clamp();
  // Shifts the target so that the plane point `anchor` is again under `screen`.
  void KeepUnder(Vector3 anchor, Vector2 screen);
  void BeginDrag(Vector2 from);
  void BeginPinch();
  void CancelGesture();
  void Tap(Vector2 screen);

  LifetimeDefinition _events;
  Signal<> _moved{_events.Lifetime()}, _zoomed{_events.Lifetime()}, _stopped{_events.Lifetime()};
  Signal<Vector2> _tapped{_events.Lifetime()}, _doubleTapped{_events.Lifetime()};

  OrbitView _view;
  Vector2 _viewport{1, 1};
  bool _viewportSet = false;
  PanPlane _plane = PanPlane::Ground;
  float _planeOffset = 0;
  float _minZoom = 0.01f, _maxZoom = 1e6f;
  std::optional<Rect> _bounds;
  TouchCameraSettings _settings;
  bool _inputEnabled = true;
  std::function<bool()> _gate;
  std::shared_ptr<const IPointerOverUi> _overUi;

  std::vector<Pointer> _pointers;
  bool _dragging = false, _pinching = false, _gestureSpoiled = false;
  std::optional<Vector3> _anchor;
  float _pinchDistance = 0, _pinchZoom = 0;
  Vector3 _velocity{}, _lastTarget{};
  std::optional<Vector3> _glide;
  std::optional<Move> _move;
  std::optional<std::pair<Vector2, double>> _lastTap;
  Vector3 _frameTarget{};
  float _frameZoom = 0;
  bool _changedLastFrame = false;
};

}  // namespace orbisk::engine
