// The sandbox's campaign: a new player's and a finished tutorial's start, acts that the city's state completes,
// quests claimed for the act's points, troops for the own village counted, and claims that move on to the next act and
// the next chapter.
#include <gtest/gtest.h>

#include "sandbox/campaign_book.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {
namespace {

// Appends a new entry straight to the city, with no timer, charge or push, and never replaces one
// of the same type. CellId keeps its default, so entries are told apart by type, level and state
// alone. State and State->Buildings must be set beforehand, as NewPlayer does.
void AddBuilding(Player& player, BuildingType type, std::int32_t level,
                 BuildingCellState state = BuildingCellState::Normal) {
  auto entry = MakeRef<BuildingWithCell>();
  entry->CellId = MakeRef<CityCellId>();
  entry->Cell = MakeRef<CityCell>();
  entry->Cell->Building = MakeRef<BuildingWithLevel>();
  entry->Cell->Building->BuildingType = type;
  entry->Cell->Building->Level = level;
  entry->Cell->State = state;
  player.State->Buildings->Buildings.push_back(entry);
}

// Fills in the city's list and the campaign and leaves UserArmy alone, so a test that counts
// troops has to set one first.
Player NewPlayer() {
  Player player;
  player.State = MakeRef<UserFullState>();
  player.State->Buildings = MakeRef<CityBuildings>();
  player.Campaign = CampaignBook::NewPlayer();
  return player;
}

// The reference is to the act that is current at the time of the call. Once ClaimAct has moved on,
// call this again to see the new one.
const CampaignActState& Current(Player& player) { return *CampaignBook::Of(player)->CurrentChapter->CurrentAct; }

TEST(SandboxCampaign, PastTheTutorialTheNineActsAreClaimedWithTheirPlacesAndTheTenthRuns) {
  const auto campaign = CampaignBook::PastTutorial();
  const auto& chapter = *campaign->CurrentChapter;
  // An assertion that stops the test, since back() below needs a list that isn't empty.
  ASSERT_EQ(chapter.ClaimedActs.size(), 9u);
  // Nine claimed acts, the tenth running and one still to come make 11.
  EXPECT_EQ(chapter.TotalActs, 11);
  for (const auto& act : chapter.ClaimedActs) {
    EXPECT_EQ(act->Status, CampaignItemStatus::CI_Claimed);
    // The loop's next check reads through the descriptor, so a missing one has to end the test
    // here.
    ASSERT_TRUE(act->Descriptor) << "a claimed act keeps what it opened";
    EXPECT_TRUE(act->Descriptor->TutorialEnabled);
  }
  EXPECT_EQ(chapter.ClaimedActs.back()->Descriptor->BuildingPlaces,
            std::vector<std::int32_t>{CampaignBook::kAllPlaces});
  EXPECT_EQ(chapter.CurrentAct->ActId->Id.Value(), "10");
  EXPECT_FALSE(chapter.CurrentAct->Descriptor->TutorialEnabled);
  EXPECT_EQ(CampaignBook::NewPlayer()->CurrentChapter->CurrentAct->ActId->Id.Value(), "1");
}

TEST(SandboxCampaign, AnActIsDoneOnceTheCityHoldsWhatItAsksAndIsClaimedOnlyThen) {
  Player player = NewPlayer();
  CampaignActId first;
  first.Id = "1";
  EXPECT_FALSE(CampaignBook::ClaimAct(player, first)) << "not completed yet";
  // The level is already 1, so it is the Upgrading state alone that keeps this sawmill from
  // counting.
  AddBuilding(player, BuildingType::Sawmill, 1, BuildingCellState::Upgrading);
  EXPECT_FALSE(CampaignBook::Reckon(player)) << "a sawmill going up does not count";
  // This adds a second sawmill beside the unfinished one: one finished building of the type is
  // enough.
  AddBuilding(player, BuildingType::Sawmill, 1);
  EXPECT_TRUE(CampaignBook::Reckon(player));
  EXPECT_EQ(Current(player).Status, CampaignItemStatus::CI_Completed);
  // Reckon reports whether it changed something, not whether the act is done: the act is still
  // completed here, yet the answer is false.
  EXPECT_FALSE(CampaignBook::Reckon(player)) << "nothing changed since";

  CampaignActId other;
  other.Id = "2";
  // The current act is completed at this point, so the refusal comes from the id, which names the
  // act after it.
  EXPECT_FALSE(CampaignBook::ClaimAct(player, other)) << "only the current act";
  const auto claimed = CampaignBook::ClaimAct(player, first);
  ASSERT_TRUE(claimed);
  EXPECT_EQ(claimed->Status, CampaignItemStatus::CI_Claimed);
  EXPECT_EQ(Current(player).ActId->Id.Value(), "2");
  // The current act is now 2, so the id that worked a moment ago no longer matches.
  EXPECT_FALSE(CampaignBook::ClaimAct(player, first)) << "claimed once";
}

// The act after the tutorial asks for troops for the own village: arrivals count up to its goal, and only while it
// is the current act.
TEST(SandboxCampaign, TheVillageActCountsTheTroopsThatReachTheVillage) {
  Player player = NewPlayer();
  EXPECT_FALSE(CampaignBook::HelpsVillage(player));
  EXPECT_FALSE(CampaignBook::Helped(player, 10)) << "the tutorial's first act asks for no troops";
  player.Campaign = CampaignBook::PastTutorial();
  ASSERT_TRUE(CampaignBook::HelpsVillage(player));
  // Helped changes the act in place, so this one reference shows the points and status after each
  // call, up to the claim.
  const auto& act = Current(player);
  EXPECT_EQ(act.Descriptor->ActKind, static_cast<std::int32_t>(CampaignActKindEnum::A_HelpNpc));
  EXPECT_EQ(act.Goal, 50);
  // An arrival of no troops changes nothing and so reports false.
  EXPECT_FALSE(CampaignBook::Helped(player, 0));
  EXPECT_TRUE(CampaignBook::Helped(player, 30));
  EXPECT_EQ(act.CurrentPoints, 30);
  EXPECT_EQ(act.Status, CampaignItemStatus::CI_Started);
  EXPECT_TRUE(CampaignBook::Helped(player, 30));
  // 30 and 30 would make 60; the goal of 50 caps it.
  EXPECT_EQ(act.CurrentPoints, 50) << "no more than the goal";
  EXPECT_EQ(act.Status, CampaignItemStatus::CI_Completed);
  EXPECT_FALSE(CampaignBook::Helped(player, 5)) << "a completed act takes no more";
  ASSERT_TRUE(CampaignBook::ClaimAct(player, *act.ActId));
  EXPECT_EQ(Current(player).ActId->Id.Value(), "11");
  EXPECT_FALSE(CampaignBook::HelpsVillage(player));
}

TEST(SandboxCampaign, AQuestIsClaimedForItsPointsAndTheLastActOpensTheNextChapter) {
  Player player = NewPlayer();
  player.Campaign = CampaignBook::PastTutorial();
  // Puts the last act in place directly. The tenth is skipped rather than claimed, which is why
  // the chapter ends with 9 + 1 = 10 claimed acts and not 11.
  player.Campaign->CurrentChapter->CurrentAct = CampaignBook::Act(1, 11);
  auto& act = *player.Campaign->CurrentChapter->CurrentAct;
  // Quests are picked by position; the check of the kind below stops the test if the order in the
  // act changes.
  const auto spend = act.ActiveQuests[3];
  ASSERT_EQ(spend->Descriptor->QuestKind, static_cast<std::int32_t>(CampaignQuestKindEnum::Q_SpendResources));
  EXPECT_FALSE(CampaignBook::ClaimQuest(player, *spend->QuestId)) << "not done yet";
  CampaignBook::AddQuestPoints(spend, spend->Goal);
  EXPECT_EQ(spend->Status, CampaignItemStatus::CI_Completed);
  ASSERT_TRUE(CampaignBook::ClaimQuest(player, *spend->QuestId));
  // Claiming the quest moves the act from 0 to 1 point; completing it alone has not been claimed
  // for anything yet.
  EXPECT_EQ(act.CurrentPoints, 1);
  EXPECT_EQ(spend->Status, CampaignItemStatus::CI_Claimed);

  // Sets the act as done by hand instead of claiming the remaining quests, because ClaimAct takes
  // a completed act only.
  act.CurrentPoints = act.Goal;
  act.Status = CampaignItemStatus::CI_Completed;
  ASSERT_TRUE(CampaignBook::ClaimAct(player, *act.ActId));
  const auto& campaign = *player.Campaign;
  ASSERT_EQ(campaign.ClaimedChapters.size(), 1u);
  EXPECT_EQ(campaign.ClaimedChapters[0]->Status, CampaignItemStatus::CI_Claimed);
  EXPECT_EQ(campaign.ClaimedChapters[0]->ClaimedActs.size(), 10u) << "the tutorial's nine and the last";
  EXPECT_EQ(Current(player).ChapterId.Value(), "2");
  // Act ids start again at 1 in the new chapter, so the chapter's id has to be checked along with
  // the act's.
  EXPECT_EQ(Current(player).ActId->Id.Value(), "1");
}

TEST(SandboxCampaign, TheArmyActCountsItsUnitUpToTheGoal) {
  Player player = NewPlayer();
  auto& chapter = *player.Campaign->CurrentChapter;
  chapter.CurrentAct = CampaignBook::Act(1, 7);
  // NewPlayer sets no army, and the troop below needs a list to go into.
  player.State->UserArmy = MakeRef<UserArmyState>();
  auto troop = MakeRef<Troop>();
  troop->CombatUnitType = MakeRef<CombatUnitType>();
  troop->CombatUnitType->Name = std::string("Infantry1");
  troop->Amount = 4;
  player.State->UserArmy->CityTroops.push_back(troop);
  EXPECT_TRUE(CampaignBook::Reckon(player));
  EXPECT_EQ(Current(player).CurrentPoints, 4);
  // The army holds this same troop object, so the new amount is what Reckon reads next: 4 gave 4
  // points, 25 is cut to the goal of 10.
  troop->Amount = 25;
  EXPECT_TRUE(CampaignBook::Reckon(player));
  EXPECT_EQ(Current(player).CurrentPoints, 10);
  EXPECT_EQ(Current(player).Status, CampaignItemStatus::CI_Completed);
}

TEST(SandboxCampaign, ATutorialActTakesItsQuestsPointsOnceTheyAreDone) {
  Player player = NewPlayer();
  CampaignBook::Of(player)->CurrentChapter->CurrentAct = CampaignBook::Act(1, 3);
  AddBuilding(player, BuildingType::Farm, 1);
  EXPECT_FALSE(CampaignBook::Reckon(player));
  // The city now holds farms at levels 1 and 2. The first did not satisfy the quest, the second
  // does.
  AddBuilding(player, BuildingType::Farm, 2);
  EXPECT_TRUE(CampaignBook::Reckon(player));
  // A single Reckon has taken the quest through to Claimed and completed the act with its points;
  // no ClaimQuest is called.
  EXPECT_EQ(Current(player).ActiveQuests.front()->Status, CampaignItemStatus::CI_Claimed);
  EXPECT_EQ(Current(player).Status, CampaignItemStatus::CI_Completed) << "the act is claimable, not each quest";
}

TEST(SandboxCampaign, TheDepositActCountsAGatheringOnlyAtTheDepositItNamed) {
  Player player = NewPlayer();
  auto& chapter = *CampaignBook::Of(player)->CurrentChapter;
  chapter.CurrentAct = CampaignBook::Act(1, 8);
  KingdomLocation named, other;
  named.X = 104;
  named.Y = 99;
  other.X = 90;
  other.Y = 90;
  CampaignActOrQuestRequest request;
  request.ActId = MakeRef<CampaignActId>();
  // Act 8 is running, so a request that names act 7 must leave TutorialDeposit unset.
  request.ActId->Id = "7";
  CampaignBook::NameDeposit(player, request, named);
  EXPECT_FALSE(player.TutorialDeposit) << "asked for another act";
  request.ActId->Id = "8";
  CampaignBook::NameDeposit(player, request, named);
  ASSERT_TRUE(player.TutorialDeposit);
  // A gathering at 90:90 is turned down by its coordinates, with 104:99 named, and leaves the act
  // open for the right one.
  EXPECT_FALSE(CampaignBook::Gathered(player, other));
  EXPECT_EQ(Current(player).Status, CampaignItemStatus::CI_Started);
  EXPECT_TRUE(CampaignBook::Gathered(player, named));
  EXPECT_EQ(Current(player).Status, CampaignItemStatus::CI_Completed);
}

}  // namespace
}  // namespace orbisk::sandbox
