// Opening the window of one quest.
#pragma once

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

// What the quest window is opened with besides a bare descriptor: the quest shown, and whether its reward may be
// claimed there.
struct QuestInfoRequest {
  Ref<QuestDescriptor> quest;
  bool canClaim = false;
};

// Opens the quest window on this quest; false without a UI.
bool OpenQuestInfo(const Ref<QuestDescriptor>& quest, bool canClaim);
// Opens the quest that raises a missing building to its first level; false when the game data has none.
bool OpenQuestThatBuilds(BuildingType building);

}  // namespace orbisk
