/*
 * Passes bound members on to an animator. Resolve finds the animator and the getter, and Bind then
 * acts on the value. AnimatorBinder puts its action into a routine that waits until the animator
 * is initialised, while AnimationEnumBinder sets its triggers at once and throws when it has no
 * animator.
 */
#include "ui/binders/animator_binders.h"

#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {

void AnimatorBinder::Describe(engine::Members<AnimatorBinder>& members) {
  members.Base<Binder>()
      .Field("animator", &AnimatorBinder::animator)
      .Property("variableName", &AnimatorBinder::variableName)
      .Property("isBoolean", &AnimatorBinder::isBoolean)
      .Property("isInverse", &AnimatorBinder::isInverse);
}

void AnimatorBinder::Resolve() {
  animator = OwnElement(*this, animator);
  _get = FindGetter<bool>(true);
}

void AnimatorBinder::Bind(bool) {
  if (!_get) throw InvalidOperationError(ToString() + " has no getter");
  std::function<void()> action;
  if (isBoolean) {
    // Reads the member when the action runs, so a change during the wait is picked up; the trigger
    // branch below decides at bind time instead.
    action = [this] { animator->SetBool(variableName, _get()); };
  } else if (IsGetter()) {
    action = [this] { animator->SetTrigger(variableName); };
  } else {
    return;
  }
  if (_routine.IsRunning()) _routine.Stop();
  _routine = StartRoutine(WaitAnimatorInitialization(std::move(action)));
}

engine::Routine AnimatorBinder::WaitAnimatorInitialization(std::function<void()> action) {
  // A missing animator also counts as not ready, so the routine goes on waiting rather than
  // failing.
  co_await engine::WaitUntil{[this] { return animator && animator->IsInitialized(); }};
  // Cleared before the action, so that a bind set off by it does not try to stop the routine it is
  // running in.
  _routine = {};
  action();
}

void AnimatorBinder::OnDisabled() {
  if (_routine.IsRunning()) _routine.Stop();
  _routine = {};
  Binder::OnDisabled();
}

void AnimationEnumBinder::Describe(engine::Members<AnimationEnumBinder>& members) {
  members.Base<Binder>().Field("animator", &AnimationEnumBinder::animator);
}

void AnimationEnumBinder::Resolve() {
  animator = OwnElement(*this, animator);
  _cases = BinderCase::Of(*this);
  _get = FindEnumGetter(true);
}

void AnimationEnumBinder::Bind(bool) {
  if (!_get) throw InvalidOperationError(ToString() + " has no getter");
  if (!animator) throw NullReferenceError(ToString() + " has no animator");
  std::optional<std::string> name = _get();
  // There is no break: if two cases name the same value, both triggers are set. An enum value
  // without a name sets none.
  for (const auto& entry : _cases) {
    if (entry && name && entry->value == *name) animator->SetTrigger(entry->trigger);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AnimatorBinder)
ORBISK_REGISTER_COMPONENT(orbisk::AnimationEnumBinder)
