/*
 * Gives the tours their common ending and the helpers that place or clear the arrow, popup and
 * lock. Overlays are looked up at the moment of use and tested, so a helper does nothing when its
 * overlay is absent. The helpers that read actions and tabs let a tour tell an expected move of
 * the player from a stray one.
 */
#include "tutorial/mini/mini_tutorial_step.h"

#include "engine/scene/scene_object.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_lock_image.h"
#include "tutorial/overlays/tutorial_overlay.h"
#include "tutorial/overlays/tutorial_popups_manager.h"
#include "tutorial/overlays/tutorial_small_popup.h"
#include "tutorial/steps/tutorial_utils.h"
#include "tutorial/tutorial_manager.h"
#include "ui/tab.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/ui_manager.h"

namespace orbisk {

MiniTutorialStep::MiniTutorialStep(const Lifetime& lifetime, engine::IRoutineProvider& routines,
                                   std::optional<MiniTutorialKind> doneKind)
    : TutorialStep(lifetime, routines), _doneKind(doneKind) {}

// The kind is recorded on each path that ends here, whether the player completed the tour or
// strayed from it. The base Finish comes last, so the overlays are cleared before the step ends
// and the manager can start a follow-up stage with an arrow and popup of its own.
void MiniTutorialStep::Finish() {
  if (_doneKind) MarkDone(*_doneKind);
  HideArrow();
  popup().Hide();
  if (auto lock = TutorialLockImage::ExistingInstance(); lock && lock->IsLocked()) {
    // The listener goes along with the lock, so that a later tap on the shared lock image does not
    // call into this finished step.
    lock->OnClickLictener = nullptr;
    lock->Hide();
  }
  TutorialStep::Finish();
}

void MiniTutorialStep::KeepPopupClearOf(std::vector<engine::Handle<engine::SceneObject>> objects) {
  if (auto popup = TutorialSmallPopup::ExistingInstance()) popup->KeepClearOf(std::move(objects));
}

void MiniTutorialStep::KeepPopupClearOfPage(const engine::SceneObject& page) { KeepPopupClearOf(page.Children()); }

// Without a current tutorial manager nothing is recorded.
void MiniTutorialStep::MarkDone(MiniTutorialKind kind) {
  if (auto* manager = TutorialManager::Current()) manager->SetMiniTutorialDone(kind);
}

// An action may carry an anchor handle, a general component handle or the bare kind. std::any_cast
// matches the exact stored type only, so a handle to an anchor is not found by asking for a
// component handle, and each form needs its own test.
std::optional<TutorialAnchorKind> MiniTutorialStep::AnchorKindOf(const std::any& action) {
  if (const auto* anchor = std::any_cast<engine::Handle<TutorialAnchor>>(&action))
    return *anchor ? std::optional((*anchor)->anchorKind) : std::nullopt;
  if (const auto* component = std::any_cast<engine::Handle<engine::Component>>(&action)) {
    if (const auto* anchor = dynamic_cast<const TutorialAnchor*>(component->Get())) return anchor->anchorKind;
    return std::nullopt;
  }
  if (const auto* kind = std::any_cast<TutorialAnchorKind>(&action)) return *kind;
  return std::nullopt;
}

bool MiniTutorialStep::HostedInAnotherTab(const Tab& tab) {
  // The search starts at the parent, because from the tab's own object it could find the tab
  // itself.
  const auto parent = tab.Object().Parent();
  return parent && parent->GetComponentInParent<Tab>(engine::Inactive::Include);
}

void MiniTutorialStep::ArrowAt(const engine::Handle<engine::SceneObject>& target, ArrowDirection direction) {
  if (!target) return;
  TutorialUtils::SetArrowToTarget(target, {}, false, direction);
}

void MiniTutorialStep::HideArrow() {
  if (auto shown = TutorialArrow::ExistingInstance()) shown->Hide(false);
}

engine::Handle<engine::SceneObject> MiniTutorialStep::FindNamed(engine::SceneObject& root, std::string_view name) {
  if (root.Name() == name) return root.Self();
  // A child's whole subtree is searched before its next sibling: a deep match under the first
  // child wins over the second child itself.
  for (size_t i = 0; i < root.ChildCount(); ++i)
    if (auto found = FindNamed(root.ChildAt(i), name)) return found;
  return {};
}

void MiniTutorialStep::LockUntilTapped() {
  auto lock = lockImage();
  // With no lock image the screen stays unlocked and no tap handler is set, so the tour has to end
  // by another route.
  if (!lock) return;
  lock->Lock();
  lock->OnClickLictener = [this, alive = StepLifetime()](engine::PointerEvent&) {
    if (auto shown = TutorialLockImage::ExistingInstance()) {
      shown->OnClickLictener = nullptr;
      shown->Hide();
    }
    if (!alive.IsTerminated()) Finish();
  };
}

}  // namespace orbisk
