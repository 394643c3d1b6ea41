// The timer widget over a player state with the packed sample game data: its free finish, its texts per kind, and
// the actions that must do nothing for a timer they do not fit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "timer_state_fixture.h"
#include "ui/binding/binder.h"

namespace orbisk::widgets_test {
namespace {

struct TimerWidgetTest : TimerStateTest {
  engine::Handle<TimerWidget> widget = engine::SceneObject::Create("Timer")->AddComponent<TimerWidget>();
};

// Records each time shown: every bind of a text member.
struct ShownTexts : Binder {
  static void Describe(engine::Members<ShownTexts>& members) { members.Base<Binder>(); }
  std::vector<std::string> shown;

 protected:
  void Resolve() override { _get = FindGetter<std::string>(true); }
  void Bind(bool) override { shown.push_back(_get()); }
  std::function<std::string()> _get;
};

TEST_F(TimerWidgetTest, TurnsFreeOnlyBelowThePlayersFreeTimeAndStaysSo) {
  FreeTimerValue(300);
  struct Case {
    TimerKind kind;
    std::int64_t left;
    bool free;
  } cases[] = {
      {TimerKind::BuildTimer, 299, true}, {TimerKind::BuildTimer, 300, false}, {TimerKind::ResearchTimer, 1, true},
      {TimerKind::CraftTimer, 120, true}, {TimerKind::FuseTimer, 60, true},    {TimerKind::HealTimer, 1, false},
      {TimerKind::TrainTimer, 1, false},  {TimerKind::BuildTimer, 0, false},
  };
  int next = 0;
  for (const Case& c : cases) {
    const std::string id = "t" + std::to_string(next++);
    Running(id, c.kind, c.left);
    widget->Initialize(*Id(id));
    SCOPED_TRACE(id);
    EXPECT_EQ(widget->Free(), c.free);
    EXPECT_EQ(widget->ButtonKind(), c.free ? TimerButtonKind::Free : TimerButtonKind::Boost);
  }
  Running("build", TimerKind::BuildTimer, 200);
  widget->Initialize(*Id("build"));
  ASSERT_TRUE(widget->Free());
  FreeTimerValue(0);
  Frame();
  EXPECT_TRUE(widget->Free()) << "free for the rest of the binding";
  widget->Initialize(*Id("build"));
  EXPECT_FALSE(widget->Free()) << "a new binding asks again";
}

TEST_F(TimerWidgetTest, NamesWhatTheTimerDoesPerKind) {
  Running("up", TimerKind::BuildTimer, 500);
  Cell(3, BuildingType::Barracks, 9, BuildingCellState::Upgrading, "up");
  widget->Initialize(*Id("up"));
  EXPECT_EQ(widget->KindName(), "Construction");
  EXPECT_EQ(widget->TimerDescription(), "<color=#FFFFFF>Barracks</color> to level <color=#FFFFFF>10</color>");
  EXPECT_EQ(widget->Time(), DataFormatEx::ToTimerStr(std::uint64_t{500}));
  EXPECT_FALSE(widget->Time().empty());

  Running("down", TimerKind::BuildTimer, 500);
  Cell(4, BuildingType::Farm, 2, BuildingCellState::Deconstructing, "down");
  widget->Initialize(*Id("down"));
  EXPECT_EQ(widget->KindName(), "Demolition");
  EXPECT_EQ(widget->TimerDescription(), "Demolition");

  Running("lost", TimerKind::BuildTimer, 500);  // no cell holds it
  widget->Initialize(*Id("lost"));
  EXPECT_EQ(widget->KindName(), "");
  EXPECT_EQ(widget->TimerDescription(), "");

  Running("train", TimerKind::TrainTimer, 500);
  widget->Initialize(*Id("train"));
  EXPECT_EQ(widget->TimerDescription(), "") << "an empty training queue";

  auto army = MakeRef<UserArmyState>();
  for (const auto& [timer, count] : {std::pair{"heal", 30}, std::pair{"other", 7}, std::pair{"heal", 12}}) {
    auto entry = MakeRef<AutoHealArmyData>();
    entry->TimerId = Id(timer);
    entry->InProgress = MakeRef<ArmyState>();
    auto troop = MakeRef<Troop>();
    troop->Amount = count;
    entry->InProgress->Troops = {troop};
    army->HealingQueues.push_back(entry);
  }
  army->HealingQueue = {MakeRef<Troop>()};
  state->UserArmy().SetState(army);
  Running("heal", TimerKind::HealTimer, 500);
  widget->Initialize(*Id("heal"));
  EXPECT_EQ(widget->TimerDescription(), "Healing <color=#FFFFFF>42</color> troops");

  // A march's timer says only that it marches; the screen that knows the troops gather names that, for this binding.
  Running("march", TimerKind::MarchTimer, 500);
  widget->Initialize(*Id("march"));
  EXPECT_EQ(widget->Caption(), "March");
  widget->NameActivity("Gathering");
  EXPECT_EQ(widget->Caption(), "Gathering");
  widget->Initialize(*Id("march"));
  EXPECT_EQ(widget->Caption(), "March") << "a new binding drops the words of the last";
}

// The time is told again when the seconds left change: as the clock goes, when the timer's end moves and when the
// widget is bound again; never left behind what the timer says, and not told again while it stays.
TEST_F(TimerWidgetTest, TheTimeShownFollowsTheSecondsLeft) {
  Ref<TimerInfo> timer = Running("up", TimerKind::BuildTimer, 500);
  auto label = engine::SceneObject::Create("Time", widget->ObjectHandle());
  label->SetActive(false);
  auto time = label->AddComponent<ShownTexts>();
  time->member = "Time";
  label->SetActive(true);
  widget->Initialize(*Id("up"));
  Frame();
  ASSERT_FALSE(time->shown.empty());
  // Each time shown differs from the one before, and the last is what the timer says.
  time->shown.clear();
  std::vector<std::string> seen;
  std::string last = widget->Time();
  const auto step = [&](const char* what) {
    Frame();
    if (widget->Time() != last) seen.push_back(last = widget->Time());
    EXPECT_EQ(time->shown, seen) << what;
  };
  for (int i = 0; i < 12; ++i) {
    clock.Advance(kSecond / 4);
    step("the clock goes");
  }
  EXPECT_EQ(seen.size(), 3u);
  timer->FinishTime -= 100 * kSecond;
  step("sped up");
  EXPECT_EQ(widget->Time(), DataFormatEx::ToTimerStr(std::uint64_t{397}));
  const size_t told = time->shown.size();
  Frames(3);
  EXPECT_EQ(time->shown.size(), told) << "the same seconds are not told again";
  widget->Initialize(*Id("up"));
  Frame();
  ASSERT_GT(time->shown.size(), told) << "bound again";
  EXPECT_EQ(time->shown.back(), widget->Time());
}

TEST_F(TimerWidgetTest, ATimerThatEndsLeavesTheWidgetAsItWasAndItsActionsDoNothing) {
  Running("m", TimerKind::MarchTimer, 100);
  widget->Initialize(*Id("m"));
  EXPECT_TRUE(widget->CanBoost());
  // No march of the player carries the timer: no shop opens, nothing is read from a march that is not there.
  widget->Boost();
  widget->Cancel();
  widget->OpenActivity();
  EXPECT_TRUE(rpc.Sent().empty());

  timers->RemoveTimer(*Id("m"));
  Frame();
  EXPECT_EQ(widget->Info(), nullptr);
  EXPECT_EQ(widget->Time(), "");
  widget->BoostForFree();
  EXPECT_TRUE(rpc.Sent().empty());

  Running("r", TimerKind::ResearchTimer, 100);
  widget->Initialize(*Id("r"));
  widget->Initialize(TimerKind::CraftTimer);  // none runs: the binding stays
  ASSERT_TRUE(widget->BoundTimer());
  EXPECT_EQ(widget->BoundTimer()->Id.Value(), "r");
  widget->BoostForFree();
  EXPECT_EQ(rpc.Sent(), std::vector<std::string>{"FreeBoostTimer"});
  EXPECT_EQ(rpc.Request<TimerId>()->Id.Value(), "r");
}

}  // namespace
}  // namespace orbisk::widgets_test

ORBISK_REGISTER_COMPONENT(orbisk::widgets_test::ShownTexts)
