// QuestTutorialStep: what the three quest tours share. Starting closes every screen, flies the camera to the place
// the tour begins at and points the arrow down at it (showing that the asked work is under way already when it is),
// then follows the UI manager's tutorial and UI actions for the step's lifetime. Finishing hides the arrow and the
// tutorial's popups. A tour sends nothing to the server.
#pragma once

#include <any>
#include <optional>

#include "engine/scene/handle.h"
#include "protocol/forward.h"
#include "tutorial/steps/tutorial_step.h"
#include "tutorial/steps/tutorial_utils.h"
#include "ui/generic_window.h"

namespace orbisk {

class UIManager;

class QuestTutorialStep : public TutorialStep {
 public:
  using TutorialStep::TutorialStep;

  void Finish() override;
  bool TabsOpened() const noexcept { return _tabsOpened; }

  // The component that a tutorial action or a UI action's source carries, when it is a T.
  template <class T>
  static T* ActionAs(const std::any& action) {
    if (const auto* handle = std::any_cast<engine::Handle<T>>(&action)) return handle->Get();
    if (const auto* component = std::any_cast<engine::Handle<engine::Component>>(&action))
      return dynamic_cast<T*>(component->Get());
    return nullptr;
  }
  template <class T>
  static T* SourceAs(const engine::Handle<engine::Component>& source) {
    return dynamic_cast<T*>(source.Get());
  }

 protected:
  // Closes the screens, shows the way to the cell (or to the highest building of the type), the progress popup
  // when asked, and subscribes.
  void StartAt(std::optional<int> cell, bool inProgress);
  void StartAtBuilding(BuildingType type);
  // Whether a UI action is a tab opening for the tour to follow (remembered, and the arrow fades). A closing of the
  // screens ends the tour once a tab has opened; any other kind ends a strict tour and is ignored by the others.
  bool TabOpening(UIActionKind kind, bool strict);
  // Whether the action is a tap on a place or a building; one other than the cell's ends the tour (any at all
  // without a cell).
  bool FinishOnOtherPlace(const std::any& action, std::optional<int> cell);
  // The arrow, pointing up without turning, on the first row under the items container that stands for `value`,
  // kept within the list; false when there is none. `atItsButton`: at the row's button from the side instead, for a
  // list whose rows stand one above another with words under the button's row, where an arrow from below would lie
  // over the next row's.
  static bool ArrowToRow(const engine::Handle<engine::SceneObject>& itemsContainer, const std::any& value,
                         bool atItsButton = false);
  // The arrow, pointing up without turning, at a control (a window's tab-strip button); nothing without one.
  static void ArrowUpAt(const engine::Handle<engine::SceneObject>& target);
  template <class T>
  static engine::Handle<engine::SceneObject> TabButtonOf(const GenericWindow& window) {
    return TutorialUtils::TabButtonOf<T>(window);
  }

 private:
  bool _tabsOpened = false;
};

}  // namespace orbisk
