// The quest flag: which quests count as already being worked on, and the show cycle (3 s, 15 s) with what folds it
// early.
#include <gtest/gtest.h>

#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "screens/hud/town_top_quest_flag.h"
#include "state/client_city_manager.h"
#include "state/client_research_manager.h"
#include "state/user_army_manager.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// A quest that asks for a building of this type at this level. The level is the one to reach, not
// the one to start from.
Ref<QuestDescriptor> BuildQuest(BuildingType type, int level) {
  auto quest = MakeRef<QuestDescriptor>();
  quest->TriggerAction = QuestTrigger::BuildTrigger;
  quest->TriggerBuilding = MakeRef<BuildingWithLevel>();
  quest->TriggerBuilding->BuildingType = type;
  quest->TriggerBuilding->Level = level;
  return quest;
}

// A quest that asks for a number of one unit, named by its id; the queue in the army state knows
// troops by kind.
Ref<QuestDescriptor> TrainQuest(std::string unit, std::uint64_t count) {
  auto quest = MakeRef<QuestDescriptor>();
  quest->TriggerAction = QuestTrigger::TrainTrigger;
  quest->TriggerUnitId = std::move(unit);
  quest->TriggerCount = count;
  return quest;
}

Ref<QuestDescriptor> ResearchQuest(std::string id, int level) {
  auto quest = MakeRef<QuestDescriptor>();
  quest->TriggerAction = QuestTrigger::ResearchTrigger;
  quest->TriggerTech = MakeRef<ResearchWithLevel>();
  quest->TriggerTech->ResearchId = std::move(id);
  quest->TriggerTech->Level = level;
  return quest;
}

// Holds the sources the flag reads and a stage to move its time. The flag gets functions for the
// recommended quest and the open window, so a test can change those members after MakeFlag and the
// next check sees the new value.
class QuestFlag : public ::testing::Test {
 protected:
  LogCapture log;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  ClientCityManager city{game.Lifetime()};
  ClientResearchManager research{game.Lifetime()};
  UserArmyManager army{game.Lifetime()};
  engine::Stage stage;
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("Panel");
  engine::Handle<engine::EmptyBehaviour> panel = host->AddComponent<engine::EmptyBehaviour>();
  Ref<QuestDescriptor> recommended;
  bool windowOpen = false;
  int changes = 0;

  // Ends the flag's subscriptions before the managers and the counter they refer to are destroyed.
  ~QuestFlag() override { game.Terminate(); }

  std::unique_ptr<TownTopQuestFlag> MakeFlag() {
    auto flag =
        std::make_unique<TownTopQuestFlag>(game.Lifetime(), engine::HandleOf<engine::Component>(*panel),
                                           TownTopQuestFlag::Sources{.recommendedQuest = [this] { return recommended; },
                                                                     .controllerActive = [this] { return windowOpen; },
                                                                     .research = &research,
                                                                     .army = &army,
                                                                     .city = &city});
    flag->SubscribeOnChanged(game.Lifetime(), [this] { ++changes; });
    // Starts from the folded state. Hiding notifies nobody, so changes is still 0 when the test
    // gets the flag.
    flag->HideFlag();
    return flag;
  }
  // Asks the quest rule alone, without a flag, so no time has to pass.
  bool Valid(const Ref<QuestDescriptor>& quest) {
    return TownTopQuestFlag::IsValidQuest(quest.Get(), &research, &army, &city);
  }
  // Starts an upgrade in one cell. The level is the one the building has now, so passing 4 means
  // it is on its way to 5.
  void Upgrading(int cellId, BuildingType type, int level) {
    auto id = MakeRef<CityCellId>();
    id->Id = cellId;
    auto cell = MakeRef<CityCell>();
    cell->Building = MakeRef<BuildingWithLevel>();
    cell->Building->BuildingType = type;
    cell->Building->Level = level;
    cell->State = BuildingCellState::Upgrading;
    city.SetCell(id, cell, BuildAction::Started);
  }
  void Seconds(double seconds) {
    // Steps whole frames of a thirtieth of a second, dropping any fraction: 2.9 seconds become 87
    // frames.
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) stage.Step(1.0 / 30);
  }
};

TEST_F(QuestFlag, AQuestWhoseBuildingIsUpgradingToItsLevelIsNotValid) {
  const auto farm5 = BuildQuest(BuildingType::Farm, 5);
  EXPECT_TRUE(Valid(farm5));
  Upgrading(26, BuildingType::Farm, 4);
  EXPECT_FALSE(Valid(farm5));
  Upgrading(27, BuildingType::Sawmill, 4);  // another building's upgrade does not make it valid again
  EXPECT_FALSE(Valid(farm5));
  // The comparison is with the exact level under way. The farm goes from 4 to 5, so a quest for 6
  // stays valid, and so does the sawmill quest for 4 while the sawmill heads for 5.
  EXPECT_TRUE(Valid(BuildQuest(BuildingType::Farm, 6)));
  EXPECT_TRUE(Valid(BuildQuest(BuildingType::Sawmill, 4)));
}

