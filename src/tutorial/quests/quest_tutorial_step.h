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
  // A tab has opened: remembered, and the arrow fades.
  void NoteTabOpened();
  // The arrow, pointing up without turning, on the first row under the items container that stands for `value`,
  // kept within the list; false when there is none.
  static bool ArrowToRow(const engine::Handle<engine::SceneObject>& itemsContainer, const std::any& value);
  // The arrow, pointing up without turning, at a control (a window's tab-strip button); nothing without one.
  static void ArrowUpAt(const engine::Handle<engine::SceneObject>& target);

 private:
  void Subscribe();
  bool _tabsOpened = false;
};

}  // namespace orbisk
