/*
 * Moves and turns march and monster figures frame by frame. The start and stop methods only choose
 * an animator trigger, a target rotation and, for monsters, a state; Step then carries these out
 * over the following frames. A monster's Step first walks, waits or arrives, then calls the base
 * Step, which turns the root and retries a trigger the animator was not ready for. Time comes from
 * the stage's clock, so a detached figure stands still.
 */
#include "map/controllers/map_view_march_animation_component.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/motion/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "gamedata/geometry/map_converter.h"

namespace orbisk {

namespace {

// Not owned: whoever sets it must keep it alive until it is replaced or set to null, which brings
// back the built-in generator.
IRandom* g_random = nullptr;

float Dot(engine::Quaternion a, engine::Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// At most `maxDegrees` of the way from `from` to `to`, along the shorter arc.
engine::Quaternion RotateTowards(engine::Quaternion from, engine::Quaternion to, float maxDegrees) {
  float dot = Dot(from, to);
  // A quaternion and its negative are the same rotation; flipping the sign picks the shorter arc.
  if (dot < 0) {
    to = {-to.x, -to.y, -to.z, -to.w};
    dot = -dot;
  }
  // The dot product is the cosine of half the angle, hence the doubling. The min keeps a rounding
  // excess over 1 from making acos return NaN.
  const float angle = 2.0f * std::acos(std::min(1.0f, dot)) * 180.0f / std::numbers::pi_v<float>;
  // Returning here for tiny angles also keeps the division by sin(theta) below away from zero.
  if (angle <= maxDegrees || angle <= 1e-4f) return to;
  // The share of the arc to cover: 6 of 90 degrees gives about 0.067.
  const float t = maxDegrees / angle;
  const float theta = std::acos(std::min(1.0f, dot));
  const float s = std::sin(theta);
  const float a = std::sin((1 - t) * theta) / s, b = std::sin(t * theta) / s;
  return {from.x * a + to.x * b, from.y * a + to.y * b, from.z * a + to.z * b, from.w * a + to.w * b};
}

std::string AxisText(Axis3 axis) {
  switch (axis) {
    case Axis3::X: return "X";
    case Axis3::Y: return "Y";
    case Axis3::Z: return "Z";
  }
  // A value outside the three axes is written as its number, which AxisOf reads back; text that is
  // neither an axis letter nor a number becomes 0.
  return std::to_string(static_cast<int>(axis));
}

Axis3 AxisOf(const std::string& text) {
  if (text == "X") return Axis3::X;
  if (text == "Y") return Axis3::Y;
  if (text == "Z") return Axis3::Z;
  return static_cast<Axis3>(std::atoi(text.c_str()));
}

}  // namespace

IRandom& MapViewMarchAnimationComponent::SharedRandom() {
  static Random seeded;
  return g_random ? *g_random : seeded;
}

void MapViewMarchAnimationComponent::SetSharedRandom(IRandom* random) { g_random = random; }

void MapViewMarchAnimationComponent::Describe(engine::Members<MapViewMarchAnimationComponent>& members) {
  using T = MapViewMarchAnimationComponent;
  members.Property("idleTrigger", &T::IdleTrigger)
      .Property("attackTrigger", &T::AttackTrigger)
      .Property("deathTrigger", &T::DeathTrigger)
      .Property("walkTrigger", &T::WalkTrigger)
      .Property("rotationSpeed", &T::RotationSpeed)
      .Property(
          "axis", [](const T& t) { return AxisText(t.Axis); }, [](T& t, const std::string& v) { t.Axis = AxisOf(v); });
}

// A setting added to the class must be added to this list by hand, or copies will fall back to its
// default.
MapViewMarchAnimationComponent::MapViewMarchAnimationComponent(const MapViewMarchAnimationComponent& other)
    : engine::Component(other),
      RootTransform(other.RootTransform),
      Animator(other.Animator),
      IdleTrigger(other.IdleTrigger),
      AttackTrigger(other.AttackTrigger),
      DeathTrigger(other.DeathTrigger),
      WalkTrigger(other.WalkTrigger),
      DefaultRotation(other.DefaultRotation),
      Axis(other.Axis),
      RotationSpeed(other.RotationSpeed) {}

void MapViewMarchAnimationComponent::OnCreated() {
  if (!Animator) Animator = GetComponentInChildren<engine::Animator>(engine::Inactive::Include);
  // Starting from the present rotation keeps a new figure from turning until something asks it to.
  _targetRotation = Root().Transform().LocalRotation();
}

float MapViewMarchAnimationComponent::DeltaTime() const {
  return IsAttached() ? static_cast<float>(Stage().Clock().DeltaTime()) : 0.0f;
}

void MapViewMarchAnimationComponent::SetTrigger(const std::string& trigger) {
  if (!Animator) return;
  // Kept before the readiness check, so that of several triggers asked for early the last one
  // wins.
  _targetTrigger = trigger;
  if (Animator->IsInitialized()) {
    _needInitialize = false;
    // Clears all four first, so that an earlier trigger cannot stay pending beside the new one.
    for (const auto* name : {&IdleTrigger, &AttackTrigger, &DeathTrigger, &WalkTrigger}) {
      if (!name->empty()) Animator->ResetTrigger(*name);
    }
    if (!trigger.empty()) Animator->SetTrigger(trigger);
  } else {
    _needInitialize = true;
  }
}

void MapViewMarchAnimationComponent::StartIdle() { SetTrigger(IdleTrigger); }
void MapViewMarchAnimationComponent::StartWalk() { SetTrigger(WalkTrigger); }
void MapViewMarchAnimationComponent::StartDeath() { SetTrigger(DeathTrigger); }

void MapViewMarchAnimationComponent::StartFight(Vector3 from, Vector3 to) {
  SetTrigger(AttackTrigger);
  Rotate(from, to);
}

void MapViewMarchAnimationComponent::StopFight() { StopFightInternal(true); }

void MapViewMarchAnimationComponent::StopFightInternal(bool) {
  if (!Animator) return;
  SetTrigger(IdleTrigger);
  _targetRotation = engine::Quaternion::Euler(DefaultRotation);
}

void MapViewMarchAnimationComponent::Rotate(Vector3 from, Vector3 to) {
  // Only x and z count. Heading towards -z gives 0 degrees, towards +x -90 and towards +z -180;
  // equal points give -90, as atan2(0, 0) is 0.
  const auto a = static_cast<float>(-(std::atan2(to.z - from.z, to.x - from.x) * 180.0 / std::numbers::pi) - 90);
  _targetRotation = AxisRotation(Axis, a);
}

void MapViewMarchAnimationComponent::WakeIn(float gameSeconds) {
  if (!IsAttached()) return;
  if (gameSeconds <= 0) return Stage().WakeIn(0);
  // Game time becomes real time: 1 second at scale 2 is a wake in 0.5. At scale 0 the wait cannot
  // run out, so no frame is asked for.
  if (const double scale = Stage().Clock().TimeScale(); scale > 0) Stage().WakeIn(gameSeconds / scale);
}

void MapViewMarchAnimationComponent::Step() {
  auto& transform = Root().Transform();
  // At 360 degrees a second, a frame of 1/60 s turns at most 6 degrees, so a half turn takes about
  // 30 frames.
  const engine::Quaternion turned =
      RotateTowards(transform.LocalRotation(), _targetRotation, RotationSpeed * DeltaTime());
  transform.SetLocalRotation(turned);
  // A figure that turns asks for the frames that turn it; the loop may sleep once it faces its way.
  if (std::abs(Dot(turned, _targetRotation)) < 1 - 1e-6f) WakeIn(0);
  if (_needInitialize) SetTrigger(_targetTrigger);
}

// ---- monsters

void MapViewMonsterAnimationComponent::Describe(engine::Members<MapViewMonsterAnimationComponent>& members) {
  using T = MapViewMonsterAnimationComponent;
  members.Base<MapViewMarchAnimationComponent>()
      .Property("moveSpeed", &T::MoveSpeed)
      .Property("canWalk", &T::CanWalk)
      .Property("waitTimeMin", &T::WaitTimeMin)
      .Property("waitTimeMax", &T::WaitTimeMax)
      .Property("moveRadiusMin", &T::MoveRadiusMin)
      .Property("moveRadiusMax", &T::MoveRadiusMax);
}

float MapViewMonsterAnimationComponent::Uniform(float min, float max) const {
  return min + static_cast<float>(SharedRandom().NextDouble()) * (max - min);
}

void MapViewMonsterAnimationComponent::InitializePosition(Vector3 init) {
  _movable = true;
  _moveToInit = false;
  _initPosition = init;
  _placed = true;
  if (CanWalk) {
    const float r = Uniform(0, 1);
    // Only the starting place is shifted, by up to one unit; _initPosition stays the centre for
    // wandering and for the walk back.
    const Vector3 placed = init + Vector3{r, 0, 0};
    Root().Transform().SetLocalPosition(placed);
    ChooseNext();
    StartWalk();
    Rotate(placed, _nextPosition);
  } else {
    Root().Transform().SetLocalPosition(init);
    StartIdle();
  }
}

void MapViewMonsterAnimationComponent::ChooseNext() {
  // Measured from _initPosition rather than from where the figure stands, so wandering never
  // drifts away. An even spread of the radius favours the middle: with radii 0 to 1, half the
  // picks fall within 0.5, a quarter of the area.
  const double d = Uniform(MoveRadiusMin, MoveRadiusMax);
  const double theta = Uniform(0, 2 * std::numbers::pi_v<float>);
  const DVector3 polar = MapConverter::PolarRad(d, theta);
  _nextPosition = _initPosition + Vector3{static_cast<float>(polar.x), 0, static_cast<float>(polar.z)};
}

void MapViewMonsterAnimationComponent::StartFight(Vector3 from, Vector3 to) {
  if (CanWalk) {
    _movable = false;
    // The attack waits until Step has brought the figure home, so both ends are kept for the turn
    // it makes then.
    _fromPosition = from;
    _toPosition = to;
    _moveToInit = true;
    StartWalk();
    Rotate(Root().Transform().LocalPosition(), _initPosition);
  } else {
    SetTrigger(AttackTrigger);
    Rotate(from, to);
  }
}

void MapViewMonsterAnimationComponent::StopFight() {
  // Sets idle and the default rotation, which stand for a figure that cannot walk; for one that
  // can, the calls below replace both.
  StopFightInternal(true);
  if (!CanWalk) return;
  _movable = true;
  _moveToInit = false;
  ChooseNext();
  StartWalk();
  Rotate(Root().Transform().LocalPosition(), _nextPosition);
}

void MapViewMonsterAnimationComponent::StartDeath() {
  // With both flags cleared Step neither walks nor starts an attack on arrival; a turn already
  // begun still finishes.
  _movable = false;
  _moveToInit = false;
  SetTrigger(DeathTrigger);
}

bool MapViewMonsterAnimationComponent::MoveTowards(Vector3 target, float maxStep) {
  auto& transform = Root().Transform();
  const Vector3 at = transform.LocalPosition();
  const Vector3 delta = target - at;
  const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
  if (distance <= maxStep || distance == 0) {
    // Landing exactly on the target, instead of overshooting, is what lets the near-exact
    // comparison below succeed.
    transform.SetLocalPosition(target);
  } else {
    transform.SetLocalPosition(at + delta * (maxStep / distance));
  }
  const Vector3 now = transform.LocalPosition();
  constexpr float eps = std::numeric_limits<float>::denorm_min();
  return std::abs(now.x - target.x) <= eps && std::abs(now.y - target.y) <= eps && std::abs(now.z - target.z) <= eps;
}

void MapViewMonsterAnimationComponent::Step() {
  if (CanWalk) {
    const float dt = DeltaTime();
    if (_moveToInit) {
      if (MoveTowards(_initPosition, 2 * MoveSpeed * dt)) {
        _moveToInit = false;
        SetTrigger(AttackTrigger);
        Rotate(_fromPosition, _toPosition);
      } else {
        WakeIn(0);
      }
    } else if (_movable) {
      const bool wasWaiting = _waitState;
      // The timer runs on below zero while the figure walks, and is set anew on arrival. A rest of
      // 1.0 with frames of 0.4 goes 0.6, 0.2, -0.2: the third frame moves again and, as _waitState
      // drops, starts the walk animation once.
      _waitTime -= dt;
      _waitState = _waitTime > 0;
      if (_waitTime < 0 && MoveTowards(_nextPosition, MoveSpeed * dt)) {
        _waitTime = Uniform(WaitTimeMin, WaitTimeMax);
        ChooseNext();
        Rotate(Root().Transform().LocalPosition(), _nextPosition);
        StartIdle();
      }
      if (wasWaiting && !_waitState) StartWalk();
      // Walking, every frame; resting, the frame that ends the rest.
      WakeIn(_waitTime > 0 ? _waitTime : 0);
    }
  }
  // Runs last, so a rotation or trigger chosen above already takes effect in this frame.
  MapViewMarchAnimationComponent::Step();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapViewMarchAnimationComponent)
ORBISK_REGISTER_COMPONENT(orbisk::MapViewMonsterAnimationComponent)
