// The tutorial steps' common base and the finding utilities: finishing with and without telling the manager, one
// wait at a time that ends with the step, and buttons and rows found by anchor kind and by value.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "protocol/messages.h"
#include "support/state_stage.h"
#include "tutorial/steps/tutorial_step.h"
#include "tutorial/steps/tutorial_utils.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/tutorial/tutorial_value_object.h"

namespace orbisk {
namespace {

// Carries any value as a list row would, so a test can choose both the value and its type.
struct Row final : engine::Component, ITutorialValueObject {
  std::any value;
  std::any GetTutorialValue() const override { return value; }
};

struct Steps : ::testing::Test, testing::GameStage {
  // Ends the game's lifetime before the base classes, and with them the routines, are taken down.
  ~Steps() override { game.Terminate(); }
};

TEST_F(Steps, FinishTellsTheManagerAndForceFinishDoesNot) {
  int finished = 0;
  TutorialStep step(game.Lifetime(), routines);
  step.SubscribeOnFinish(game.Lifetime(), [&] { ++finished; });
  // Ends the step without a word to its subscribers; the count moves only with the Finish that
  // follows.
  step.ForceFinish();
  EXPECT_EQ(finished, 0);
  step.Finish();
  EXPECT_EQ(finished, 1) << "a finish after the step's lifetime ended still tells";
}

// Brings the wait into a struct's public part, so that tests can call it directly.
struct Waiting : TutorialStep {
  using TutorialStep::TutorialStep;
  using TutorialStep::WaitForTrueThenAction;
};

TEST_F(Steps, AWaitRunsAtOnceWhenItHoldsAndANewOneReplacesTheOld) {
  Waiting step(game.Lifetime(), routines);
  int now = 0;
  step.WaitForTrueThenAction([] { return true; }, [&] { ++now; });
  EXPECT_EQ(now, 1) << "before the call returns";

  // Both waits watch the same flag, so if the first had survived, both results would turn true
  // together.
  bool first = false, second = false, ready = false;
  step.WaitForTrueThenAction([&] { return ready; }, [&] { first = true; });
  step.WaitForTrueThenAction([&] { return ready; }, [&] { second = true; });
  ready = true;
  Frames(10);
  EXPECT_FALSE(first) << "the first wait was stopped";
  EXPECT_TRUE(second);
}

TEST_F(Steps, AWaitEndsWithItsStep) {
  // Declared outside the block because the callbacks hold references to them, and the frames below
  // run after the step is gone.
  bool called = false, ready = false;
  {
    Waiting step(game.Lifetime(), routines);
    step.WaitForTrueThenAction([&] { return ready; }, [&] { called = true; });
    step.Finish();
  }
  ready = true;
  Frames(10);
  EXPECT_FALSE(called);
}

TEST_F(Steps, AnchorsAreFoundUnderTheirRootAndRowsByValue) {
  auto root = engine::SceneObject::Create("Root");
  auto inside = engine::SceneObject::Create("Inside", root);
  // Has the same anchor kind but no place under the root, so a search that ignored the root could
  // return the wrong object.
  auto elsewhere = engine::SceneObject::Create("Elsewhere");
  inside->AddComponent<TutorialAnchor>()->anchorKind = TutorialAnchorKind::ButtonCampaignClaim;
  elsewhere->AddComponent<TutorialAnchor>()->anchorKind = TutorialAnchorKind::ButtonCampaignClaim;
  EXPECT_EQ(TutorialUtils::FindButton(*root, TutorialAnchorKind::ButtonCampaignClaim).Get(), inside.Get());
  EXPECT_FALSE(TutorialUtils::FindButton(*root, TutorialAnchorKind::ButtonBuild));
  // Without a root either anchor would do, so only the finding is checked and not which one.
  EXPECT_TRUE(TutorialUtils::FindButtonInScene(stage, TutorialAnchorKind::ButtonCampaignClaim));
  inside->SetActive(false);
  EXPECT_FALSE(TutorialUtils::FindButton(*root, TutorialAnchorKind::ButtonCampaignClaim)) << "only active anchors";

  EXPECT_TRUE(
      TutorialUtils::IsAnchor(elsewhere->GetComponent<TutorialAnchor>(), TutorialAnchorKind::ButtonCampaignClaim));
  EXPECT_TRUE(TutorialUtils::IsAnchor(TutorialAnchorKind::ButtonBuild, TutorialAnchorKind::ButtonBuild));
  // An empty value is simply no match and must not throw. The calls above show the two forms that
  // count: an anchor component and the bare kind.
  EXPECT_FALSE(TutorialUtils::IsAnchor(std::any(), TutorialAnchorKind::ButtonBuild));

  auto rows = engine::SceneObject::Create("Rows");
  auto tech = engine::SceneObject::Create("Tech", rows);
  // Spelled as std::string because std::any keeps the exact type; a bare literal would be stored
  // as a character pointer and would not compare as a string.
  tech->AddComponent<Row>()->value = std::string("Tech200");
  EXPECT_EQ(TutorialUtils::FindTabItemTarget(*rows, std::string("Tech200")).Get(), tech.Get())
      << "an equal value, another object";
  EXPECT_FALSE(TutorialUtils::FindTabItemTarget(*rows, std::string("Tech201")));
  EXPECT_FALSE(TutorialUtils::FindTabItemTarget(*rows, 200)) << "another type";
}

TEST(TutorialValues, CampaignQuestsAreTheSameByTheirId) {
  // Two calls make two separate objects, so equality can't come from the pointer. Id 3 with 0 and
  // with 5 points is the same quest, while ids 3 and 4 with equal points are not.
  const auto quest = [](std::int64_t id, std::int64_t points) {
    auto state = MakeRef<CampaignQuestState>();
    state->QuestId = MakeRef<CampaignQuestId>();
    state->QuestId->Id = id;
    state->CurrentPoints = points;
    return state;
  };
  EXPECT_TRUE(TutorialValues::Equal(quest(3, 0), quest(3, 5)));
  EXPECT_FALSE(TutorialValues::Equal(quest(3, 0), quest(4, 0)));
  EXPECT_TRUE(TutorialValues::Equal(BuildingType::Farm, BuildingType::Farm));
  EXPECT_FALSE(TutorialValues::Equal(BuildingType::Farm, BuildingType::Academy));
}

}  // namespace
}  // namespace orbisk
