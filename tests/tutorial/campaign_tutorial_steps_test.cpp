// The campaign tutorial's steps: when an act counts as complete, the building targets still to reach, the step
// each act gets, the upgrade under way towards a target, and the waits for a button: one at a time, ending with the
// step, except the opening's last one, which points at the act's button after the opening has finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/timer_manager.h"
#include "protocol/messages.h"
#include "screens/campaign/campaign_screens.h"
#include "state/campaign_manager.h"
#include "state/player_state.h"
#include "state/scripted_rpc.h"
#include "support/state_stage.h"
#include "tutorial/campaign/campaign_tutorial_acts.h"
#include "tutorial/campaign/campaign_tutorial_context.h"
#include "tutorial/campaign/campaign_tutorial_start.h"
#include "tutorial/campaign/campaign_tutorial_utils.h"
#include "tutorial/campaign/tutorial_overlays.h"
#include "tutorial/tutorial_manager.h"
#include "ui/tutorial/tutorial_anchor.h"

namespace orbisk {
namespace {

// What the steps showed, in order.
struct Overlays final : ITutorialOverlays {
  void ShowArrow(const engine::Handle<engine::SceneObject>& target, const engine::Handle<engine::SceneObject>&,
                 ArrowDirection, bool) override {
    // A missing target is recorded as "none", so an arrow that points at nothing still leaves an
    // entry in the list.
    shown.push_back("arrow " + (target ? target->Name() : std::string("none")));
  }
  void HideArrow(bool) override { shown.emplace_back("hide arrow"); }
  // The answer stays false even right after ShowArrow, so a step that asks is told that no arrow
  // is up. The tests read the arrows from the recorded entries instead.
  bool ArrowVisible() const override { return false; }
  void ShowSmallLocale(const std::string& key, PopupPosition) override { shown.push_back("small " + key); }
  void ShowBigLocale(const std::string& key, PopupActions) override { shown.push_back("big " + key); }
  void HidePopups() override { shown.emplace_back("hide popups"); }
  bool IsBigPopup(const std::any&) const override { return false; }
  void Lock(std::function<void(const engine::PointerEvent&)>) override { shown.emplace_back("lock"); }
  void Unlock() override {}

  // Keeps the entries that begin with "arrow " and cuts those six characters, so "arrow Build"
  // gives "Build". "hide arrow" does not begin that way and is left out.
  std::vector<std::string> Arrows() const {
    std::vector<std::string> arrows;
    for (const auto& entry : shown)
      if (entry.starts_with("arrow ")) arrows.push_back(entry.substr(6));
    return arrows;
  }
  std::vector<std::string> shown;
};

// The act comes without quests and without a target building; a test that needs them adds them
// afterwards. The default status is Started, so completion then has to come from the kind and the
// quests.
Ref<CampaignActState> Act(const std::string& id, int kind, CampaignItemStatus status = CampaignItemStatus::CI_Started) {
  auto act = MakeRef<CampaignActState>();
  act->ActId = MakeRef<CampaignActId>();
  act->ActId->Id = id;
  act->Descriptor = MakeRef<CampaignActDescriptor>();
  act->Descriptor->ActKind = kind;
  act->Status = status;
  return act;
}

// EmptyBuilding stands for a quest without a target: the descriptor's Building stays null and the
// level is ignored.
Ref<CampaignQuestState> Quest(std::int64_t id, CampaignItemStatus status,
                              BuildingType type = BuildingType::EmptyBuilding, int level = 0) {
  auto quest = MakeRef<CampaignQuestState>();
  quest->QuestId = MakeRef<CampaignQuestId>();
  quest->QuestId->Id = id;
  quest->Status = status;
  quest->Descriptor = MakeRef<CampaignQuestDescriptor>();
  if (type != BuildingType::EmptyBuilding) {
    quest->Descriptor->Building = MakeRef<BuildingWithLevel>();
    quest->Descriptor->Building->BuildingType = type;
    quest->Descriptor->Building->Level = level;
  }
  return quest;
}

// One city cell in short form, which City turns into the protocol's records. An empty timer means
// that the cell gets no TimerId and no timer is registered.
struct Cell {
  int id;
  BuildingType type;
  int level;
  BuildingCellState state = BuildingCellState::Normal;
  std::string timer;
};

// The members are built in the order of their declaration, after the stage and the game's lifetime
// from the bases. The tutorial is made in the constructor's body, when the state and the rpc it
// works with exist.
struct CampaignSteps : ::testing::Test, testing::StateStage {
  CampaignSteps() {
    tutorial = MakeTutorial(game.Lifetime(), state, {.Rpc = [this] { return &rpc; }, .Routines = routines});
  }
  // The game's lifetime ends here because the members are still alive in this body. Left to the
  // base's destructor it would end after the state, the overlays and the rpc are gone, while
  // callbacks bound to the lifetime still refer to them.
  ~CampaignSteps() override {
    game.Terminate();
    tutorial->Clear();
  }

