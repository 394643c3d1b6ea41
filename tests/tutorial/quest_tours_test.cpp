// The quests' tours without a city: what ends a tour and what leaves it running, the research categories' anchors,
// and the manager's one tour at a time. (The journeys play the tours with the city, the screens and the arrow.)
#include <gtest/gtest.h>

#include <any>

#include "city/scene/place_component.h"
#include "engine/scene/scene_object.h"
#include "protocol/messages.h"
#include "support/state_stage.h"
#include "tutorial/quests/quest_build.h"
#include "tutorial/quests/quest_research.h"
#include "tutorial/quests/quest_train.h"
#include "tutorial/quests/quest_tutorial_manager.h"

namespace orbisk {
namespace {

// Takes the plain stage, not the one with the checked log and the push dispatcher, because these
// tours are built without a player's state.
struct QuestTours : ::testing::Test, testing::GameStage {
  ~QuestTours() override { game.Terminate(); }

  template <class Step>
  void Finishes(Step& step) {
    // The callback shares ownership of its counter. The subscription lasts as long as the game,
    // longer than the step in a test or an entry in counts, so after counts.clear() a late call
    // still has a counter to raise.
    auto count = std::make_shared<int>(0);
    step.SubscribeOnFinish(game.Lifetime(), [count] { ++*count; });
    counts.push_back(count);
  }
  // The index follows the order of the Finishes calls since the last clear; at() throws if there
  // was none.
  int Finished(size_t index = 0) const { return *counts.at(index); }
  std::vector<std::shared_ptr<int>> counts;

