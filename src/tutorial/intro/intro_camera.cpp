/*
 * Turns an eye and a focus into the view the renderer draws with. The eye lives in the object's
 * transform and the focus in a cached value, so a path can move either between frames. Camera
 * builds on View, which reads both afresh on each call.
 */
#include "tutorial/intro/intro_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/templates/component_members.h"
#include "tutorial/intro/bezier_curve.h"

namespace orbisk {

void IntroCamera::Describe(engine::Members<IntroCamera>& members) {
  members.Property("fieldOfView", &IntroCamera::fieldOfView)
      .Property("focus", &IntroCamera::focus)
      .Property("eye", &IntroCamera::eye);
}

void IntroCamera::OnCreated() {
  const auto points = ParsePoints(eye);
  if (!points.empty()) SetEye(points.front());
}

Vector3 IntroCamera::Focus() const {
  // The text is parsed on the first read only. A SetFocus before that wins over it, and later
  // changes to the text have no effect.
  if (!_focus) {
    const auto points = ParsePoints(focus);
    _focus = points.empty() ? Vector3{} : points.front();
  }
  return *_focus;
}

void IntroCamera::SetFocus(Vector3 value) { _focus = value; }
Vector3 IntroCamera::Eye() const { return Transform().WorldPosition(); }
void IntroCamera::SetEye(Vector3 eye) { Transform().SetWorldPosition(eye); }

std::optional<engine::OrbitView> IntroCamera::View() const {
  const Vector3 target = Focus();
  const Vector3 back = Eye() - target;
  const float distance = std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z);
  // Guards the division below; the negated test also turns away NaN.
  if (!(distance > 1e-4f) || !std::isfinite(distance)) return std::nullopt;
  constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
  engine::OrbitView view;
  view.target = target;
  view.distance = distance;
  // Rounding could push the ratio just past 1, where asin gives NaN. With back at (0, 10, 10) the
  // pitch is 45 and the yaw 0.
  view.pitch = std::asin(std::clamp(back.y / distance, -1.0f, 1.0f)) * kDegrees;
  view.yaw = std::atan2(back.x, back.z) * kDegrees;
  view.fieldOfView = fieldOfView;
  view.farPlane = 2000;
  return view;
}

std::optional<engine::Camera> IntroCamera::Camera(Vector2 viewport) const {
  if (!(viewport.x > 0 && viewport.y > 0)) return std::nullopt;
  auto view = View();
  if (!view) return std::nullopt;
  return engine::Camera::Orbit(*view, viewport);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::IntroCamera)