  // Builds a fresh building list from the cells and hands it to the state in one call, so a test
  // lists all the cells it needs together.
  void City(const std::vector<Cell>& cells) {
    auto buildings = MakeRef<CityBuildings>();
    for (const auto& cell : cells) {
      auto entry = MakeRef<BuildingWithCell>();
      entry->CellId = MakeRef<CityCellId>();
      entry->CellId->Id = cell.id;
      entry->Cell = MakeRef<CityCell>();
      entry->Cell->Building = MakeRef<BuildingWithLevel>();
      entry->Cell->Building->BuildingType = cell.type;
      entry->Cell->Building->Level = cell.level;
      entry->Cell->State = cell.state;
      // The cell and its timer share one TimerId object, so the id found in the cell leads to the
      // timer registered here. The timers are added before the city's state is set, so the city
      // does not name a timer that is still unknown.
      if (!cell.timer.empty()) {
        entry->Cell->TimerId = MakeRef<TimerId>();
        entry->Cell->TimerId->Id = cell.timer;
        auto timer = MakeRef<TimerInfo>();
        timer->Id = entry->Cell->TimerId;
        timer->TimerKind = TimerKind::BuildTimer;
        timers.AddTimer(timer);
      }
      buildings->Buildings.push_back(entry);
    }
    state.City().SetState(buildings);
  }

  // An active anchor of the kind on an object of that name.
  engine::Handle<engine::SceneObject> Anchor(const std::string& name, TutorialAnchorKind kind,
                                             const engine::Handle<engine::SceneObject>& parent = {}) {
    // Without a parent the object stands alone. The kind is set only after the component has been
    // added, so the anchor can be found by its kind from this point on, not during AddComponent.
    auto object = engine::SceneObject::Create(name, parent);
    object->AddComponent<TutorialAnchor>()->anchorKind = kind;
    return object;
  }

