/*
 * Keeps the running tour in `_currentStep` and drives it from request to end. StartStep hooks the
 * step's finish before starting it; the finish comes back through OnMiniTutorialFinished, which
 * chains a further stage or lets the step go. Forget has to come before a follow-up StartStep, as
 * it empties the pointer while holding the old step a little longer.
 */
#include "tutorial/mini/mini_tutorial_manager.h"

#include "engine/scene/routine_provider.h"
#include "tutorial/mini/mini_tutorials.h"

namespace orbisk {

MiniTutorialManager::MiniTutorialManager(const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : _lifetime(lifetime), _routines(routines) {}

MiniTutorialManager::~MiniTutorialManager() {
  if (_currentStep) _currentStep->ForceFinish();
}

void MiniTutorialManager::RunMiniTutorial(MiniTutorialKind kind) {
  if (_currentStep) {
    _currentStep->ForceFinish();
    // Empties `_currentStep` whatever the forced finish did, so InProgress is false on return. The
    // requested kind is dropped and has to be asked for again.
    Forget();
    return;
  }
  switch (kind) {
    case MiniTutorialKind::UpgradeHeroSkills:
      StartStep(std::make_shared<MiniTutorialSkills>(_lifetime, _routines));
      break;
    case MiniTutorialKind::ForgeFuse: StartStep(std::make_shared<MiniTutorialForgeFuse>(_lifetime, _routines)); break;
    case MiniTutorialKind::ForgeCraft:
      StartStep(std::make_shared<MiniTutorialForgeCraft1>(_lifetime, _routines));
      break;
    case MiniTutorialKind::WorkshopInsertGem:
      StartStep(std::make_shared<MiniTutorialWorkshop>(_lifetime, _routines));
      break;
    case MiniTutorialKind::VipStatus: StartStep(std::make_shared<MiniTutorialVip>(_lifetime, _routines)); break;
  }
}

bool MiniTutorialManager::CanStart(MiniTutorialKind kind) {
  switch (kind) {
    case MiniTutorialKind::ForgeFuse: return MiniTutorialForgeFuse::CanStart();
    case MiniTutorialKind::ForgeCraft: return MiniTutorialForgeCraft1::CanStart();
    case MiniTutorialKind::WorkshopInsertGem: return MiniTutorialWorkshop::CanStart();
    // The talents' and the VIP tour ask their own conditions as they start.
    case MiniTutorialKind::UpgradeHeroSkills:
    case MiniTutorialKind::VipStatus: return true;
  }
  return false;
}

void MiniTutorialManager::StartStep(std::shared_ptr<TutorialStep> step) {
  // Hooked and stored before Start, since a step may finish inside Start, as the skills tour does
  // when it cannot start. The raw pointer serves only for comparison: a late finish of a step that
  // is no longer current is ignored.
  step->SubscribeOnFinish(_lifetime, [this, raw = step.get()] {
    if (_currentStep.get() == raw) OnMiniTutorialFinished();
  });
  _currentStep = step;
  step->Start();
}

void MiniTutorialManager::OnMiniTutorialFinished() {
  // SuccessFinished has to be read before Forget, which takes the step out of `_currentStep`.
  if (const auto* fuse = dynamic_cast<const MiniTutorialForgeFuse*>(_currentStep.get());
      fuse && fuse->SuccessFinished) {
    Forget();
    if (MiniTutorialForgeCraft1::CanStart()) StartStep(std::make_shared<MiniTutorialForgeCraft1>(_lifetime, _routines));
    return;
  }
  if (const auto* craft = dynamic_cast<const MiniTutorialForgeCraft1*>(_currentStep.get());
      craft && craft->SuccessFinished) {
    Forget();
    StartStep(std::make_shared<MiniTutorialForgeCraft2>(_lifetime, _routines));
    return;
  }
  Forget();
}

void MiniTutorialManager::Forget() {
  // The step is passed as a parameter, not captured: a coroutine copies its parameters into its
  // own frame, while the lambda object dies at the end of this statement.
  if (auto finished = std::move(_currentStep))
    _routines.StartRoutine(
        [](std::shared_ptr<TutorialStep>) -> engine::Routine { co_await engine::NextFrame{}; }(finished));
}

}  // namespace orbisk
