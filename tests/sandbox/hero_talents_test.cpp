// The sandbox's hero talents: a level at a time for one point of the tree, refused without a point, at the maximum or
// with a talent it needs missing; the reset card gives every point back; each level the hero reaches grants its points,
// also when the experience comes as a quest's reward.
#include <string>

#include "sandbox/sandbox_fixture.h"

namespace orbisk::sandbox::testing {
namespace {

// Brings a signed-in player's stock and talents to a known state, gives orders through the client
// and checks what comes back. SetCount writes straight into the server's world, while Master,
// Count and Level go through client calls, so the checks see the state as it is sent to the
// player. Talent notifications gather in one list for the whole test; a test waits for the
// expected number with PumpUntil before reading it, and clears it before counting a second batch.
// The experience tests work out what they expect from the loaded game data, not from fixed
// numbers.
class HeroTalentOrders : public SignedInTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the base's SetUp only leaves that function. The macro ends this one
    // as well, so nothing is subscribed on a client that was not set up.
    ASSERT_NO_FATAL_FAILURE(SignedInTest::SetUp());
    client->Notifications().SubscribeHeroTalentMastered(
        owner.Lifetime(), [&](const Ref<HeroTalentWithLevel>& talent) { mastered.push_back(talent); });
  }
  // Sets the count rather than adding to it: 10 after 0 or after 4 leaves 10. An entry is appended
  // only when the id has none, because Count stops at the first match and would not see a second
  // entry.
  void SetCount(const std::string& id, std::uint64_t count) {
    server->Run([&](SandboxWorld& world) {
      auto& state = *world.FindPlayer(AccountStore::FirstId)->State;
      for (const auto& item : state.Inventory->Items)
        if (item->Itemid.Value() == id) {
          item->Count = count;
          return;
        }
      auto item = MakeRef<InventoryItem>();
      item->Itemid = id;
      item->Count = count;
      state.Inventory->Items.push_back(item);
    });
  }
  Ref<BoolAck> Master(const std::string& id) {
    auto request = MakeRef<TalentId>();
    request->Id = id;
    return Await(client->MasterTalent(request));
  }
  // Fetches the state anew at each call, so a value taken before an order does not follow later
  // changes. An item missing from the list and one held at zero both give 0.
  std::uint64_t Count(const std::string& id) {
    const auto state = Await(client->GetFullState(kVoid));
    for (const auto& item : state->Inventory->Items)
      if (item->Itemid.Value() == id) return item->Count;
    return 0;
  }
  // A talent without an entry counts as level 0, so a check for 0 holds whether a reset drops the
  // entry or sets its level to 0.
  std::int32_t Level(const std::string& id) {
    const auto state = Await(client->GetFullState(kVoid));
    for (const auto& talent : state->Talents->Talents)
      if (talent->TalentId.Value() == id) return talent->Level;
    return 0;
  }

  std::vector<Ref<HeroTalentWithLevel>> mastered;
};

