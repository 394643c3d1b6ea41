#include "city/life/city_unit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/scene/vector_math.h"

namespace orbisk {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

float Repeat(float value, float length) { return value - std::floor(value / length) * length; }

// The shortest signed turn from one angle to another, in degrees.
float DeltaAngle(float from, float to) {
  float delta = Repeat(to - from, 360);
  return delta > 180 ? delta - 360 : delta;
}

// Critically damped smoothing toward a target angle, the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
  target = current + DeltaAngle(current, target);
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  float goal = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float result = goal + (change + temp) * exp;
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = (result - target) / std::max(dt, 1e-6f);
  }
  return result;
}

}  // namespace

CityUnit::CityUnit() : random(std::make_shared<Random>(11)) {}

void CityUnit::OnCreated() {
  engine::Quaternion q = Transform().LocalRotation();
  _startRotation = Repeat(2 * std::atan2(q.y, q.w) * kDegrees, 360);
  _rotation = _targetRotation = _startRotation;
}

Vector3 CityUnit::GetTargetPoint() {
  if (_points.empty()) return {};
  engine::Handle<engine::SceneObject> point;
  for (int pick = 0; pick < kPicks; ++pick) {
    point = _points[static_cast<size_t>(random->Next(static_cast<int>(_points.size())))];
    if (!(point == _lastPoint)) break;
  }
  _lastPoint = point;
  return point ? point->Transform().LocalPosition() : Vector3{};
}

float CityUnit::FacingOf(Vector3 d) {
  if (d.x > 0) return std::abs(d.y) < 0.1f ? 45.0f : d.y > 0 ? 0.0f : 90.0f;
  return std::abs(d.y) < 0.1f ? 225.0f : d.y > 0 ? 270.0f : 180.0f;
}

void CityUnit::SetDirection(Vector3 direction) { TurnTo(FacingOf(direction)); }

void CityUnit::SetDefaultDirection() { TurnTo(_startRotation); }

// A walk sets its facing in every frame: only a new one wakes the turn (asleep, the unit faces its target already).
void CityUnit::TurnTo(float rotation) {
  if (rotation == _targetRotation) return;
  _targetRotation = rotation;
  WakeCalls();
}

void CityUnit::OnUpdate() {
  _rotation =
      SmoothDampAngle(_rotation, _targetRotation, _velocity, _smoothTime, _maxSmoothTime, Stage().Clock().DeltaTime());
  Transform().SetLocalRotation(engine::Quaternion::Euler({0, _rotation, 0}));
  // Turned all the way and at rest, the smoothing would give the same angle in every frame: a new facing wakes it.
  if (_velocity == 0 && DeltaAngle(_rotation, _targetRotation) == 0) SleepCalls(Calls::Update);
}

}  // namespace orbisk
