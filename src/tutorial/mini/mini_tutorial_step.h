// MiniTutorialStep: what the short feature tours share. A tour subscribes to the UI manager's tutorial
// and UI actions for the tour's own lifetime. Finishing records the tour's kind as done (when it has one), hides the
// arrow, the tutorial's popup and the lock, and ends the step; a tour that is ended once is not offered again.
#pragma once

#include <any>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/handle.h"
#include "tutorial/overlays/tutorial_overlay_kinds.h"
#include "tutorial/steps/tutorial_step.h"
#include "tutorial/steps/tutorial_utils.h"
#include "tutorial/tutorial_steps.h"
#include "ui/generic_window.h"
#include "ui/tutorial/tutorial_anchor_kind.h"

namespace orbisk {

class Tab;

class MiniTutorialStep : public TutorialStep {
 public:
  // `doneKind` is recorded when the tour finishes; none records nothing.
  MiniTutorialStep(const Lifetime& lifetime, engine::IRoutineProvider& routines,
                   std::optional<MiniTutorialKind> doneKind);

  void Finish() override;

  // The kind of the anchor that a tutorial action carries; none for any other action.
  static std::optional<TutorialAnchorKind> AnchorKindOf(const std::any& action);
  template <class T>
  static T* SourceAs(const engine::Handle<engine::Component>& source) {
    return dynamic_cast<T*>(source.Get());
  }
  // Whether the tab is shown inside another tab's panel (the PC's side panels), rather than by a window of its own.
  static bool HostedInAnotherTab(const Tab& tab);
  template <class T>
  static engine::Handle<engine::SceneObject> TabButtonOf(const GenericWindow& window) {
    return TutorialUtils::TabButtonOf<T>(window);
  }
  // The arrow on a control, pointing in the direction without turning, kept within the UI manager's content.
  static void ArrowAt(const engine::Handle<engine::SceneObject>& target, ArrowDirection direction);
  static void HideArrow();
  // The tutorial's popup, shown, keeps clear of these objects as well until it is shown again; of the parts of a
  // page (its own children), for the second.
  static void KeepPopupClearOf(std::vector<engine::Handle<engine::SceneObject>> objects);
  static void KeepPopupClearOfPage(const engine::SceneObject& page);
  // The first descendant of that name, depth first (the root included), or none.
  static engine::Handle<engine::SceneObject> FindNamed(engine::SceneObject& root, std::string_view name);
  // Records the kind done in the player's tutorial progress.
  static void MarkDone(MiniTutorialKind kind);

 protected:
  // Locks the screen; a tap on the lock hides it and finishes the tour.
  void LockUntilTapped();

 private:
  std::optional<MiniTutorialKind> _doneKind;
};

}  // namespace orbisk