TEST_F(HeroTalentOrders, RaisesATalentForAPointOfItsTreeAndRefusesWhatItMayNot) {
  // Four points are just enough: three go to Talent2 and one to Talent5, which leaves none for
  // Talent4.
  SetCount("HeroSkillPoints", 4);
  SetCount("HeroSkillPointsInvaders", 1);
  // Talent5 stands under Talent2, which it needs at level 3.
  EXPECT_EQ(Master("Talent5")->ErrorMessageId, ErrorMessageId::RequirementsAreNotSatisfied);
  EXPECT_EQ(Master("NoSuchTalent")->ErrorMessageId, ErrorMessageId::InvalidRequest);
  for (int level = 1; level <= 3; ++level) ASSERT_TRUE(Master("Talent2")->Result) << level;
  EXPECT_EQ(Level("Talent2"), 3);
  // 4 - 3 = 1 also shows that the two refused orders before cost no point.
  EXPECT_EQ(Count("HeroSkillPoints"), 1u);
  ASSERT_TRUE(PumpUntil([&] { return mastered.size() == 3; }));
  EXPECT_EQ(mastered.back()->TalentId.Value(), "Talent2");
  EXPECT_EQ(mastered.back()->Level, 3);

  ASSERT_TRUE(Master("Talent5")->Result);
  EXPECT_EQ(Master("Talent4")->ErrorMessageId, ErrorMessageId::NotEnoughItems) << "the main tree's points are spent";
  // The other tree spends its own points.
  ASSERT_TRUE(Master("Talent16")->Result);
  EXPECT_EQ(Count("HeroSkillPointsInvaders"), 0u);

  // Talent3 goes to level 5 at most.
  SetCount("HeroSkillPoints", 10);
  // Places the talent at its top level directly. This relies on Talent3 having no entry yet, as a
  // second one would be added beside it. The ten points held rule out a refusal for lack of
  // points.
  server->Run([](SandboxWorld& world) {
    auto& talents = world.FindPlayer(AccountStore::FirstId)->State->Talents->Talents;
    auto top = MakeRef<HeroTalentWithLevel>();
    top->TalentId = "Talent3";
    top->Level = 5;
    talents.push_back(top);
  });
  EXPECT_EQ(Master("Talent3")->ErrorMessageId, ErrorMessageId::MaxLevelReached);
  EXPECT_EQ(Count("HeroSkillPoints"), 10u);
}

TEST_F(HeroTalentOrders, TheResetCardGivesEveryPointBackToItsTree) {
  SetCount("HeroSkillPoints", 2);
  SetCount("HeroSkillPointsInvaders", 1);
  SetCount("CardHeroPointsReset", 1);
  ASSERT_TRUE(Master("Talent1")->Result);
  ASSERT_TRUE(Master("Talent1")->Result);
  ASSERT_TRUE(Master("Talent17")->Result);
  // All three notices must be in before the list is cleared; a late one, at level 1 or 2, would be
  // taken for one of the reset's.
  ASSERT_TRUE(PumpUntil([&] { return mastered.size() == 3; }));
  mastered.clear();

  auto request = MakeRef<InventoryItemId>();
  request->Id = "CardHeroPointsReset";
  ASSERT_TRUE(Await(client->ApplyItem(request))->Result);
  EXPECT_EQ(Count("HeroSkillPoints"), 2u);
  EXPECT_EQ(Count("HeroSkillPointsInvaders"), 1u);
  EXPECT_EQ(Level("Talent1"), 0);
  // Three levels were bought but only two talents hold them, and the reset tells of each talent
  // once, at level 0.
  ASSERT_TRUE(PumpUntil([&] { return mastered.size() == 2; }));
  for (const auto& talent : mastered) EXPECT_EQ(talent->Level, 0) << talent->TalentId.Value();
}

