#include "city/life/animator_state_behaviour.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"

namespace orbisk {

void AnimatorStateBehaviours::Add(std::string state, std::shared_ptr<AnimatorStateBehaviour> behaviour) {
  if (behaviour) _entries.push_back({std::move(state), std::move(behaviour)});
}

void AnimatorStateBehaviours::OnEnabled() {
  _animator = GetComponent<engine::Animator>();
  _machineEntered = false;
  if (!_animator) return;
  _listening.emplace(Lifetimes::Define(Existence()));
  _animator->SubscribeStateEntered(_listening->Lifetime(), [this](const std::string& state) { Entered(state); });
  // The animator may have entered its first state before this was enabled.
  if (_animator->IsInitialized()) Entered(_animator->CurrentState());
}

void AnimatorStateBehaviours::OnDisabled() {
  if (_listening) _listening->Terminate();
  _listening.reset();
}

void AnimatorStateBehaviours::Entered(const std::string& state) {
  if (!_animator) return;
  const bool first = !_machineEntered;
  _machineEntered = true;
  // A copy: a behaviour may set a trigger that enters another state at once.
  const auto entries = _entries;
  for (const Entry& entry : entries) {
    if (entry.state.empty() && first) entry.behaviour->OnStateMachineEnter(*_animator);
    if (entry.state.empty() || entry.state == state) entry.behaviour->OnStateEnter(*_animator);
  }
}

void AnimatorStateBehaviours::OnUpdate() {
  if (!_animator || !_animator->IsInitialized()) return;
  const std::string state = _animator->CurrentState();
  const float seconds = Stage().Clock().DeltaTime();
  const auto entries = _entries;
  for (const Entry& entry : entries) {
    if (entry.state.empty() || entry.state == state) entry.behaviour->OnStateUpdate(*_animator, seconds);
  }
}

}  // namespace orbisk
