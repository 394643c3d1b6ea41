/*
 * Opens the quest window, for a given quest or for the one that a building's first level triggers.
 */
#include "ui/navigation/quest_navigation.h"

#include <any>

#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "ui/navigation/navigator.h"

namespace orbisk {

bool OpenQuestInfo(const Ref<QuestDescriptor>& quest, bool canClaim) {
  return Navigator::Current().OpenTab(WindowId::QuestInfo, 0, QuestInfoRequest{quest, canClaim});
}

bool OpenQuestThatBuilds(BuildingType building) {
  if (!Game::HasData()) return false;
  for (const auto& quest : Game::Data().GetAllQuests()) {
    // The null tests come first because the next line reads through both references.
    if (!quest || quest->TriggerAction != QuestTrigger::BuildTrigger || !quest->TriggerBuilding) continue;
    // Only level 1 matches, so a quest for level 2 of the same building is passed over; the first
    // match wins.
    if (quest->TriggerBuilding->BuildingType != building || quest->TriggerBuilding->Level != 1) continue;
    return OpenQuestInfo(quest, false);
  }
  return false;
}

}  // namespace orbisk