TEST_F(QuestFlag, MissingPartsMakeAQuestInvalid) {
  EXPECT_FALSE(Valid(nullptr));
  auto building = BuildQuest(BuildingType::Farm, 1);
  building->TriggerBuilding = nullptr;
  EXPECT_FALSE(Valid(building));
  // An empty unit id names nothing to train, so the quest is invalid even though its count is set.
  EXPECT_FALSE(Valid(TrainQuest("", 5)));
}

TEST_F(QuestFlag, ATrainingQuestIsBusyOnlyWithEnoughOfItsKindQueued) {
  auto state = MakeRef<UserArmyState>();
  auto troop = MakeRef<Troop>();
  troop->CombatUnitType = MakeRef<CombatUnitType>();
  // Queued troops are matched by kind: ten infantry count for Infantry1 and not for Archers1.
  troop->CombatUnitType->Kind = CombatUnitKind::Infantry;
  troop->Amount = 10;
  state->TrainQueue.push_back(troop);
  EXPECT_TRUE(Valid(TrainQuest("Infantry1", 10)));  // nothing queued yet
  army.SetState(state);
  EXPECT_FALSE(Valid(TrainQuest("Infantry1", 10)));
  // Ten are queued and eleven are wanted, so the quest still needs the player and remains valid.
  EXPECT_TRUE(Valid(TrainQuest("Infantry1", 11)));
  EXPECT_TRUE(Valid(TrainQuest("Archers1", 5)));
}

TEST_F(QuestFlag, AResearchQuestIsBusyOnlyForTheLevelBeingResearched) {
  auto researches = MakeRef<UserResearches>();
  auto info = MakeRef<ResearchInfo>();
  info->Research = MakeRef<ResearchWithLevel>();
  info->Research->ResearchId = std::string("Tech200");
  // As with buildings, this is the level already reached: research under way at 2 leads to 3, so
  // the quest for 3 is busy and the one for 4 is not.
  info->Research->Level = 2;
  info->State = ResearchState::ResearchUpgrading;
  researches->Researches.push_back(info);
  research.SetState(researches, nullptr);
  EXPECT_FALSE(Valid(ResearchQuest("Tech200", 3)));
  EXPECT_TRUE(Valid(ResearchQuest("Tech200", 4)));
  EXPECT_TRUE(Valid(ResearchQuest("Tech400", 3)));
}

TEST_F(QuestFlag, TheFlagShowsThreeSecondsAfterACheckAndFoldsFifteenLater) {
  recommended = BuildQuest(BuildingType::Farm, 5);
  auto flag = MakeFlag();
  flag->ValidateQuestFlag();
  Seconds(2.9);
  EXPECT_FALSE(flag->ShowQuestFlag());
  Seconds(0.2);
  EXPECT_TRUE(flag->ShowQuestFlag());
  Seconds(14.8);
  EXPECT_TRUE(flag->ShowQuestFlag());
  Seconds(0.3);
  EXPECT_FALSE(flag->ShowQuestFlag());
  EXPECT_EQ(changes, 2);
}

TEST_F(QuestFlag, AWindowFoldsItAtOnceAndAGoalThatBecomesBusyStopsTheDelay) {
  recommended = BuildQuest(BuildingType::Farm, 5);
  auto flag = MakeFlag();
  flag->ValidateQuestFlag();
  Seconds(3.1);
  ASSERT_TRUE(flag->ShowQuestFlag());
  windowOpen = true;
  // The check itself folds the flag when a window is open; no stage step lies between it and the
  // expectation.
  flag->ValidateQuestFlag();
  EXPECT_FALSE(flag->ShowQuestFlag());
  // Twenty seconds are far more than the three of the delay, so this also shows that no new delay
  // was started while the window was open.
  Seconds(20);
  EXPECT_FALSE(flag->ShowQuestFlag());

  // The window closes: a new delay starts; the farm's upgrade during it (heard by the attempt) ends it.
  windowOpen = false;
  flag->ValidateQuestFlag();
  Seconds(1);
  // One second into the delay the farm sets out for level 5, the quest's goal. The five seconds
  // after it pass the three second mark, where the flag would otherwise have appeared.
  Upgrading(26, BuildingType::Farm, 4);
  Seconds(5);
  EXPECT_FALSE(flag->ShowQuestFlag());
}

TEST_F(QuestFlag, HidingTellsNoListener) {
  recommended = BuildQuest(BuildingType::Farm, 5);
  auto flag = MakeFlag();
  flag->ValidateQuestFlag();
  Seconds(3.1);
  ASSERT_TRUE(flag->ShowQuestFlag());
  // Taken after the flag is shown, because showing it counts as a change of its own.
  const int before = changes;
  flag->HideFlag();
  EXPECT_FALSE(flag->ShowQuestFlag());
  EXPECT_EQ(changes, before);
}

}  // namespace
}  // namespace orbisk
