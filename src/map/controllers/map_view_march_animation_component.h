// MapViewMarchAnimationComponent: drives the animator of a march or monster figure (idle, walk, attack, death) and
// turns the figure towards what it fights at a limited speed. A trigger asked for before the animator is ready is
// kept and given to it on a later frame. The monster's health bar follows the figure from the bars' controller,
// after the frame's steps.
//
// MapViewMonsterAnimationComponent: a monster that wanders around its cell (walk, wait, walk on) and, to fight,
// walks back to its cell at twice its speed before it attacks; one that cannot walk stands and attacks on the spot.
// wandering ↔ waiting → walking back (fight) → attacking → wandering again (fight over) or dead.
//
// Both ask the stage for the frames that move them: while a figure turns or walks, and at the end of a monster's
// rest, so that a loop that sleeps while nothing moves neither stops them nor wakes for them needlessly.
#pragma once

#include <optional>
#include <string>

#include "core/random.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/vector_math.h"
#include "map/view/map_view_marches.h"

namespace orbisk {

namespace engine {
class Animator;
}

class MapViewMarchAnimationComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewMarchAnimationComponent>& members);

  MapViewMarchAnimationComponent() = default;
  // A copy takes the settings; its state starts anew when it is created.
  MapViewMarchAnimationComponent(const MapViewMarchAnimationComponent& other);

  virtual void StopFight();
  virtual void StartFight(Vector3 from, Vector3 to);
  virtual void StartDeath();
  virtual void StartIdle();
  virtual void StartWalk();

  const std::string& WantedTrigger() const noexcept { return _targetTrigger; }
  engine::Quaternion TargetRotation() const noexcept { return _targetRotation; }
  // The generator of every figure's random choices; replaceable by tests.
  static IRandom& SharedRandom();
  static void SetSharedRandom(IRandom* random);

  // The figure's own object when none is given.
  engine::Handle<engine::SceneObject> RootTransform;
  engine::SceneObject& Root() const {
    return RootTransform ? *RootTransform : const_cast<engine::SceneObject&>(Object());
  }
  engine::Handle<engine::Animator> Animator;
  std::string IdleTrigger, AttackTrigger, DeathTrigger, WalkTrigger;
  Vector3 DefaultRotation{0, 180, 0};
  Axis3 Axis = Axis3::Y;
  float RotationSpeed = 360;

 protected:
  void OnCreated() override;
  void OnDisabled() override { StopFightInternal(false); }
  void OnUpdate() override { Step(); }
  virtual void StopFightInternal(bool enable);
  virtual void Step();
  void SetTrigger(const std::string& trigger);
  void Rotate(Vector3 from, Vector3 to);
  float DeltaTime() const;
  // Asks for a frame within that much game time (0: the next one), so that a loop that sleeps moves the figure on.
  void WakeIn(float gameSeconds);

 private:
  engine::Quaternion _targetRotation;
  std::string _targetTrigger;
  bool _needInitialize = false;
};

class MapViewMonsterAnimationComponent : public MapViewMarchAnimationComponent {
 public:
  static void Describe(engine::Members<MapViewMonsterAnimationComponent>& members);

  void InitializePosition(Vector3 init);
  void StopFight() override;
  void StartFight(Vector3 from, Vector3 to) override;
  void StartDeath() override;

  bool Wandering() const noexcept { return _movable; }
  bool WalkingBack() const noexcept { return _moveToInit; }
  Vector3 NextPosition() const noexcept { return _nextPosition; }
  // Where the figure was placed on the map (its cell's middle), which it wanders around; empty before it is placed.
  std::optional<Vector3> Home() const noexcept {
    return _placed ? std::optional<Vector3>(_initPosition) : std::nullopt;
  }

  float MoveSpeed = 1;
  bool CanWalk = true;
  float WaitTimeMin = 0.5f, WaitTimeMax = 3;
  float MoveRadiusMax = 1, MoveRadiusMin = 0;
  // The anchor of the monster's health bar: the figure's own object when none is given.
  engine::Handle<engine::SceneObject> HealthBarTransform;
  engine::SceneObject& HealthBar() const {
    return HealthBarTransform ? *HealthBarTransform : const_cast<engine::SceneObject&>(Object());
  }

 protected:
  void Step() override;

 private:
  void ChooseNext();
  // True once the root stands on `target`; a step never passes it.
  bool MoveTowards(Vector3 target, float maxStep);
  float Uniform(float min, float max) const;

  Vector3 _initPosition{}, _nextPosition{}, _fromPosition{}, _toPosition{};
  bool _movable = false, _moveToInit = false, _waitState = false, _placed = false;
  float _waitTime = 0;
};

}  // namespace orbisk
