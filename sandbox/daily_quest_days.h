// The daily quests of one player: a day's list per kind (personal ones for everyone, alliance ones for a member,
// premium ones while the VIP status runs), each with its rarity, its time and its loot. A day's list lives until the
// next midnight of the sandbox's clock, when a refresh timer makes the next one and pushes it. A refresh card brings
// new quests of its kind in place of those not started yet.
#pragma once

#include "protocol/city/item_kind.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"

namespace orbisk::sandbox {

class DailyQuestDays {
 public:
  DailyQuestDays() = delete;

  // Today's list, made when the day has none yet; the kinds the player has come to since are added.
  static DailyQuestContainer& Today(CallContext& call, Player& player);
  static BoolAck Start(CallContext& call, Player& player, const DailyQuestId& id);
  static BoolAck Collect(CallContext& call, Player& player, const DailyQuestId& id);
  // Whether the card is a refresh card; its kind's quests not started are then made anew and the list is pushed.
  static bool ApplyRefreshCard(CallContext& call, Player& player, ItemKind card);
};

}  // namespace orbisk::sandbox
