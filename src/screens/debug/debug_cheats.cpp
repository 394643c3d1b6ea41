/*
 * Builds the item bags, ladder messages and texts for the debug screen from plain arguments;
 * nothing is sent or stored here. Bag counts are unsigned, so taking something away is written as
 * a wrapped difference.
 */
#include "screens/debug/debug_cheats.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "core/numeric.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"

namespace orbisk::DebugCheats {
namespace {

constexpr std::uint64_t kFiftyMillion = 50'000'000;

// Takes the ids by pointer, so the list copies none of them; each must stay alive for the length
// of the call.
Ref<LootBag> Bag(std::initializer_list<std::pair<const ItemId*, std::uint64_t>> items) {
  auto bag = MakeRef<LootBag>();
  for (const auto& [id, count] : items) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id->Str();
    item->Count = count;
    bag->Items.push_back(item);
  }
  return bag;
}

Ref<Cheaty_RegisterUpcomingLadderMsg> Ladder(LadderParticipantKind participants, DateTime start, DateTime finish,
                                             DateTime remove) {
  auto ladder = MakeRef<Cheaty_RegisterUpcomingLadderMsg>();
  ladder->LadderId = MakeRef<LadderDescriptorId>();
  ladder->LadderId->GoalKind = LadderGoalKind::TrainArmy;
  ladder->LadderId->ParticipantKind = participants;
  ladder->UTCStartTicks = start.Ticks();
  ladder->UTCFinishTicks = finish.Ticks();
  ladder->UTCRemoveTicks = remove.Ticks();
  return ladder;
}

// Accepts a text only if all of it is a number: "12" and "-3" pass, while "", "12a", " 5" and "+5"
// give nothing, since from_chars skips no spaces and takes no plus sign.
std::optional<std::int64_t> Whole(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

Ref<LootBag> SkillPoints() { return Bag({{&ItemIds::HeroSkillPoints(), 5}, {&ItemIds::HeroInvaderSkillPoints(), 5}}); }

Ref<LootBag> LevelUp(std::uint64_t xpToNextLevel, std::uint64_t xpOnLevel) {
  // Grants just what is left: with 1000 needed and 400 gained on this level, the bag holds 600.
  return Bag({{&ItemIds::XP(), WrappingSub(xpToNextLevel, xpOnLevel)}});
}

Ref<LootBag> FiftyMillion() {
  return Bag({{&ItemIds::Iron(), kFiftyMillion},
              {&ItemIds::Food(), kFiftyMillion},
              {&ItemIds::Silver(), kFiftyMillion},
              {&ItemIds::Stone(), kFiftyMillion},
              {&ItemIds::Wood(), kFiftyMillion},
              {&ItemIds::Gold(), kFiftyMillion}});
}

Ref<LootBag> ClearResources(const std::function<std::uint64_t(const ItemId&)>& amount) {
  auto bag = MakeRef<LootBag>();
  for (const ItemId* id : {&ItemIds::Iron(), &ItemIds::Food(), &ItemIds::Silver(), &ItemIds::Stone(), &ItemIds::Wood(),
                           &ItemIds::Gold(), &ItemIds::Drafts()}) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id->Str();
    // An amount of 250 becomes 2^64 - 250, which brings the balance to 0 when added in 64-bit
    // arithmetic. A resource the player has none of still gets an entry, with count 0.
    item->Count = WrappingSub(std::uint64_t{0}, amount(*id));
    bag->Items.push_back(item);
  }
  return bag;
}

Ref<LootBag> RestoreEnergy(std::uint64_t maximum, std::uint64_t energy) {
  return Bag({{&ItemIds::Energy(), WrappingSub(maximum, energy)}});
}

std::optional<std::int32_t> Tier(std::string_view input, std::int32_t max) {
  const auto value = Whole(input);
  if (!value) return std::nullopt;
  // Clamped while still 64 bits wide, so a huge input cannot wrap in the cast. With a max of 10,
  // "0" gives 1 and "25" gives 10. The max must be at least 1, as std::clamp needs ordered bounds.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(*value, 1, max));
}

// Both ladders run for 30 minutes and overlap: the user one from minute 5 to 35, the alliance one
// from 10 to 40. Both are removed at minute 100, counted from the same moment.
std::array<Ref<Cheaty_RegisterUpcomingLadderMsg>, 2> Ladders(DateTime nowUtc) {
  auto at = [&](int minutes) { return nowUtc + TimeSpan::FromMinutes(minutes); };
  return {Ladder(LadderParticipantKind::UserParticipantKind, at(5), at(35), at(100)),
          Ladder(LadderParticipantKind::AllianceParticipantKind, at(10), at(40), at(100))};
}

std::optional<int> ActsToComplete(std::string_view currentActId) {
  const auto number = Whole(currentActId);
  if (!number) return std::nullopt;
  // Act "3" gives 7, and "10" or anything above gives 0 instead of a negative count.
  return static_cast<int>(std::max<std::int64_t>(0, 10 - *number));
}

std::string DebugText(std::string_view host, std::string_view version, std::int64_t userId, std::int32_t kingdom) {
  return "Server: " + std::string(host) + "\nVersion: " + std::string(version) + "; ID: Id: " + std::to_string(userId) +
         "; K: " + std::to_string(kingdom);
}

}  // namespace orbisk::DebugCheats
