// DebugCheats: the contents of the cheat requests that the debug settings tab sends, built from plain facts about
// the player so that they can be checked without a server.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "core/ref.h"
#include "protocol/forward.h"

namespace orbisk {

class ItemId;

namespace DebugCheats {

// Five of each kind of hero skill point.
Ref<LootBag> SkillPoints();
// The experience missing to the next level.
Ref<LootBag> LevelUp(std::uint64_t xpToNextLevel, std::uint64_t xpOnLevel);
// Fifty million of every resource and of gold.
Ref<LootBag> FiftyMillion();
// Every resource, gold and drafts less what the player has, in wrapping 64-bit arithmetic, so that the server's
// addition leaves nothing.
Ref<LootBag> ClearResources(const std::function<std::uint64_t(const ItemId&)>& amount);
// The energy missing to the maximum.
Ref<LootBag> RestoreEnergy(std::uint64_t maximum, std::uint64_t energy);

// A tier typed by the tester, clamped to 1..max; nothing when the text is not a decimal whole number.
std::optional<std::int32_t> Tier(std::string_view input, std::int32_t max);
// Two upcoming army-training ladders, one of players and one of alliances, starting 5 and 10 minutes from now.
std::array<Ref<Cheaty_RegisterUpcomingLadderMsg>, 2> Ladders(DateTime nowUtc);
// How many acts the campaign tutorial still needs completed: 10 less the current act's number; none for an act
// that is not a number.
std::optional<int> ActsToComplete(std::string_view currentActId);

// "Server: …\nVersion: …; ID: Id: …; K: …".
std::string DebugText(std::string_view host, std::string_view version, std::int64_t userId, std::int32_t kingdom);

}  // namespace DebugCheats
}  // namespace orbisk