  // Declared before the state, whose Rpc callback returns its address, so that it is destroyed
  // after the state.
  ScriptedRpc rpc;
  PlayerState state{game.Lifetime(),
                    {.Routines = routines, .Now = [] { return LocalTicks(0); }, .Rpc = [this] { return &rpc; }}};
  TimerManager timers{game.Lifetime()};
  std::unique_ptr<TutorialManager> tutorial;
  Overlays overlays;
  // The state, the tutorial and the timers are reached through callbacks that look them up at each
  // call. This matters for the tutorial: its pointer is still null when this member is initialised
  // and is filled in the constructor's body.
  CampaignTutorialContext context{.State = [this] { return &state; },
                                  .Tutorial = [this] { return tutorial.get(); },
                                  .Overlays = overlays,
                                  .Routines = routines,
                                  .Timers = [this] { return &timers; }};
};

// A step whose helpers the test calls.
struct Probe : CampaignTutorialStep {
  // The act may be null, which gives a step without an act. The using declaration below lets the
  // tests start a wait directly, without playing a whole act.
  Probe(const Lifetime& lifetime, const CampaignTutorialContext& context, const Ref<CampaignActState>& act)
      : CampaignTutorialStep(lifetime, context) {
    SetAct(act);
  }
  using CampaignTutorialStep::FindButtonInRoutine;
};

// For an act of this kind the quests decide: it is complete once none is Started, and an empty
// list satisfies that too.
constexpr int kCompleteQuests = 1;
// For an act of this kind an empty quest list is not enough while its own status is Started.
constexpr int kHaveBuilding = 10;

// The last two cases separate the two ways to completion. A Started act of the second kind stays
// incomplete without quests, while a Completed one is complete although a quest is still Started.
TEST_F(CampaignSteps, AnActIsCompleteWhenDoneOrWhenNoneOfItsQuestsIsStillStarted) {
  using S = CampaignItemStatus;
  struct Case {
    int kind;
    S status;
    std::vector<S> quests;
    bool complete;
  } cases[] = {
      {kCompleteQuests, S::CI_Started, {}, true},
      {kCompleteQuests, S::CI_Started, {S::CI_Completed, S::CI_Claimed}, true},
      {kCompleteQuests, S::CI_Started, {S::CI_Completed, S::CI_Started}, false},
      {kHaveBuilding, S::CI_Started, {}, false},
      {kHaveBuilding, S::CI_Completed, {S::CI_Started}, true},
  };
  for (const auto& c : cases) {
    auto act = Act("3", c.kind, c.status);
    // The quest ids count from 1, so the quests of one act differ in their ids.
    for (std::size_t i = 0; i < c.quests.size(); ++i) act->ActiveQuests.push_back(Quest(int(i) + 1, c.quests[i]));
    Probe step(game.Lifetime(), context, act);
    EXPECT_EQ(step.IsComplete(), c.complete) << "kind " << c.kind << ", " << c.quests.size() << " quests";
  }
  // A step without an act answers false instead of failing, although it has no started quest
  // either.
  Probe none(game.Lifetime(), context, nullptr);
  EXPECT_FALSE(none.IsComplete());
}

// Quest 7 is not in the act, so its update must neither be added nor overwrite a neighbour. Only
// after quests 1 and 2 have both left Started does the act become complete, and Completed and
// Claimed count alike.
TEST_F(CampaignSteps, AQuestUpdateReplacesOnlyTheQuestOfTheSameId) {
  auto act = Act("3", kCompleteQuests);
  act->ActiveQuests = {Quest(1, CampaignItemStatus::CI_Started), Quest(2, CampaignItemStatus::CI_Started)};
  Probe step(game.Lifetime(), context, act);
  step.OnQuestUpdated(Quest(7, CampaignItemStatus::CI_Completed));
  EXPECT_FALSE(step.IsComplete()) << "an unknown quest changes nothing";
  step.OnQuestUpdated(Quest(1, CampaignItemStatus::CI_Completed));
  step.OnQuestUpdated(Quest(2, CampaignItemStatus::CI_Claimed));
  EXPECT_TRUE(step.IsComplete());
}

// The levels are compared for equality. The Barracks at 1 meets its target of 1 and drops out,
// while the Farm at 3 leaves the target Farm 2 in the list. The act's own building comes first,
// then those of the started quests, so the expected order is Hospital, Farm.
TEST_F(CampaignSteps, TargetsAreDroppedOnlyWhenABuildingStandsAtExactlyTheirLevel) {
  City({{26, BuildingType::Farm, 3, BuildingCellState::Normal, ""},
        {3, BuildingType::Barracks, 1, BuildingCellState::Normal, ""}});
  auto act = Act("9", kCompleteQuests);
  act->Descriptor->Building = MakeRef<BuildingWithLevel>();
  act->Descriptor->Building->BuildingType = BuildingType::Hospital;
  act->Descriptor->Building->Level = 1;
  act->ActiveQuests = {Quest(1, CampaignItemStatus::CI_Started, BuildingType::Farm, 2),
                       Quest(2, CampaignItemStatus::CI_Started, BuildingType::Barracks, 1),
                       Quest(3, CampaignItemStatus::CI_Completed, BuildingType::Academy, 1)};
  Probe step(game.Lifetime(), context, act);
  std::vector<BuildingType> types;
  for (const auto& target : step.GetTargetsBuildBuildings()) types.push_back(target->BuildingType);
  EXPECT_EQ(types, (std::vector{BuildingType::Hospital, BuildingType::Farm}))
      << "a Farm at 3 does not make the target Farm 2; the finished quest's Academy is no target";
}

TEST_F(CampaignSteps, EachOfTheNineActsHasItsStepAndNoOtherActHasOne) {
  // Names the step by its type, with "none" for a null result and "other" for a type not listed.
  // Each act gets the same kind, so only the id can make the difference.
  const auto kind = [&](const std::string& id) -> std::string {
    auto step = CampaignTutorialUtils::GetActStep(Act(id, kHaveBuilding), game.Lifetime(), context);
    if (!step) return "none";
    if (dynamic_cast<CampaignTutorialAct_01*>(step.get())) return "1";
    if (dynamic_cast<CampaignTutorialAct_03*>(step.get())) return "3";
    if (dynamic_cast<CampaignTutorialAct_07*>(step.get())) return "7";
    if (dynamic_cast<CampaignTutorialAct_09*>(step.get())) return "9";
    return "other";
  };
  EXPECT_EQ(kind("1"), "1");
  EXPECT_EQ(kind("3"), "3");
  EXPECT_EQ(kind("7"), "7");
  EXPECT_EQ(kind("9"), "9");
  EXPECT_EQ(kind("10"), "none");
  // The id is matched as text, not as a number: "01" does not count as "1".
  EXPECT_EQ(kind("01"), "none");
  EXPECT_EQ(kind(""), "none");
  EXPECT_FALSE(CampaignTutorialUtils::GetActStep(nullptr, game.Lifetime(), context));
}

// For target level 3 the cells with timers "a" and "b" qualify, at levels 1 and 2, and the later
// one wins. Cell 28 is already at 3, and cell 29 is low enough but not upgrading.
TEST_F(CampaignSteps, TheUpgradeTowardsATargetIsTheLastUpgradingCellBelowItsLevel) {
  City({{26, BuildingType::Farm, 1, BuildingCellState::Upgrading, "a"},
        {27, BuildingType::Farm, 2, BuildingCellState::Upgrading, "b"},
        {28, BuildingType::Farm, 3, BuildingCellState::Upgrading, "c"},
        {29, BuildingType::Farm, 1, BuildingCellState::Normal, ""}});
  BuildingWithLevel target;
  target.BuildingType = BuildingType::Farm;
  target.Level = 3;
  Ref<TimerInfo> timer;
  ASSERT_TRUE(CampaignTutorialUtils::BuildingInUpgradeMode(state.City(), timers, target, timer));
  EXPECT_EQ(timer->Id->Id.Value(), "b") << "level 3 is not below the target";
  // No farm stands below level 1, so nothing matches. The timer still holds "b" from the call
  // before, and the check below shows that a failed search clears it.
  target.Level = 1;
  EXPECT_FALSE(CampaignTutorialUtils::BuildingInUpgradeMode(state.City(), timers, target, timer));
  EXPECT_FALSE(timer);
}

// Both waits start before any anchor exists, so neither can be served at once. The quests button
// is then created first: if the first wait were still running, it would show an arrow for it.
TEST_F(CampaignSteps, ASecondWaitReplacesTheFirstAndAWaitEndsWithItsStep) {
  Probe step(game.Lifetime(), context, Act("2", kHaveBuilding));
  step.FindButtonInRoutine({}, {}, TutorialAnchorKind::ButtonQuests, ArrowDirection::ToUp, false);
  step.FindButtonInRoutine({}, {}, TutorialAnchorKind::ButtonBuild, ArrowDirection::ToUp, false);
  auto quests = Anchor("Quests", TutorialAnchorKind::ButtonQuests);
  // Ten steps of a thirtieth of a second let a third of a second pass, time in which a running
  // wait would find the anchor.
  Frames(10);
  EXPECT_TRUE(overlays.Arrows().empty()) << "the first wait was stopped";
  auto build = Anchor("Build", TutorialAnchorKind::ButtonBuild);
  Frames(10);
  EXPECT_EQ(overlays.Arrows(), std::vector<std::string>{"Build"});

  // Forgets the arrow for "Build", so that the emptiness checked below speaks only of the wait for
  // the train button.
  overlays.shown.clear();
  step.FindButtonInRoutine({}, {}, TutorialAnchorKind::ButtonTrain, ArrowDirection::ToUp, false);
  // The step finishes while its wait is still pending. The button is created only afterwards, so
  // an arrow could come only from a wait that outlived the step.
  step.Finish();
  auto train = Anchor("Train", TutorialAnchorKind::ButtonTrain);
  Frames(10);
  EXPECT_TRUE(overlays.Arrows().empty()) << "no arrow for a finished step";
}

TEST_F(CampaignSteps, TheOpeningsWaitForTheActsButtonOutlivesTheOpeningButNotTheTutorial) {
  // The opening takes its act from the campaign state, so act 1 has to be there before the opening
  // starts.
  auto pushed = MakeRef<CampaignUpdatedNotification>();
  pushed->OptionalCampaignAct = Act("1", kHaveBuilding);
  state.Campaign().OnCampaignActChanged(pushed);
  // The opening is a local object and is gone when this returns. What still waits afterwards can
  // therefore hang only on the lifetime passed in. The tab is returned so that the button can be
  // placed under it later.
  const auto openAndFinish = [&](const Lifetime& tutorialLifetime) {
    auto tab = engine::SceneObject::Create("ActTab");
    const auto component = tab->AddComponent<CampaignActTab>();
    CampaignTutorialStart start(tutorialLifetime, context);
    start.Start();
    start.OnUIAction(UIActionKind::TabOpened, component);
    return tab;
  };
  auto tutorialLifetime = Lifetimes::Define(game.Lifetime());
  const auto tab = openAndFinish(tutorialLifetime.Lifetime());
  EXPECT_EQ(overlays.shown.front(), "big CampaignTut1_Text");
  EXPECT_NE(std::ranges::find(overlays.shown, "big CampaignTut2_Text"), overlays.shown.end());
  overlays.shown.clear();
  // The act list fills a frame later: its go-to button comes after the opening has gone.
  Anchor("Action", TutorialAnchorKind::ButtonCampaignAction, tab);
  Frames(10);
  EXPECT_EQ(overlays.Arrows(), std::vector<std::string>{"Action"});

  // The same course again, but the tutorial's lifetime ends before the button appears. In the
  // first round it was still running at that point, and the arrow came.
  auto second = Lifetimes::Define(game.Lifetime());
  const auto other = openAndFinish(second.Lifetime());
  second.Terminate();
  overlays.shown.clear();
  // The button goes under the second tab, where a surviving wait would look for it.
  Anchor("Action", TutorialAnchorKind::ButtonCampaignAction, other);
  Frames(10);
  EXPECT_TRUE(overlays.Arrows().empty()) << "the wait ends with the tutorial";
}

}  // namespace
}  // namespace orbisk
