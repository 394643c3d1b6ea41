// Behaviours attached to the states of an object's Animator: a walking state that moves the object, a state machine
// that draws its next state by weight. AnimatorStateBehaviours, beside the Animator, holds them by the state they
// belong to (an empty name: the whole machine) and calls them as the machine goes: a state's behaviours when it is
// entered and at each frame in it, the machine's when it starts (OnStateMachineEnter, the first state entered after
// the animator is enabled) and at every state entered and every frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/motion/animator.h"
#include "engine/scene/component.h"

namespace orbisk {

class AnimatorStateBehaviour {
 public:
  virtual ~AnimatorStateBehaviour() = default;
  virtual void OnStateMachineEnter(engine::Animator& animator) { (void)animator; }
  virtual void OnStateEnter(engine::Animator& animator) { (void)animator; }
  virtual void OnStateUpdate(engine::Animator& animator, float seconds) {
    (void)animator;
    (void)seconds;
  }
};

class AnimatorStateBehaviours final : public engine::Component {
 public:
  // `state` empty: the machine's.
  void Add(std::string state, std::shared_ptr<AnimatorStateBehaviour> behaviour);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdate() override;

 private:
  struct Entry {
    std::string state;
    std::shared_ptr<AnimatorStateBehaviour> behaviour;
  };
  void Entered(const std::string& state);

  std::vector<Entry> _entries;
  engine::Handle<engine::Animator> _animator;
  std::optional<LifetimeDefinition> _listening;
  bool _machineEntered = false;
};

}  // namespace orbisk
