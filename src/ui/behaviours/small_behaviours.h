// Single-purpose behaviours of templates.
//
//   AnimatorSpeedBehaviour  sets the speed of its animators whenever `speed` changed (the first frame applies it)
//   ObjectsVirtualParent    the children startIndex … startIndex + count − 1 of realParent are shown while it is
//                           enabled and hidden while it is not, as if they were its own
//   AnimationEventParticleStarter  plays or stops its particle emitter (Play, Stop: actions for animation events)
//   AllianceHelpListener    Animate only logs that it was called
#pragma once

#include <vector>

#include "engine/members/members.h"
#include "engine/motion/animator.h"
#include "engine/motion/particle_emitter.h"
#include "engine/scene/component.h"

namespace orbisk {

class AnimatorSpeedBehaviour : public engine::Component {
 public:
  static void Describe(engine::Members<AnimatorSpeedBehaviour>& members);
  std::vector<engine::Handle<engine::Animator>> animators;
  float speed = 1;

 protected:
  void OnUpdate() override;

 private:
  float _lastSpeed = 0;
};

class ObjectsVirtualParent : public engine::Component {
 public:
  static void Describe(engine::Members<ObjectsVirtualParent>& members);
  engine::Handle<engine::SceneObject> realParent;
  int32_t startIndex = 0, count = 0;

  const std::vector<engine::Handle<engine::SceneObject>>& VirtualChildren() const { return _virtualChildren; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::vector<engine::Handle<engine::SceneObject>> _virtualChildren;
};

class AnimationEventParticleStarter : public engine::Component {
 public:
  static void Describe(engine::Members<AnimationEventParticleStarter>& members);
  engine::Handle<engine::ParticleEmitter> particles;
  void Play();
  void Stop();
};

class AllianceHelpListener : public engine::Component {
 public:
  static void Describe(engine::Members<AllianceHelpListener>& members);
  void Animate();
};

}  // namespace orbisk