TEST_F(HeroTalentOrders, AHeroRisingByExperienceGainsTheTalentPointsOfEachLevelReached) {
  // One point is held beforehand, so that adding to the stock can be told from overwriting it.
  SetCount("HeroSkillPoints", 1);
  SetCount("CardXP_1K", 1);
  const auto goldBefore = Count("Gold");
  const auto influenceBefore = Count("Influence");
  auto request = MakeRef<InventoryItemId>();
  request->Id = "CardXP_1K";
  ASSERT_TRUE(Await(client->ApplyItem(request))->Result);
  const auto state = Await(client->GetFullState(kVoid));
  const std::int32_t level = static_cast<std::int32_t>(state->Hero->Level);
  ASSERT_GT(level, 2) << "a thousand points of experience raise a new hero by several levels";
  std::int64_t main = 0;
  std::int64_t invaders = 0;
  std::int64_t gold = 0;
  std::int64_t influence = 0;
  server->Run([&](SandboxWorld& world) {
    for (const auto& descriptor : world.GameData().Bundle().HeroDescriptor) {
      // Gold and influence are given per level and summed, but the skill points are running
      // totals, so their gain is a difference. For a hero who reaches level 4, gold adds the rows
      // 2, 3 and 4, while the points are row 4's total less row 1's. The sums are signed because
      // row 1 may be read first and take them below zero.
      if (descriptor->Level > 1 && descriptor->Level <= level) gold += descriptor->Gold;
      if (descriptor->Level > 1 && descriptor->Level <= level) influence += descriptor->Influence;
      if (descriptor->Level == 1) main -= descriptor->TotalMainSkillPoints;
      if (descriptor->Level == 1) invaders -= descriptor->TotalInvaderSkillPoints;
      if (descriptor->Level == level) main += descriptor->TotalMainSkillPoints;
      if (descriptor->Level == level) invaders += descriptor->TotalInvaderSkillPoints;
    }
  });
  // Without a gain above zero the comparison for the invaders' tree would pass even if nothing
  // were granted.
  ASSERT_GT(invaders, 0);
  EXPECT_EQ(Count("HeroSkillPoints"), static_cast<std::uint64_t>(1 + main)) << "added to the points held";
  EXPECT_EQ(Count("HeroSkillPointsInvaders"), static_cast<std::uint64_t>(invaders));
  // The gold and influence that the level's window announces.
  ASSERT_GT(gold, 0);
  EXPECT_EQ(Count("Gold"), goldBefore + static_cast<std::uint64_t>(gold));
  EXPECT_EQ(Count("Influence"), influenceBefore + static_cast<std::uint64_t>(influence));
}

TEST_F(HeroTalentOrders, ExperienceInAQuestsRewardRaisesTheHero) {
  // The done quest whose loot holds the most experience.
  std::string questId;
  std::uint64_t experience = 0;
  std::uint64_t secondLevel = 0;
  server->Run([&](SandboxWorld& world) {
    const auto& data = world.GameData().Bundle();
    // Compares single XP slots, not a container's sum, and keeps the first of equal ones. The
    // count is a floating-point number in the game data, hence the casts.
    for (const auto& quest : data.QuestsDescriptors)
      for (const auto& loot : data.LootContainers)
        if (quest && loot && loot->Id.Value() == quest->LootContainerId.Value())
          for (const auto& slot : loot->Slots)
            if (slot && slot->InventoryItemId.Value() == "XP" && slot->Count > static_cast<double>(experience)) {
              experience = static_cast<std::uint64_t>(slot->Count);
              questId = quest->Id.Value();
            }
    for (const auto& descriptor : data.HeroDescriptor)
      if (descriptor->Level == 2) secondLevel = static_cast<std::uint64_t>(descriptor->TotalXP);
    // Marked done directly in the world, so the claim can be made without playing the quest.
    world.FindPlayer(AccountStore::FirstId)->QuestsDone.push_back(questId);
  });
  // The reward must reach level 2's total by itself, or a hero who stays at his level would prove
  // nothing.
  ASSERT_GE(experience, secondLevel) << "no quest pays a level's experience";
  std::vector<std::int32_t> raised;
  client->Notifications().SubscribeHeroLevelChanged(
      owner.Lifetime(), [&](const Ref<HeroLevelInfo>& level) { raised.push_back(level->NewLevel); });
  const auto before = Await(client->GetFullState(kVoid))->Hero->Level;
  const auto pointsBefore = Count("HeroSkillPoints");
  auto request = MakeRef<QuestId>();
  request->Id = questId;
  ASSERT_TRUE(Await(client->ClaimSuggestedQuest(request))->Result);
  const auto state = Await(client->GetFullState(kVoid));
  EXPECT_GT(state->Hero->Level, before) << experience << " experience from " << questId;
  EXPECT_GT(Count("HeroSkillPoints"), pointsBefore);
  EXPECT_EQ(Count("XP"), experience);
  ASSERT_TRUE(PumpUntil([&] { return !raised.empty(); }));
  // Only the last notice is compared, so the check holds for one notice per level as for a single
  // one for the whole rise.
  EXPECT_EQ(raised.back(), static_cast<std::int32_t>(state->Hero->Level));
}

}  // namespace
}  // namespace orbisk::sandbox::testing
