// QuestTutorialManager: runs the quest tours, one at a time. A new request force-finishes the running tour (its
// finish is not told) and starts the tour of the quest's trigger: building, training or research; a quest of any
// other trigger starts none. A finished tour is forgotten.
#pragma once

#include <memory>

#include "core/lifetime.h"
#include "tutorial/tutorial_steps.h"

namespace orbisk {

namespace engine {
class IRoutineProvider;
}
class TutorialStep;

class QuestTutorialManager final : public IQuestTutorialRunner {
 public:
  QuestTutorialManager(const Lifetime& lifetime, engine::IRoutineProvider& routines);
  ~QuestTutorialManager() override;

  void RunQuestTutorial(const Ref<QuestDescriptor>& questDescriptor) override;
  void OnQuestFinished();
  TutorialStep* CurrentStep() const noexcept { return _currentStep.get(); }

 private:
  Lifetime _lifetime;
  engine::IRoutineProvider& _routines;
  std::shared_ptr<TutorialStep> _currentStep;
};

}  // namespace orbisk