  static Ref<BuildingWithLevel> Farm(int level) {
    auto building = MakeRef<BuildingWithLevel>();
    building->BuildingType = BuildingType::Farm;
    building->Level = level;
    return building;
  }
};

// There is no city, so the step finds no cell for the Farm. A text is ignored, but a place ends
// the tour whatever its id, since there is no cell to compare it with.
TEST_F(QuestTours, WithoutAPlaceOfItsOwnAnyTappedPlaceEndsABuildTour) {
  QuestBuild step(Farm(2), game.Lifetime(), routines);
  Finishes(step);
  EXPECT_FALSE(step.cell);
  step.OnTutorialAction(std::any(std::string("Attack")));
  EXPECT_EQ(Finished(), 0) << "an object of no meaning to the tour";
  auto place = engine::SceneObject::Create("Place")->AddComponent<PlaceComponent>();
  place->PlaceID = 0;
  step.OnTutorialAction(std::any(place));
  EXPECT_EQ(Finished(), 1) << "not compared with a missing cell's id";
}

TEST_F(QuestTours, TheAskedButtonEndsATourAndTheFirstClosingOfTheScreensDoesNot) {
  struct Case {
    const char* name;
    TutorialAnchorKind anchor;
  };
  for (const Case& c :
       {Case{"build", TutorialAnchorKind::ButtonBuild}, Case{"gold", TutorialAnchorKind::ButtonBuildForGold}}) {
    SCOPED_TRACE(c.name);
    QuestBuild step(Farm(1), game.Lifetime(), routines);
    // Empties the counters so that Finished() without an index speaks of this pass's step and not
    // of an earlier one.
    counts.clear();
    Finishes(step);
    step.OnUIAction(UIActionKind::UIClosed, {});
    step.OnUIAction(UIActionKind::TabClosed, {});
    EXPECT_EQ(Finished(), 0) << "the start's own closing, and what the build tour ignores";
    step.OnTutorialAction(std::any(c.anchor));
    EXPECT_EQ(Finished(), 1);
  }

  // The unit's id alone decides the building: "Infantry1" leads to the Barracks and is not a
  // beast.
  QuestTrain train("Infantry1", game.Lifetime(), routines);
  counts.clear();
  Finishes(train);
  EXPECT_EQ(train.buildingTarget, BuildingType::Barracks);
  EXPECT_FALSE(train.IsBeasts());
  train.OnUIAction(UIActionKind::UIClosed, {});
  EXPECT_EQ(Finished(), 0);
  train.OnUIAction(UIActionKind::TabOpened, {});
  EXPECT_EQ(Finished(), 1) << "a training tour ends on any other screen";

  QuestBuild build(Farm(1), game.Lifetime(), routines);
  counts.clear();
  Finishes(build);
  // The same UIClosed that left the earlier build tours running ends this one, because a tab was
  // opened before it. The order of the two events is what matters.
  build.OnUIAction(UIActionKind::TabOpened, {});
  EXPECT_EQ(Finished(), 0) << "a build tour waits on other screens";
  build.OnUIAction(UIActionKind::UIClosed, {});
  EXPECT_EQ(Finished(), 1) << "closing the screens after a tab opened ends it";
}

// Groups without an anchor of their own in the academy give none instead of a wrong category.
TEST_F(QuestTours, AResearchTourKeepsToItsWayAndEndsOnAnythingElse) {
  EXPECT_EQ(QuestResearch::GetCategoryTarget(ResearchVisualGroup::Economy), TutorialAnchorKind::AcademyEconomic);
  EXPECT_EQ(QuestResearch::GetCategoryTarget(ResearchVisualGroup::Invaders), TutorialAnchorKind::AcademyInviders);
  EXPECT_EQ(QuestResearch::GetCategoryTarget(ResearchVisualGroup::Beast), TutorialAnchorKind::none);
  EXPECT_EQ(QuestResearch::GetCategoryTarget(ResearchVisualGroup::MilitaryUpgrade), TutorialAnchorKind::none);

  auto research = MakeRef<ResearchWithLevel>();
  research->ResearchId = std::string("Tech101");
  research->Level = 1;
  QuestResearch step(research, game.Lifetime(), routines);
  Finishes(step);
  step.OnTutorialAction(std::any(TutorialAnchorKind::ButtonStartQuestInfo));
  step.OnTutorialAction(std::any(TutorialAnchorKind::AcademyEconomic));
  EXPECT_EQ(Finished(), 0) << "the quest window's start and the category of its group";
  // An empty any holds no type, so the step has to cope with a value that matches nothing it
  // knows. It counts as leaving the way and ends the tour.
  step.OnTutorialAction(std::any());
  EXPECT_EQ(Finished(), 1) << "anything else, none included";
}

// One descriptor is changed between the runs, so each run depends on the trigger it has at that
// moment. The subscriber on the first tour must not hear of its replacement, or a replaced tour
// would pass for a finished one.
TEST_F(QuestTours, ANewTourReplacesTheRunningOneWithoutTellingAndAnUnknownTriggerStartsNone) {
  QuestTutorialManager manager(game.Lifetime(), routines);
  auto quest = MakeRef<QuestDescriptor>();
  quest->TriggerAction = QuestTrigger::TrainTrigger;
  quest->TriggerUnitId = "Infantry1";
  manager.RunQuestTutorial(quest);
  auto* first = manager.CurrentStep();
  ASSERT_NE(first, nullptr);
  int told = 0;
  first->SubscribeOnFinish(game.Lifetime(), [&] { ++told; });
  quest->TriggerAction = QuestTrigger::ResearchTrigger;
  manager.RunQuestTutorial(quest);
  EXPECT_EQ(told, 0) << "force-finished";
  EXPECT_NE(manager.CurrentStep(), nullptr);

  // Neither the unknown trigger nor the null quest brings a new tour, and the research tour that
  // was running is gone after the first of them.
  quest->TriggerAction = static_cast<QuestTrigger>(9);
  manager.RunQuestTutorial(quest);
  EXPECT_EQ(manager.CurrentStep(), nullptr);
  manager.RunQuestTutorial(nullptr);
  EXPECT_EQ(manager.CurrentStep(), nullptr);

  quest->TriggerAction = QuestTrigger::BuildTrigger;
  quest->TriggerBuilding = Farm(1);
  manager.RunQuestTutorial(quest);
  ASSERT_NE(manager.CurrentStep(), nullptr);
  // The tap goes to the step, and the manager learns of the finish and drops it. That is why
  // CurrentStep is asked again below instead of keeping the pointer.
  manager.CurrentStep()->OnTutorialAction(std::any(TutorialAnchorKind::ButtonBuild));
  EXPECT_EQ(manager.CurrentStep(), nullptr) << "a finished tour is forgotten";
  Frames(2);
}

}  // namespace
}  // namespace orbisk
