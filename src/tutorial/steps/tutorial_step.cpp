/*
 * Runs the common life of a tutorial step: its listening, its single wait, and its end. Finish and
 * ForceFinish both go through Dispose, which stops the wait and ends the step's lifetime; only
 * Finish then fires the signal. Callbacks that may come late hold a copy of that lifetime and test
 * it before they act for the step.
 */
#include "tutorial/steps/tutorial_step.h"

#include "city/tutorial/tutorial_city_controller.h"
#include "engine/scene/routine_provider.h"
#include "model/localization/localization_terms.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_lock_image.h"
#include "tutorial/overlays/tutorial_overlay.h"
#include "tutorial/overlays/tutorial_popups_manager.h"
#include "tutorial/steps/tutorial_utils.h"
#include "tutorial/tutorial_manager.h"
#include "ui/ui_manager.h"

namespace orbisk {

TutorialStep::TutorialStep(const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : _routines(routines), _lifetimeDefinition(Lifetimes::Define(lifetime)), _onFinish(lifetime) {}

// Does the work of Dispose directly, since a virtual call from a destructor would not reach an
// override in a derived class.
TutorialStep::~TutorialStep() {
  StopMyRoutine();
  _lifetimeDefinition.Terminate();
}

void TutorialStep::Dispose() {
  StopMyRoutine();
  _lifetimeDefinition.Terminate();
}

// Subscribers are told last, when the step has stopped listening and waiting, so what they start
// next does not overlap with it.
void TutorialStep::Finish() {
  Dispose();
  _onFinish.Fire();
}

void TutorialStep::ForceFinish() { Dispose(); }

void TutorialStep::SubscribeOnFinish(const Lifetime& lifetime, std::function<void()> action) {
  _onFinish.Subscribe(lifetime, std::move(action));
}

const TutorialPopupsManager& TutorialStep::popup() {
  // The front holds nothing: without a manager any one serves.
  static const TutorialPopupsManager kFront;
  auto* manager = TutorialManager::Current();
  return manager ? manager->PopupManager() : kFront;
}

engine::Handle<TutorialCityController> TutorialStep::city() {
  auto* manager = TutorialManager::Current();
  return manager ? manager->TutorialCityController() : engine::Handle<TutorialCityController>();
}

engine::Handle<TutorialArrow> TutorialStep::arrow() { return TutorialArrow::GetInstance(); }

engine::Handle<TutorialLockImage> TutorialStep::lockImage() { return TutorialLockImage::GetInstance(); }

void TutorialStep::ShowProgressPopup() {
  // The button may be pressed after the step has ended. Hiding the popup needs no step, as popup()
  // is static; Finish does, so the copied lifetime is asked first.
  popup().ShowBigText(LocalizationTerms::Get("TutorialAlreadyInProcess"),
                      {{TutorialPopupAction::Continue, [this, alive = StepLifetime()] {
                          popup().Hide();
                          if (!alive.IsTerminated()) Finish();
                        }}});
}

void TutorialStep::SubscribeToActions() {
  auto ui = TutorialOverlays::Manager();
  if (!ui) return;
  // Both callbacks hold a bare `this`. They are bound to the step's lifetime, which the destructor
  // ends at the latest.
  ui->SubscribeOnTutorialAction(StepLifetime(), [this](const std::any& action) { OnTutorialAction(action); });
  ui->SubscribeOnUIAction(StepLifetime(), [this](UIActionKind kind, const engine::Handle<engine::Component>& source) {
    OnUIAction(kind, source);
  });
}

void TutorialStep::StopMyRoutine() {
  if (_waitRoutine) _routines.StopRoutine(_waitRoutine);
}

void TutorialStep::WaitForTrueThenAction(Condition condition, std::function<void()> callback) {
  // Stopping the earlier wait first keeps its callback from running beside the new one.
  StopMyRoutine();
  // The wait ends with the step: a callback never runs for a step that has finished.
  _waitRoutine = _routines.StartRoutine(
      TutorialUtils::WaitForTrue(std::move(condition), [alive = StepLifetime(), callback = std::move(callback)] {
        if (!alive.IsTerminated() && callback) callback();
      }));
}

}  // namespace orbisk
