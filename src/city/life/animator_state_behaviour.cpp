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
  // A behaviour may set a trigger that enters another state at once, or add behaviours: the list is only appended
  // to, so the entries there when the call began are read by index, without a copy of the list.
  for (size_t i = 0, count = _entries.size(); i < count; ++i) {
    AnimatorStateBehaviour& behaviour = *_entries[i].behaviour;
    if (_entries[i].state.empty() && first) behaviour.OnStateMachineEnter(*_animator);
    if (_entries[i].state.empty() || _entries[i].state == state) behaviour.OnStateEnter(*_animator);
  }
}

void AnimatorStateBehaviours::OnUpdate() {
  if (!_animator || !_animator->IsInitialized()) return;
  // The state as the frame's calls began: a behaviour may enter another at once (see Entered).
  const std::string state = _animator->CurrentState();
  const float seconds = Stage().Clock().DeltaTime();
  for (size_t i = 0, count = _entries.size(); i < count; ++i) {
    if (!_entries[i].state.empty() && _entries[i].state != state) continue;
    _entries[i].behaviour->OnStateUpdate(*_animator, seconds);
  }
}

}  // namespace orbisk
