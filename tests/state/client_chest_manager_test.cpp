// The free rewards: the start-up's once-only handlers on switches of game state, the calendar and the check-in, the
// pushes, the maintenance prize, and the popups held until a UI exists.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/wall_clock.h"
#include "fake_state_switcher.h"
#include "gamedata/bundle_loader.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "recording_ui.h"
#include "state/client_chest_manager.h"
#include "state/daily_bonus_loot.h"
#include "state/scripted_rpc.h"
#include "state/state_ui.h"
#include "support/state_stage.h"

namespace orbisk {
namespace {

Ref<DailyBonusesData> Calendar(bool canCheckIn, int day = 3, int week = 2) {
  auto calendar = MakeRef<DailyBonusesData>();
  calendar->CanCheckInToday = canCheckIn;
  calendar->CurrentDay = day;
  calendar->CurrentWeek = week;
  return calendar;
}

Ref<UserCustomPrizesList> Prizes(int count) {
  auto prizes = MakeRef<UserCustomPrizesList>();
  for (int i = 0; i < count; ++i) prizes->Prizes.push_back(MakeRef<CustomPrizeChest>());
  return prizes;
}

Ref<BoolAck> Ack(bool result) {
  auto ack = MakeRef<BoolAck>();
  ack->Result = result;
  return ack;
}

// The manager is wired to fakes: requests land in rpc, windows and errors in ui, and switches of
// game state are made by hand. It is declared last because it is built from the members above it.
// The destructor ends the game's lifetime while those members still exist, so subscriptions end
// before their targets go.
struct Chests : ::testing::Test, testing::StateStage {
  ~Chests() override { game.Terminate(); }
  // Left to each test, because several need the time before a UI exists.
  void Attach() { front.Attach(game.Lifetime(), ui); }

  ScriptedRpc rpc;
  ManualWallClock wall;
  FakeStateSwitcher switches{game.Lifetime()};
  StateUiFront front{game.Lifetime()};
  RecordingUi ui;
  bool tutorial = false;
  std::vector<std::string> collected;
  // The links are callbacks read when needed, so a test can set the tutorial flag after the
  // manager is built.
  ClientChestManager chests{
      game.Lifetime(), front, wall,
      ClientChestManager::Links{
          .Rpc = [this] { return &rpc; },
          .States = &switches,
          .TutorialInProgress = [this] { return tutorial; },
          .BonusCollected =
              [this](int day, int week) { collected.push_back(std::to_string(day) + "/" + std::to_string(week)); }}};
};

TEST_F(Chests, APushBeforeTheUiIsStoredAndShownOnceItAttaches) {
  chests.SetCustomPrize(Prizes(2));
  auto pushed = MakeRef<CustomPrizeChestStateChangedNotification>();
  pushed->NewState = MakeRef<CustomPrizeChest>();
  chests.SetCustomPrize(pushed);
  EXPECT_EQ(chests.CustomPrizes()->Prizes.size(), 1u) << "the pushed prize replaces the list";
  EXPECT_TRUE(Same(chests.CustomPrizes()->Prizes[0], pushed->NewState));
  // A push without a new state must not clear the prize held: the window shown later still reports
  // one.
  chests.SetCustomPrize(MakeRef<CustomPrizeChestStateChangedNotification>());
  chests.OpenMaintenanceChest();
  EXPECT_TRUE(ui.calls.empty());
  Attach();
  // Nothing was shown while no UI was attached. The custom prizes were set more than once, yet
  // their window opens once, with the prize held now, and the two windows keep the order in which
  // they were first wanted.
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"CustomPrize 1", "MaintenanceChest"}));
}

