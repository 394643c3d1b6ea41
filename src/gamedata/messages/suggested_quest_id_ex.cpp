/*
 * Expands the quest's stored number into its text id through the shared prefix rules.
 */
#include "gamedata/messages/suggested_quest_id_ex.h"

#include "gamedata/prefix_based_id_utils.h"

namespace orbisk {

std::string SuggestedQuestIdEx::GetGDId(const SuggestedQuestId& quest) {
  return PrefixBasedIdUtils::DecompressPrefixBasedId(quest.Id, PrefixBasedIdKind::SuggestedQuest);
}

}  // namespace orbisk
