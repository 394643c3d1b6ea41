// MiniTutorialManager: runs the short feature tours, one at a time. The tutorial's manager asks for a tour only while
// none runs and the kind is not done; a request while one runs force-finishes it (its finish is not told) and starts
// nothing. A successful fuse tour goes on with the craft tour when that one can start, and a successful first craft
// stage with the second. A finished tour is forgotten.
#pragma once

#include <memory>

#include "core/lifetime.h"
#include "tutorial/tutorial_steps.h"

namespace orbisk {

namespace engine {
class IRoutineProvider;
}
class TutorialStep;

class MiniTutorialManager final : public IMiniTutorialRunner {
 public:
  MiniTutorialManager(const Lifetime& lifetime, engine::IRoutineProvider& routines);
  ~MiniTutorialManager() override;

  bool InProgress() const noexcept { return _currentStep != nullptr; }
  bool HasRunningStep() const override { return InProgress(); }
  void RunMiniTutorial(MiniTutorialKind kind) override;
  bool CanStart(MiniTutorialKind kind) override;
  void OnMiniTutorialFinished();
  TutorialStep* CurrentStep() const noexcept { return _currentStep.get(); }

 private:
  void StartStep(std::shared_ptr<TutorialStep> step);
  // The finished tour is freed once its own handlers have returned.
  void Forget();

  Lifetime _lifetime;
  engine::IRoutineProvider& _routines;
  std::shared_ptr<TutorialStep> _currentStep;
};

}  // namespace orbisk
