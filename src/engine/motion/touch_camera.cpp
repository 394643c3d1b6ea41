/*
 * Turns pointers and the wheel into changes of an orbit view's target and zoom, and reports them
 * once a frame. A drag or pinch remembers the plane point first under the fingers and moves the
 * target to keep that point there. Input changes the view at once, while OnUpdate advances glides
 * and timed moves, measures the drag's speed and fires the moved, zoomed and stopped events by
 * comparing with the frame before. Zoom changes go through ApplyZoom for the limits, and target
 * changes end in Clamp for the bounds.
 */
#include "engine/motion/touch_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/errors.h"
#include "engine/motion/interpolate.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {
namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// From the target back towards the eye, as the orbiting camera places it.
Vector3 Back(const OrbitView& view) {
  constexpr float kRadians = std::numbers::pi_v<float> / 180;
  float yaw = view.yaw * kRadians, pitch = view.pitch * kRadians;
  // A unit vector: yaw 0 and pitch 0 give (0, 0, 1), and pitch 90 points straight up.
  return {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

}  // namespace

TouchCamera::TouchCamera() : _events(Lifetimes::Define(Lifetime::Eternal(), "TouchCamera")) {}

TouchCamera::~TouchCamera() { _events.Terminate(); }

// ---- The view.

void TouchCamera::SetView(const OrbitView& view) {
  _view = view;
  // Setting the zoom to itself brings a distance or height from the new view within the limits.
  ApplyZoom(Zoom());
  Clamp();
}

engine::Camera TouchCamera::Camera() const { return engine::Camera::Orbit(_view, _viewport); }

void TouchCamera::SetViewport(Vector2 viewport) {
  // Written as a negated test so that NaN is refused too.
  if (!(viewport.x > 0 && viewport.y > 0)) throw ArgumentError("A viewport needs a positive size", "viewport");
  _viewport = viewport;
  _viewportSet = true;
}

void TouchCamera::SetPlane(PanPlane plane, float offset) {
  _plane = plane;
  _planeOffset = offset;
}

void TouchCamera::SetTarget(Vector3 target) {
  if (!Finite(target)) return;
  _view.target = target;
  Clamp();
}

Vector3 TouchCamera::Position() const { return _view.target + Back(_view) * _view.distance; }

// Keeps the angles and the distance and moves the target instead; bounds may hold the target back,
// and then the eye does not reach the point asked for.
void TouchCamera::SetPosition(Vector3 eye) { SetTarget(eye - Back(_view) * _view.distance); }

// Larger means farther out in both projections. An orthographic view 10 units high has zoom 5,
// which ApplyZoom doubles back to 10.
float TouchCamera::Zoom() const { return _view.fieldOfView ? _view.distance : _view.orthoHeight / 2; }

void TouchCamera::SetZoom(float zoom) {
  ApplyZoom(zoom);
  Clamp();
}

void TouchCamera::SetZoomLimits(float min, float max) {
  if (!(min > 0 && min <= max)) throw ArgumentError("Zoom limits need 0 < min <= max", "min");
  _minZoom = min;
  _maxZoom = max;
  SetZoom(Zoom());
}

void TouchCamera::SetBounds(const Rect& bounds) {
  _bounds = bounds;
  Clamp();
}

void TouchCamera::ClearBounds() { _bounds.reset(); }

void TouchCamera::ApplyZoom(float zoom) {
  if (!std::isfinite(zoom)) zoom = Zoom();
  zoom = std::clamp(zoom, _minZoom, _maxZoom);
  if (_view.fieldOfView)
    _view.distance = zoom;
  else
    _view.orthoHeight = zoom * 2;
}

void TouchCamera::Clamp() {
  if (!_bounds) return;
  Vector3& t = _view.target;
  // The bounds are a flat rectangle: its y range limits z on the ground plane and y on the other.
  float& second = _plane == PanPlane::Ground ? t.z : t.y;
  // std::clamp needs its low end no greater than its high end, so a rectangle of negative size
  // shrinks to its lower edge.
  t.x = std::clamp(t.x, _bounds->x, std::max(_bounds->x, _bounds->Right()));
  second = std::clamp(second, _bounds->y, std::max(_bounds->y, _bounds->Top()));
}

std::optional<Vector3> TouchCamera::PlanePoint(Vector2 screen) const {
  Ray ray = Camera().ScreenRay(screen);
  if (_plane == PanPlane::Ground) return engine::Camera::HitGround(ray, _planeOffset);
  if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
  // Solves origin.z + distance * direction.z = offset. From z 10 with direction.z -0.5 to a plane
  // at 0, the distance is 20; a negative one means the plane lies behind the ray.
  float distance = (_planeOffset - ray.origin.z) / ray.direction.z;
  if (distance < 0) return std::nullopt;
  return ray.At(distance);
}

void TouchCamera::KeepUnder(Vector3 anchor, Vector2 screen) {
  // Moving the eye and target together along the plane moves every plane point seen by the same offset.
  if (auto hit = PlanePoint(screen)) SetTarget(_view.target + (anchor - *hit));
}

// ---- Input.

void TouchCamera::SetInputEnabled(bool enabled) {
  _inputEnabled = enabled;
  if (!enabled) CancelGesture();
}

// Asked again on moves, taps, the wheel and each update, so a gate that closes midway ends the
// gesture. No gate counts as open.
bool TouchCamera::Accepting() const { return _inputEnabled && IsActiveAndEnabled() && (!_gate || _gate()); }

// Unscaled, so that tap timing does not follow the game's time scale.
double TouchCamera::Now() const { return Stage().Clock().UnscaledTime(); }

// The result points into the vector, so adding or erasing a pointer makes it stale.
TouchCamera::Pointer* TouchCamera::Find(int id) {
  auto it = std::find_if(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
  return it == _pointers.end() ? nullptr : &*it;
}

void TouchCamera::PointerDown(int id, Vector2 screen) {
  // A refused press is not recorded, so the later moves and release of that id do nothing. The
  // interface is asked only here, so a drag begun on the world may pass over it.
  if (!Finite(screen) || Find(id) || !Accepting() || (_overUi && _overUi->IsOverUi(screen))) return;
  _move.reset();
  _glide.reset();
  _pointers.push_back({id, screen, screen, Now()});
  if (_pointers.size() == 1) {
    // Cleared only by a gesture's first finger: after a pinch, lifting the last finger must not
    // count as a tap.
    _gestureSpoiled = false;
    _dragging = false;
    _anchor.reset();
  } else if (_pointers.size() == 2) {
    BeginPinch();
  }
}

void TouchCamera::PointerMove(int id, Vector2 screen) {
  Pointer* pointer = Find(id);
  if (!pointer || !Finite(screen)) return;
  if (!Accepting()) {
    CancelGesture();
    return;
  }
  pointer->at = screen;
  if (_pinching) {
    Vector2 a = _pointers[0].at, b = _pointers[1].at;
    float distance = Length(a - b);
    // Reckoned from the pinch's start, not the last move, so errors do not add up. Fingers
    // spreading from 100 to 200 pixels halve the zoom. It comes before KeepUnder, whose plane
    // point depends on the zoom.
    if (distance > 0 && _pinchDistance > 0) ApplyZoom(_pinchZoom * _pinchDistance / distance);
    if (_anchor) KeepUnder(*_anchor, (a + b) * 0.5f);
    return;
  }
  if (_pointers.size() != 1) return;
  if (!_dragging && Length(screen - pointer->down) > _settings.dragThreshold) {
    // From the point first under the finger, so that the threshold's travel is caught up at once.
    BeginDrag(pointer->down);
  }
  if (_dragging && _anchor) KeepUnder(*_anchor, screen);
}

void TouchCamera::PointerUp(int id, Vector2 screen) {
  Pointer* pointer = Find(id);
  if (!pointer) return;
  if (!Finite(screen)) screen = pointer->at;
  pointer->at = screen;
  // Settled before the erase, which removes the pointer it reads.
  bool tap = !_dragging && !_pinching && !_gestureSpoiled && _pointers.size() == 1 &&
             Now() - pointer->downTime <= _settings.tapSeconds &&
             Length(screen - pointer->down) <= _settings.dragThreshold;
  std::erase_if(_pointers, [id](const Pointer& p) { return p.id == id; });
  if (_pinching && _pointers.size() < 2) {
    _pinching = false;
    // The finger left goes on as a drag anchored where it is now, so the view does not jump.
    if (_pointers.size() == 1) BeginDrag(_pointers.front().at);
  } else if (_pointers.empty()) {
    if (_dragging && Length(_velocity) > _settings.stopSpeed) _glide = _velocity;
    _dragging = false;
    _anchor.reset();
  }
  // Comes last, so that handlers run with the gesture already closed and may start a move.
  if (tap && Accepting()) Tap(screen);
}

void TouchCamera::Wheel(Vector2 screen, float delta) {
  if (!Finite(screen) || !std::isfinite(delta) || !Accepting() || (_overUi && _overUi->IsOverUi(screen))) return;
  _move.reset();
  // Taken before the zoom changes, so the same world point can be put back under the cursor. With
  // a wheelStep of 0.1, a delta of 1 takes zoom 11 to 10, and a delta of -1 takes it back.
  auto anchor = PlanePoint(screen);
  ApplyZoom(Zoom() / std::pow(1 + _settings.wheelStep, delta));
  if (anchor)
    KeepUnder(*anchor, screen);
  else
    Clamp();
}

void TouchCamera::BeginDrag(Vector2 from) {
  // Empty when the ray misses the plane; the drag then runs without moving the view.
  _anchor = PlanePoint(from);
  _dragging = true;
  _velocity = {};
}

void TouchCamera::BeginPinch() {
  _dragging = false;
  _pinching = true;
  _gestureSpoiled = true;
  _velocity = {};
  Vector2 a = _pointers[0].at, b = _pointers[1].at;
  _pinchDistance = Length(a - b);
  _pinchZoom = Zoom();
  _anchor = PlanePoint((a + b) * 0.5f);
}

void TouchCamera::CancelGesture() {
  // Fingers still down are forgotten too: they do nothing more until they are pressed again.
  _pointers.clear();
  _dragging = _pinching = false;
  _anchor.reset();
  _glide.reset();
}

void TouchCamera::Tap(Vector2 screen) {
  double now = Now();
  _tapped.Fire(screen);
  if (_lastTap && now - _lastTap->second <= _settings.doubleTapSeconds &&
      Length(screen - _lastTap->first) <= _settings.doubleTapDistance) {
    // Forgetting the pair makes a third quick tap the first of a new one. Both taps of a pair also
    // fire as single taps.
    _lastTap.reset();
    _doubleTapped.Fire(screen);
  } else {
    _lastTap = std::pair{screen, now};
  }
}

// ---- Moves.

void TouchCamera::MoveTo(Vector3 point, float seconds, Ease ease, std::optional<float> zoom) {
  // Also takes NaN, which would otherwise never finish the move.
  if (!(seconds > 0)) {
    MoveToImmediately(point, zoom);
    return;
  }
  _glide.reset();
  // Limited here so that the easing runs to a zoom that can be reached, not stopping short against
  // a limit midway.
  float toZoom = std::clamp(zoom.value_or(Zoom()), _minZoom, _maxZoom);
  _move = Move{_view.target, point, Zoom(), toZoom, seconds, 0, ease};
}

void TouchCamera::MoveToImmediately(Vector3 point, std::optional<float> zoom) {
  _move.reset();
  _glide.reset();
  if (zoom) ApplyZoom(*zoom);
  SetTarget(point);
}

// ---- The frame.

void TouchCamera::OnCreated() {
  if (!_viewportSet) {
    const DeviceInfo& device = Stage().Device();
    if (device.screenWidth > 0 && device.screenHeight > 0)
      _viewport = {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
    Stage().SubscribeScreenResized(Existence(), [this](int width, int height) {
      // Tested again because SetViewport may be called after the subscription, and its size then
      // wins over the screen's.
      if (!_viewportSet && width > 0 && height > 0) _viewport = {static_cast<float>(width), static_cast<float>(height)};
    });
  }
  // The starting view becomes the baseline, so the first update does not report it as a change.
  _frameTarget = _lastTarget = _view.target;
  _frameZoom = Zoom();
}

void TouchCamera::OnUpdate() {
  float dt = Stage().Clock().UnscaledDeltaTime();
  if (!Accepting() && (!_pointers.empty() || _glide)) CancelGesture();
  // Averages the old speed with this frame's. From rest, 1 unit per 0.1 second frame gives 5, then
  // 7.5, nearing 10; a finger held still halves it each frame, so a pause before release weakens
  // the glide.
  if (_dragging && dt > 0) _velocity = _velocity * 0.5f + (_view.target - _lastTarget) * (0.5f / dt);
  if (_glide && dt > 0) {
    Vector3 before = _view.target + *_glide * dt;
    SetTarget(before);
    // A bound stops the glide along the axis it holds.
    if (_view.target.x != before.x) _glide->x = 0;
    if (_view.target.y != before.y) _glide->y = 0;
    if (_view.target.z != before.z) _glide->z = 0;
    *_glide = *_glide * std::exp(-_settings.inertiaDamping * dt);
    if (Length(*_glide) < _settings.stopSpeed) _glide.reset();
  }
  if (_move) {
    _move->elapsed += dt;
    float ratio = std::min(1.f, _move->elapsed / _move->seconds);
    float eased = Evaluate(_move->ease, ratio);
    ApplyZoom(Interpolate(_move->fromZoom, _move->toZoom, eased));
    SetTarget(Interpolate(_move->from, _move->to, eased));
    if (ratio >= 1) _move.reset();
  }
  // Kept after the glide and the move, so the next frame's drag speed counts only travel since
  // this point.
  _lastTarget = _view.target;

  bool moved = !(_view.target == _frameTarget), zoomed = std::abs(Zoom() - _frameZoom) > 1e-6f;
  // Stored before the events fire, so a change made by a handler is reported in the next frame.
  _frameTarget = _view.target;
  _frameZoom = Zoom();
  if (moved) _moved.Fire();
  if (zoomed) _zoomed.Fire();
  if (moved || zoomed) {
    _changedLastFrame = true;
  } else if (_changedLastFrame && !_dragging && !_pinching && !_glide && !_move) {
    // Stopped fires once, in the first frame without change, and not while a finger still drags or
    // pinches, even if it rests.
    _changedLastFrame = false;
    _stopped.Fire();
  }
}

void TouchCamera::OnDisabled() {
  // Neither the gesture nor the timed move resumes when the component is enabled again.
  CancelGesture();
  _move.reset();
}

void TouchCamera::OnDestroyed() { _events.Terminate(); }

// ---- Events.

void TouchCamera::SubscribeMoved(const Lifetime& owner, std::function<void()> handler) {
  _moved.Subscribe(owner, std::move(handler));
}
void TouchCamera::SubscribeZoomed(const Lifetime& owner, std::function<void()> handler) {
  _zoomed.Subscribe(owner, std::move(handler));
}
void TouchCamera::SubscribeStopped(const Lifetime& owner, std::function<void()> handler) {
  _stopped.Subscribe(owner, std::move(handler));
}
void TouchCamera::SubscribeTapped(const Lifetime& owner, std::function<void(const Vector2&)> handler) {
  _tapped.Subscribe(owner, std::move(handler));
}
void TouchCamera::SubscribeDoubleTapped(const Lifetime& owner, std::function<void(const Vector2&)> handler) {
  _doubleTapped.Subscribe(owner, std::move(handler));
}

}  // namespace orbisk::engine
