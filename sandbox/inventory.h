// The player's stock of items, as the handlers of several areas change it: the entry of an id, its count, and a
// change of the count recorded for the InventoryChanged push.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

class CallContext;

// The player's entry of `id`, made at count 0 when asked to; null otherwise when there is none.
Ref<InventoryItem> InventoryEntry(UserFullState& state, std::string_view id, bool make);
Ref<InventoryItem> InventoryEntry(Player& player, const std::string& id, bool make);
std::uint64_t InventoryCount(Player& player, const std::string& id);
// Changes an entry's count (never below 0), brought up to `now` first, and records the entry for the push.
void ChangeInventory(Player& player, const std::string& id, std::int64_t delta, DateTime now, InventoryItems& changed);
// Brings the count of an entry that grows by the second (its Delta, up to its Capacity and MaxValue: production,
// the hero's energy) up to `now`, as the client counts it, and restarts its count there.
void Settle(InventoryItem& item, DateTime now);
// The player's power grows by what a level built or troops trained add (or falls by what is lost); pushed.
void AddInfluence(Player& player, std::int64_t gained, DateTime now, Outbox& pushes);
// Adds experience to the hero (the XP entry); each level the total crosses raises the hero and grants that level's
// talent points of both trees, influence and gold, and the last level is pushed.
void AddHeroExperience(Player& player, const GDBundle& data, std::uint64_t amount, DateTime now,
                       InventoryItems& changed, Outbox& pushes);
// The experience that a finished building level or research level brings the hero, raised by the hero's experience
// bonus (its per mille of boost XPBonusPercent), the changed counts pushed.
void AddLevelExperience(Player& player, const GDBundle& data, std::uint64_t amount, DateTime now, Outbox& pushes);
// One item of a reward into the inventory: experience goes to the hero (raising it through the levels it crosses),
// the rest to its entry.
void PayItem(Player& player, const GDBundle& data, const std::string& id, std::int64_t count, DateTime now,
             InventoryItems& changed, Outbox& pushes);
// Every item of a bag paid as a reward, pushed as one change.
void PayBag(Player& player, const GDBundle& data, const LootBag& bag, DateTime now, Outbox& pushes);
// Every slot of the game data's loot container paid as a reward, pushed as one change; nothing for an id the game
// data lack.
void PayLoot(Player& player, const GDBundle& data, std::string_view lootId, DateTime now, Outbox& pushes);
// What a loot container of the game data gives once: each slot that has neither weight nor chance, each slot with a
// chance in percent as often as it comes up, and the container's number of drops drawn by weight among its weighted
// slots (equal items added up); `seed` makes the draw. An empty bag for an id the game data lack.
Ref<LootBag> DrawLoot(const GDBundle& data, std::string_view lootId, std::uint64_t seed);
// Runs the booster for its time in place of any running booster of its kind; its timer and card are pushed.
void RunBooster(CallContext& call, Player& player, const BoosterDescriptor& booster);
// The count of the entry at `now`.
std::uint64_t InventoryCountAt(Player& player, const std::string& id, DateTime now);

}  // namespace orbisk::sandbox
