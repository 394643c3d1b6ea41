// The suggested quests of one player: which the player has done and not claimed yet, which are claimed, and the one
// recommended next. A quest is done once its goal stands in the city (a building at its level, troops of its unit
// at home, a research at its level); what the new city stands on already counts as claimed. Review runs after every
// build, training and research and pushes the quests it finds done.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

class SuggestedQuests {
 public:
  SuggestedQuests() = delete;

  // The open quests listed per trigger, the next ones first.
  static constexpr std::size_t kListedPerTrigger = 3;

  // Whether the quest's goal stands in the player's city now.
  static bool GoalReached(const UserFullState& state, const QuestDescriptor& quest);
  // Records the quests done since the last review and pushes SuggestedQuestCompleted with them; a changed
  // recommendation alone is pushed as SuggestedQuestCountChanged.
  static void Review(Player& player, const GDBundle& data, Outbox& pushes);
  // GetAllSuggestedQuests: the done ones in the order done, the open ones by trigger, and the recommended one.
  static AllSuggestedQuests All(Player& player, const GDBundle& data);
  // ClaimSuggestedQuest: pays the quest's loot and takes it off the done list.
  static BoolAck Claim(Player& player, const GDBundle& data, std::string_view questId, DateTime now, Outbox& pushes);

  // The wire form of "Quest<n>".
  static Ref<SuggestedQuestId> WireId(std::string_view questId);

 private:
  static void Begin(Player& player, const GDBundle& data);
};

}  // namespace orbisk::sandbox