TEST_F(Chests, TheFirstSwitchAfterStartUpFetchesTheCalendarAndShowsThePrizes) {
  switches.shown = GameState::Login;
  Attach();
  chests.SetCustomPrize(Prizes(2));
  int changes = 0;
  chests.ListenDailyBonusChange(game.Lifetime(), [&] { ++changes; });
  // With the login screen shown, the start-up only arms a handler for the next completed switch.
  routines.StartRoutine(chests.Initialize());
  EXPECT_TRUE(rpc.Sent().empty()) << "nothing until a switch completes";

  switches.SwitchState(GameState::City);
  // The second switch comes before any reply, so the handler is still armed: the calendar is asked
  // for again and the prizes are shown again.
  switches.SwitchState(GameState::Kingdom);
  EXPECT_EQ(rpc.Sent(), (std::vector<std::string>{"GetDailyBonuses", "GetDailyBonuses"})) << "armed until a reply";
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"CustomPrize 2", "CustomPrize 2"}));
  // The index counts the requests still waiting, so 0 is used twice: once the first is answered,
  // the second moves up to its place.
  rpc.Answer("GetDailyBonuses", 0, Ref<DailyBonusesData>());
  EXPECT_EQ(changes, 0) << "an absent reply changes nothing";
  rpc.Answer("GetDailyBonuses", 0, Calendar(true));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(chests.CanCheckInToday());
  EXPECT_EQ(ui.calls.back(), "DailyBonus");

  switches.SwitchState(GameState::City);
  EXPECT_EQ(rpc.Waiting(), 0u) << "disarmed by the reply";
  // The notification may be null because its content is not needed; it only causes a new fetch.
  // The reply is stored and told to listeners, but the three windows opened earlier stay the only
  // ones.
  chests.DailyBonusesChanged({});
  rpc.Answer("GetDailyBonuses", 0, Calendar(true, 4, 2));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(ui.calls.size(), 3u) << "a pushed calendar opens no window";
}

// The game runs the managers' start-up once the city is shown: the switch that it would wait for has passed.
TEST_F(Chests, AStartUpAfterTheCityIsShownFetchesTheCalendarAtOnce) {
  Attach();
  chests.SetCustomPrize(Prizes(1));
  // The switch is over before the start-up runs, so the manager must look at the state already
  // shown instead of waiting.
  switches.SwitchState(GameState::City);
  routines.StartRoutine(chests.Initialize());
  EXPECT_EQ(rpc.Sent(), (std::vector<std::string>{"GetDailyBonuses"}));
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"CustomPrize 1"}));
  rpc.Answer("GetDailyBonuses", 0, Calendar(true));
  EXPECT_EQ(ui.calls.back(), "DailyBonus");
  switches.SwitchState(GameState::Kingdom);
  EXPECT_EQ(rpc.Waiting(), 0u) << "disarmed by the reply";
}

TEST_F(Chests, NoWindowDuringATutorialOrWithoutACheckIn) {
  Attach();
  // The first pair allows a check-in but has a tutorial running, the second has no tutorial but
  // nothing to check in. Either is enough to keep the window shut, while the calendar is stored
  // both times.
  for (auto [inTutorial, canCheckIn] : {std::pair{true, true}, std::pair{false, false}}) {
    tutorial = inTutorial;
    chests.UpdateDailyBonusData(true);
    rpc.Answer("GetDailyBonuses", 0, Calendar(canCheckIn));
    EXPECT_TRUE(chests.DailyBonusesData());
  }
  EXPECT_TRUE(ui.calls.empty());
}

TEST_F(Chests, ACheckInClearsTodayOnlyWhenTheServerAgrees) {
  chests.UpdateDailyBonusData(false);
  rpc.Answer("GetDailyBonuses", 0, Calendar(true, 5, 1));
  int changes = 0;
  // Subscribed after the first calendar, so the final count of 1 belongs to the accepted check-in
  // alone; the refused one tells nobody.
  chests.ListenDailyBonusChange(game.Lifetime(), [&] { ++changes; });
  Attach();
  chests.CheckIn();
  auto refused = Ack(false);
  refused->ErrorMessageId = ErrorMessageId::ChestIsNotReady;
  rpc.Answer("CheckIn", 0, refused);
  EXPECT_TRUE(chests.CanCheckInToday());
  EXPECT_EQ(ui.errors, (std::vector<ErrorMessageId>{ErrorMessageId::ChestIsNotReady})) << "the refusal is shown";
  chests.CheckIn();
  rpc.Answer("CheckIn", 0, Ack(true));
  EXPECT_FALSE(chests.CanCheckInToday());
  EXPECT_EQ(chests.DailyBonusesData()->CurrentDay, 5);
  EXPECT_EQ(changes, 1);
  // Day 5 of week 1, reported once: the refusal must not count as a collected bonus.
  EXPECT_EQ(collected, (std::vector<std::string>{"5/1"}));
}

