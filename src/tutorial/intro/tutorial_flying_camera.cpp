/*
 * Carries an object along a curve while keeping it turned to a target. Each update adds the
 * frame's time, places the object and only then turns it, so the direction is taken from the new
 * position. Once the time passes kFlightSeconds, updates do nothing.
 */
#include "tutorial/intro/tutorial_flying_camera.h"

#include <cmath>
#include <numbers>

#include "core/frame_clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "tutorial/intro/bezier_curve.h"

namespace orbisk {

void TutorialFlyingCamera::Describe(engine::Members<TutorialFlyingCamera>& members) {
  members.Field("_flyingWay", &TutorialFlyingCamera::_flyingWay)
      .Field("_target", &TutorialFlyingCamera::_target)
      .Property("_flyingTime", &TutorialFlyingCamera::_flyingTime);
}

void TutorialFlyingCamera::OnUpdate() {
  if (!Flying()) return;
  _time += Stage().Clock().DeltaTime();
  // A flying time of zero or less is over at once: the flight waits at the curve's end.
  const float t = _flyingTime > 0 ? _time / _flyingTime : 1.0f;
  // The fraction is passed on unclamped: with a flying time of 5, it is 1.6 after 8 seconds.
  if (_flyingWay) Transform().SetWorldPosition(_flyingWay->PointAt(t));
  LookAtTarget();
}

void TutorialFlyingCamera::LookAtTarget() {
  if (!_target) return;
  const Vector3 to = _target->Transform().WorldPosition() - Transform().WorldPosition();
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  // With object and target at the same point there is no direction, so the last rotation stays.
  if (!(flat > 1e-5f) && !(std::abs(to.y) > 1e-5f)) return;
  constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
  const float yaw = std::atan2(to.x, to.z) * kDegrees;
  const float pitch = std::atan2(to.y, flat) * kDegrees;
  // A target above needs a negative pitch: an offset of (0, 10, 10) gives Euler angles (-45, 0,
  // 0).
  Transform().SetLocalRotation(engine::Quaternion::Euler({-pitch, yaw, 0}));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialFlyingCamera)
