// QuestTrain: the tour of a quest that asks for troops of a unit type. It points at the barracks (the menagerie for
// a beast), at its troops tab, at the unit's row and at the train button, and ends when the player trains, strays
// to any other screen or closes the screens after opening one.
#pragma once

#include <optional>
#include <string>

#include "tutorial/quests/quest_tutorial_step.h"

namespace orbisk {

class QuestTrain final : public QuestTutorialStep {
 public:
  QuestTrain(std::string unitId, const Lifetime& lifetime, engine::IRoutineProvider& routines);

  void Start() override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;

  std::optional<int> cell;
  BuildingType buildingTarget;
  bool IsBeasts() const noexcept { return _isBeasts; }
  bool IsInProgress() const noexcept { return _inProgress; }

 private:
  std::string _unitId;
  bool _isBeasts = false;
  bool _inProgress = false;
};

}  // namespace orbisk