// The calendar's day and week pick the day's loot from the game data's days, seven a week; a calendar beyond them
// (the server counts weeks on past the data) or a day outside the week has none.
TEST(DailyBonusLoot, TheDayOfTheWeekWithinTheGameData) {
  test::BundleLoader loader;
  for (int i = 0; i < 14; ++i) {
    auto day = MakeRef<DailyBonusDescriptor>();
    // Day names count from 1 but loot names from 0, so the number in a loot's name is its place in
    // the list.
    day->Id = "Day" + std::to_string(i + 1);
    day->LootId = "Loot" + std::to_string(i);
    loader.Bundle.DailyBonuses.push_back(day);
    auto loot = MakeRef<LootContainerDescriptor>();
    loot->Id = "Loot" + std::to_string(i);
    loader.Bundle.LootContainers.push_back(loot);
  }
  // The fifth day, place 4, now points to a loot that does not exist; day 5 of week 1 must then
  // give null.
  loader.Bundle.DailyBonuses[4]->LootId = std::string("Missing");
  const GameDataStorage data(loader);
  const struct {
    int day, week;
    const char* loot;
  } cases[] = {{1, 1, "Loot0"}, {3, 2, "Loot9"}, {7, 2, "Loot13"}, {5, 1, nullptr}, {1, 3, nullptr},
               {0, 1, nullptr}, {8, 1, nullptr}, {-6, 2, nullptr}, {3, 0, nullptr}, {3, -1, nullptr}};
  for (const auto& c : cases) {
    const auto loot = DailyBonusLoot(data, c.day, c.week);
    if (c.loot) {
      ASSERT_TRUE(loot) << c.day << "/" << c.week;
      EXPECT_EQ(loot->Id.Value(), c.loot);
    } else {
      EXPECT_FALSE(loot) << c.day << "/" << c.week;
    }
  }
}

TEST_F(Chests, ScoutChestAndMaintenancePrize) {
  std::vector<bool> seen;
  chests.ListenScoutChestChange(game.Lifetime(),
                                [&](const Ref<LokiChestState>& state) { seen.push_back(state->CanClaim); });
  auto state = MakeRef<LokiChestState>();
  state->CanClaim = true;
  chests.ScoutChestChanged(state);
  EXPECT_TRUE(Same(chests.ChestState(), state));
  EXPECT_FALSE(chests.ChestTimerIsVisible());
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_EQ(chests.ChestTimer(), "") << "no timer";

  EXPECT_FALSE(chests.IsMaintenanceChestAvailable());
  // Takes the moment at which the prize ends, in ticks, not a length of time. The test does not
  // move the clock, so it is the opening that ends the offer below.
  chests.SetMaintenanceState((wall.UtcNow() + TimeSpan::FromHours(1)).Ticks());
  EXPECT_TRUE(chests.IsMaintenanceChestAvailable());
  chests.OpenMaintenanceChest();
  EXPECT_FALSE(chests.IsMaintenanceChestAvailable());
}

// At the ends of the range a plain subtraction of now from the finish time would overflow a signed
// 64-bit number. The results must stop at zero below and at the largest value above.
TEST_F(Chests, AScoutChestTimerAtTheEndsOfTheRangeShowsAtLeastNothing) {
  auto timer = MakeRef<TimerInfo>();
  std::int64_t now = 0;
  // A manager of its own whose timer and clock come from local variables, so each row can change
  // both without announcing the chest again.
  ClientChestManager timed{game.Lifetime(), front, wall,
                           ClientChestManager::Links{.Timers = [&](const Ref<TimerId>&) { return timer; },
                                                     .Now = [&] { return LocalTicks(now); }}};
  auto state = MakeRef<LokiChestState>();
  state->OpenTimer = MakeRef<TimerId>();
  timed.ScoutChestChanged(state);
  struct Case {
    std::int64_t finish, now;
    TimeSpan left;
  };
  for (const auto& c :
       {Case{std::numeric_limits<std::int64_t>::min(), 1, TimeSpan()},
        Case{std::numeric_limits<std::int64_t>::max(), -1, TimeSpan(std::numeric_limits<std::int64_t>::max())},
        Case{90 * kTicksPerSecond, 30 * kTicksPerSecond, TimeSpan::FromSeconds(60)}}) {
    timer->FinishTime = c.finish;
    now = c.now;
    // The expected text comes from the same formatter, so the check is about the time left and not
    // about how it is written.
    EXPECT_EQ(timed.ChestTimer(), DataFormatEx::ToTimerStr(c.left.Ticks() / kTicksPerSecond)) << c.finish;
  }
}

}  // namespace
}  // namespace orbisk
