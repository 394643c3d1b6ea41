#include "tutorial/steps/tutorial_step.h"

#include "engine/scene/routine_provider.h"
#include "tutorial/steps/tutorial_utils.h"

namespace orbisk {

TutorialStep::TutorialStep(const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : _routines(routines), _lifetimeDefinition(Lifetimes::Define(lifetime)), _onFinish(lifetime) {}

TutorialStep::~TutorialStep() {
  StopMyRoutine();
  _lifetimeDefinition.Terminate();
}

void TutorialStep::Dispose() {
  StopMyRoutine();
  _lifetimeDefinition.Terminate();
}

void TutorialStep::Finish() {
  Dispose();
  _onFinish.Fire();
}

void TutorialStep::ForceFinish() { Dispose(); }

void TutorialStep::SubscribeOnFinish(const Lifetime& lifetime, std::function<void()> action) {
  _onFinish.Subscribe(lifetime, std::move(action));
}

void TutorialStep::StopMyRoutine() {
  if (_waitRoutine) _routines.StopRoutine(_waitRoutine);
}

void TutorialStep::WaitForTrueThenAction(Condition condition, std::function<void()> callback) {
  StopMyRoutine();
  // The wait ends with the step: a callback never runs for a step that has finished.
  _waitRoutine = _routines.StartRoutine(
      TutorialUtils::WaitForTrue(std::move(condition), [alive = StepLifetime(), callback = std::move(callback)] {
        if (!alive.IsTerminated() && callback) callback();
      }));
}

}  // namespace orbisk
