// TutorialStep: what every step of the guided tutorial has in common. A step is made with its manager's lifetime; it
// has a lifetime of its own nested in that one, under which it subscribes, waits and shows what it shows, and which
// ends when the step finishes. Its finish signal belongs to the manager's lifetime, so it still reaches the manager
// after the step's own lifetime has ended. A step has at most one wait for a condition running at a time.
#pragma once

#include <any>
#include <functional>

#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "ui/ui_history.h"

namespace orbisk {

namespace engine {
class Component;
class IRoutineProvider;
}  // namespace engine
class TutorialArrow;
class TutorialCityController;
class TutorialLockImage;
class TutorialPopupsManager;

class TutorialStep {
 public:
  using Condition = std::function<bool()>;

  // Waits start on `routines`, which must outlive the step.
  TutorialStep(const Lifetime& lifetime, engine::IRoutineProvider& routines);
  virtual ~TutorialStep();
  TutorialStep(const TutorialStep&) = delete;
  TutorialStep& operator=(const TutorialStep&) = delete;

  // Ends the step's lifetime: everything it registered under it ends.
  virtual void Dispose();
  virtual bool IsComplete() const { return _isComplete; }
  virtual bool InProgress() const { return _inProgress; }
  virtual void OnTutorialAction(const std::any& action) { (void)action; }
  virtual void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
    (void)kind;
    (void)source;
  }
  virtual void Start() {}
  // Dispose, then tells the finish subscribers.
  virtual void Finish();
  // Dispose without telling anybody.
  virtual void ForceFinish();

  void SubscribeOnFinish(const Lifetime& lifetime, std::function<void()> action);

 protected:
  const Lifetime& StepLifetime() const { return _lifetimeDefinition.Lifetime(); }
  void SetComplete(bool complete) noexcept { _isComplete = complete; }
  void SetInProgress(bool inProgress) noexcept { _inProgress = inProgress; }
  engine::IRoutineProvider& Routines() const noexcept { return _routines; }
  // The shared tutorial objects, looked up at every use.
  static const TutorialPopupsManager& popup();
  static engine::Handle<TutorialCityController> city();
  static engine::Handle<TutorialArrow> arrow();
  static engine::Handle<TutorialLockImage> lockImage();
  // Tells the player that what the step would guide is under way already; the button finishes the step.
  void ShowProgressPopup();
  // Hands the UI manager's tutorial and UI actions to OnTutorialAction and OnUIAction for the step's lifetime (the
  // quest and the small tours; the campaign's steps hear them through their manager). Nothing without a UI manager.
  void SubscribeToActions();
  // Stops the wait started last, if one runs.
  void StopMyRoutine();
  // Lets the wait started last run on after the step has ended; it is no longer the step's.
  void DetachMyRoutine() { _waitRoutine = {}; }
  // Replaces the step's wait: `callback` runs once `condition` holds (at once when it holds now), checked every
  // 0.2 s while the step lives.
  void WaitForTrueThenAction(Condition condition, std::function<void()> callback);

 private:
  engine::IRoutineProvider& _routines;
  engine::RoutineHandle _waitRoutine;
  LifetimeDefinition _lifetimeDefinition;
  bool _isComplete = false;
  bool _inProgress = false;
  Signal<> _onFinish;
};

}  // namespace orbisk
