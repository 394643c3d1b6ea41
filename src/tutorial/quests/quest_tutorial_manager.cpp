/*
 * Runs at most one quest tour at a time, choosing the step class from the quest's trigger. The
 * manager owns the step through _currentStep, and the step's finish callback hands it back for
 * delayed release.
 */
#include "tutorial/quests/quest_tutorial_manager.h"

#include "engine/scene/routine_provider.h"
#include "protocol/messages.h"
#include "tutorial/quests/quest_build.h"
#include "tutorial/quests/quest_research.h"
#include "tutorial/quests/quest_train.h"

namespace orbisk {

QuestTutorialManager::QuestTutorialManager(const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : _lifetime(lifetime), _routines(routines) {}

QuestTutorialManager::~QuestTutorialManager() {
  if (_currentStep) _currentStep->ForceFinish();
}

void QuestTutorialManager::RunQuestTutorial(const Ref<QuestDescriptor>& questDescriptor) {
  if (!questDescriptor) return;
  // The old tour ends even when the new quest's trigger has no tour of its own.
  if (_currentStep) {
    _currentStep->ForceFinish();
    _currentStep.reset();
  }
  std::shared_ptr<TutorialStep> step;
  switch (questDescriptor->TriggerAction) {
    case QuestTrigger::BuildTrigger:
      step = std::make_shared<QuestBuild>(questDescriptor->TriggerBuilding, _lifetime, _routines);
      break;
    case QuestTrigger::TrainTrigger:
      step = std::make_shared<QuestTrain>(questDescriptor->TriggerUnitId, _lifetime, _routines);
      break;
    case QuestTrigger::ResearchTrigger:
      step = std::make_shared<QuestResearch>(questDescriptor->TriggerTech, _lifetime, _routines);
      break;
    default: return;
  }
  // The raw pointer serves only as an identity check: a finish from a replaced step no longer
  // matches and is ignored. Capturing the shared pointer instead would make the step own itself.
  step->SubscribeOnFinish(_lifetime, [this, raw = step.get()] {
    if (_currentStep.get() == raw) OnQuestFinished();
  });
  // Stored before Start, so that a step finishing during Start is still recognised by the
  // callback.
  _currentStep = step;
  step->Start();
}

// Moving the pointer out empties _currentStep at once, so a repeated call does nothing. The
// coroutine takes the step as a parameter, not a capture, because its frame outlives the temporary
// lambda.
void QuestTutorialManager::OnQuestFinished() {
  // The step finishes from inside its own handlers: it is freed once they have returned.
  if (auto finished = std::move(_currentStep))
    _routines.StartRoutine(
        [](std::shared_ptr<TutorialStep>) -> engine::Routine { co_await engine::NextFrame{}; }(finished));
}

}  // namespace orbisk
