/*
 * Checks the values that the debug cheats work out before anything is sent: clamped tiers, bags of
 * items, ladder times and the debug text. The functions are static and take what they need as
 * arguments, such as the player's counts or the current time, so no connection or screen is set up
 * and the tests share no state. Bags are checked by item id through a map, and by index where the
 * order of their items matters.
 */
#include "screens/debug/debug_cheats.h"

#include <gtest/gtest.h>

#include <map>

#include "protocol/city/item_id.h"
#include "protocol/messages.h"

namespace orbisk {
namespace {

// The map loses the bag's order, and a repeated id would keep only its last count, so the tests
// check size and order on Items itself.
std::map<std::string, std::uint64_t> Counts(const Ref<LootBag>& bag) {
  std::map<std::string, std::uint64_t> counts;
  for (const auto& item : bag->Items) counts[std::string(item->Itemid.Value())] = item->Count;
  return counts;
}

TEST(DebugCheats, TiersAreClampedAndOnlyWholeNumbersSend) {
  const struct {
    const char* input;
    std::int32_t max;
    std::optional<std::int32_t> tier;
  } cases[] = {{"250", 100, 100}, {"0", 100, 1},         {"-3", 100, 1},          {"9", 5, 5},
               {"3", 5, 3},       {"", 5, std::nullopt}, {"2a", 5, std::nullopt}, {"1.5", 5, std::nullopt}};
  // The whole text has to be a number before it is clamped to 1..max: 250 becomes 100 and -3
  // becomes 1, while 2a gives no tier instead of 2.
  for (const auto& c : cases) EXPECT_EQ(DebugCheats::Tier(c.input, c.max), c.tier) << c.input;
}

TEST(DebugCheats, ClearingTakesWhatThePlayerHasInWrappingArithmetic) {
  auto bag =
      DebugCheats::ClearResources([](const ItemId& id) -> std::uint64_t { return id == ItemIds::Wood() ? 1200 : 0; });
  ASSERT_EQ(bag->Items.size(), 7u);
  EXPECT_EQ(bag->Items[0]->Itemid.Value(), "Iron");
  EXPECT_EQ(bag->Items[6]->Itemid.Value(), "Drafts");
  const auto counts = Counts(bag);
  // This is 2^64 - 1200. Added to the 1200 wood the player holds, it wraps an unsigned 64-bit
  // count round to exactly 0.
  EXPECT_EQ(counts.at("Wood"), 18'446'744'073'709'550'416ull);
  EXPECT_EQ(counts.at("Food"), 0u);

  // Refills carry the difference and not the target: 100 - 30 energy here, and 5000 - 1200
  // experience below.
  EXPECT_EQ(Counts(DebugCheats::RestoreEnergy(100, 30)).at("Energy"), 70u);
  EXPECT_EQ(Counts(DebugCheats::LevelUp(5000, 1200)).at("XP"), 3800u);
  const auto skill = Counts(DebugCheats::SkillPoints());
  EXPECT_EQ(skill.at("HeroSkillPoints"), 5u);
  EXPECT_EQ(skill.at("HeroSkillPointsInvaders"), 5u);
  auto fifty = DebugCheats::FiftyMillion();
  ASSERT_EQ(fifty->Items.size(), 6u);
  EXPECT_EQ(fifty->Items.back()->Itemid.Value(), "Gold");
  EXPECT_EQ(fifty->Items.back()->Count, 50'000'000u);
}

TEST(DebugCheats, LaddersStartFiveAndTenMinutesAheadAndTheTextNamesTheAccount) {
  const DateTime now(2026, 5, 1, 12, 0, 0);
  const auto ladders = DebugCheats::Ladders(now);
  EXPECT_EQ(ladders[0]->LadderId->ParticipantKind, LadderParticipantKind::UserParticipantKind);
  EXPECT_EQ(ladders[1]->LadderId->ParticipantKind, LadderParticipantKind::AllianceParticipantKind);
  EXPECT_EQ(ladders[0]->LadderId->GoalKind, LadderGoalKind::TrainArmy);
  const std::int64_t minute = TimeSpan::FromMinutes(1).Ticks();
  EXPECT_EQ(ladders[0]->UTCStartTicks, now.Ticks() + 5 * minute);
  EXPECT_EQ(ladders[0]->UTCFinishTicks, now.Ticks() + 35 * minute);
  EXPECT_EQ(ladders[1]->UTCStartTicks, now.Ticks() + 10 * minute);
  EXPECT_EQ(ladders[1]->UTCFinishTicks, now.Ticks() + 40 * minute);
  // Each ladder runs for 30 minutes, and this one is removed 60 minutes after its finish at 40.
  EXPECT_EQ(ladders[1]->UTCRemoveTicks, now.Ticks() + 100 * minute);

  EXPECT_EQ(DebugCheats::ActsToComplete("7"), 3);
  // Zero acts left is an answer of its own, distinct from the empty result for text that is no
  // number.
  EXPECT_EQ(DebugCheats::ActsToComplete("10"), 0);
  EXPECT_EQ(DebugCheats::ActsToComplete("act"), std::nullopt);

  const auto text = DebugCheats::DebugText("game.example:443", "1.0.5", 42, 7);
  EXPECT_EQ(text, "Server: game.example:443\nVersion: 1.0.5; ID: Id: 42; K: 7");
}

}  // namespace
}  // namespace orbisk
