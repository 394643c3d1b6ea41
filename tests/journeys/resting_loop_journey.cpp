// The client at rest sleeps between the frames that change its picture: in the city, on a part of the map where
// nothing moves, under a building's window, with a builder's countdown and with the daily quests' and the VIP time's,
// each played beside what the program's loop would do. No picture changes while the loop would sleep, the loop steps
// at most a frame every two seconds at rest and a countdown about once a second, and a frame stepped at rest neither
// lays out nor shapes text; a count that turns but shows the same figure is counted and not drawn. What moves on the
// map (marches, wandering monsters, the weather's particles) asks for the frames that move it. A popup shown over
// another and the step back to it ask for all the frames of their fades.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/input/pointer_event.h"
#include "engine/render/color.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "game/game.h"
#include "game/settings_manager.h"
#include "journeys/inventory_counts.h"
#include "journeys/march_helpers.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/resting_loop.h"
#include "sandbox/inventory.h"
#include "sandbox/sandbox_server.h"
#include "sandbox/sandbox_world.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kFarm = 26;
constexpr double kRest = 10;

class RestingLoopJourney : public Journey {
 protected:
  // Signed in with the city's life off (its walkers move in every frame), settled, and drawn once as the loop
  // draws, so that the rest measured starts from the picture the window shows.
  Player EnterQuiet() {
    Player player = Enter();
    Game::Settings().IsAnimationsOn = false;
    Game::Settings().SaveSettings();
    player.Wait(3s);
    Settle(player);
    return player;
  }
  static void Settle(Player& player) { Rest(player, 1); }
  static void OpenTheFarm(Player& player) {
    TapPlace(player, kFarm);
    player.Wait(2s);
    ASSERT_TRUE(player.Sees("Upgrade"));
  }

  // The player's food, on the sandbox's side, growing by `perSecond` from now on (from `count`, when given), pushed.
  void GrowFood(double perSecond, std::optional<std::int64_t> count = std::nullopt) {
    InventoryItems changed;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto& self = *world.FindPlayer(sandbox::AccountStore::FirstId);
      const auto held = static_cast<std::int64_t>(sandbox::InventoryCountAt(self, "Food", world.Now()));
      sandbox::ChangeInventory(self, "Food", count.value_or(held) - held, world.Now(), changed);
      sandbox::InventoryEntry(self, "Food", false)->Delta = perSecond;
      changed.Items.back()->Delta = perSecond;
    });
    Server().Push<sandbox::push::InventoryChanged>(changed);
  }

  static void ExpectAsleep(const RestReport& report) {
    EXPECT_TRUE(report.misses.empty()) << report.Describe();
    EXPECT_LE(report.StepsPerSecond(), 0.5) << report.Describe();
    EXPECT_EQ(report.laidOut, 0) << report.Describe();
    EXPECT_EQ(report.shaped, 0) << report.Describe();
  }
};

TEST_P(RestingLoopJourney, TheCitySleeps) {
  Player player = EnterQuiet();
  ExpectAsleep(Rest(player, kRest));
}

// The clouds cover the whole sky, and their mist drifts in every frame: a quiet map has its weather off.
TEST_P(RestingLoopJourney, AQuietPartOfTheMapSleeps) {
  Player player = EnterQuiet();
  Game::Settings().IsEffectsOn = false;
  Game::Settings().SaveSettings();
  ClearMonstersAroundTheCity(Server(), 24);
  player.ShowKingdom();
  Settle(player);
  ExpectAsleep(Rest(player, kRest));
}

// The weather's particles in view ask for the frames that move them, and no picture they change is late; with the
// weather turned off the same map sleeps.
TEST_P(RestingLoopJourney, TheWeatherInViewAsksForItsFramesUntilItIsTurnedOff) {
  Player player = EnterQuiet();
  ClearMonstersAroundTheCity(Server(), 24);
  player.ShowKingdom();
  Settle(player);
  const RestReport weather = Rest(player, 3);
  EXPECT_TRUE(weather.misses.empty()) << weather.Describe();
  EXPECT_GT(weather.CountByWhy().count(RestReport::Why::NextFrameAsked), 0u) << weather.Describe();
  EXPECT_GE(weather.StepsPerSecond(), 20) << weather.Describe();

  Game::Settings().IsEffectsOn = false;
  Game::Settings().SaveSettings();
  Settle(player);
  ExpectAsleep(Rest(player, kRest));
}

// A picture that arrives at rest goes up to its texture a band of rows a frame, and draws nothing until whole: the
// loop steps the frames that store it, where it slept between bands and a page of icons on a still screen stayed
// blank for a band a countdown's second.
TEST_P(RestingLoopJourney, APictureThatArrivesAtRestIsStoredInTheFramesRightAfter) {
  Player player = EnterQuiet();
  Settle(player);
  // A sprite page's size: four bands of the loop's upload budget.
  auto texture = engine::Texture::Awaiting(2048, 2048);
  bool stored = false;
  texture->Fill(std::make_shared<const engine::Image>(2048, 2048, engine::Color::White()),
                [&stored] { stored = true; });
  const RestReport report = Rest(player, 1);
  EXPECT_TRUE(stored);
  ASSERT_GE(report.stepped.size(), 4u) << report.Describe();
  for (std::size_t band = 1; band < 4; ++band)
    EXPECT_EQ(report.stepped[band].why, RestReport::Why::NextFrameAsked) << band << ": " << report.Describe();
}

TEST_P(RestingLoopJourney, TheCitySleepsUnderTheFarmsWindow) {
  Player player = EnterQuiet();
  OpenTheFarm(player);
  Settle(player);
  ExpectAsleep(Rest(player, kRest));
}

// The army's window shows its troops and their counts, none of which changes at rest: nothing it holds wakes the loop.
TEST_P(RestingLoopJourney, TheCitySleepsUnderTheArmysWindow) {
  Player player = EnterQuiet();
  player.Tap("Troops");
  player.Wait(2s);
  ASSERT_TRUE(player.Sees("Army"));
  Settle(player);
  ExpectAsleep(Rest(player, kRest));
}

// A page covers a phone's whole screen, and the state's camera is off under it: the city's life, which moves in every
// frame it is drawn, is not drawn there, and the loop steps only as a walker sets off again, drawing nothing (it drew
// 30 frames a second under the page). A PC's window leaves the city beside it, alive. With the page closed the life
// moves again.
TEST_P(RestingLoopJourney, APageHidesTheLivelyCityOnAPhone) {
  Player player = Enter();
  ASSERT_TRUE(Game::Settings().IsAnimationsOn);
  player.Wait(3s);
  player.Tap("Troops");
  player.Wait(2s);
  ASSERT_TRUE(player.Sees("Army"));
  Settle(player);
  const RestReport under = Rest(player, kRest);
  if (GetParam() == BuildKind::Pc) {
    EXPECT_GE(under.StepsPerSecond(), 10) << under.Describe();
  } else {
    EXPECT_TRUE(under.misses.empty()) << under.Describe();
    EXPECT_EQ(under.drawn, 0) << under.Describe();
    EXPECT_LE(under.StepsPerSecond(), 2) << under.Describe();
    EXPECT_EQ(under.laidOut, 0) << under.Describe();
    EXPECT_EQ(under.shaped, 0) << under.Describe();
  }
  player.Press(engine::keys::kEscape);
  player.Wait(1s);
  ASSERT_FALSE(player.Sees("Army"));
  const RestReport uncovered = Rest(player, 2);
  EXPECT_GE(uncovered.StepsPerSecond(), 10) << uncovered.Describe();
}

// A builder's countdown changes once a second: the loop steps for it, and for nothing else.
TEST_P(RestingLoopJourney, ACountdownStepsAboutOnceASecond) {
  Player player = EnterQuiet();
  OpenTheFarm(player);
  player.Tap("Upgrade");
  player.Frames(12);
  ASSERT_EQ(player.CallsOf("Upgrade"), 1);
  player.Press(engine::keys::kEscape);
  // Some 3 s after the window closes, the HUD moves for a second; the countdown alone is measured after it.
  player.Wait(2s);
  Rest(player, 3);
  const RestReport report = Rest(player, kRest);
  EXPECT_TRUE(report.misses.empty()) << report.Describe();
  EXPECT_GE(report.StepsPerSecond(), 0.9) << report.Describe();
  EXPECT_LE(report.StepsPerSecond(), 2.5) << report.Describe();
}

// The daily quests' countdowns, a running quest's and the next day's, change once a second on the window at rest:
// the loop wakes for them, and none is late.
TEST_P(RestingLoopJourney, TheDailyQuestsCountdownsAreNotLate) {
  Player player = EnterQuiet();
  player.Tap("OpenDailyQuests");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Personal"));
  player.TapBeside("1m", "StartDailyQuest");
  player.Frames(12);
  ASSERT_EQ(player.CallsOf("StartDailyQuest"), 1);
  Settle(player);
  const auto before = player.Screen();
  const RestReport report = Rest(player, 5);
  EXPECT_TRUE(report.misses.empty()) << report.Describe();
  EXPECT_GE(report.StepsPerSecond(), 0.9) << report.Describe();
  EXPECT_NE(player.Screen(), before) << "the countdowns stood still";
}

// So does the VIP time bought, in the shop's header and on the status.
TEST_P(RestingLoopJourney, TheVipTimeCountsDownAtRest) {
  Player player = EnterQuiet();
  player.Tap("OpenVip");
  player.Frames(12);
  player.Tap("ActivateVIPStatus");
  player.Frames(12);
  player.TapBeside("run 1 day longer", "Buy");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("VIP time: "));
  for (int shown = 0; shown < 2; ++shown) {
    Settle(player);
    const auto before = player.Screen();
    const RestReport report = Rest(player, 3);
    EXPECT_TRUE(report.misses.empty()) << report.Describe();
    EXPECT_NE(player.Screen(), before) << "the VIP time stood still";
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }
}

// Food that grows by a hundred a second shows another count in the HUD each second. The inventory counts it up on
// the game's timeline, which wakes the loop for it; what the count changes is drawn in the frame that counts it, as
// the loop sleeps again after that frame.
TEST_P(RestingLoopJourney, AGrowingCountIsDrawnInTheFrameThatCountsIt) {
  Player player = EnterQuiet();
  GrowFood(100);
  Settle(player);
  const auto before = player.Screen();
  const RestReport report = Rest(player, 4);
  EXPECT_TRUE(report.misses.empty()) << report.Describe();
  EXPECT_GE(report.StepsPerSecond(), 0.9) << report.Describe();
  EXPECT_LE(report.StepsPerSecond(), 2.5) << report.Describe();
  EXPECT_NE(player.Screen(), before) << "the food stood still";
}

// A count that turns but shows the same figure (food at 20,000 growing by one a second, which the HUD shows as 20K
// until 20,100) wakes the loop to count it, and under a window draws, lays out and shapes nothing.
TEST_P(RestingLoopJourney, ACountThatShowsTheSameFigureIsCountedButNotDrawn) {
  Player player = EnterQuiet();
  GrowFood(1, 20'000);
  player.Tap("Troops");
  player.Wait(2s);
  ASSERT_TRUE(player.Sees("Army"));
  Settle(player);
  const RestReport report = Rest(player, 5);
  EXPECT_TRUE(report.misses.empty()) << report.Describe();
  EXPECT_GE(report.StepsPerSecond(), 0.9) << report.Describe();
  EXPECT_EQ(report.drawn, 0) << report.Describe();
  EXPECT_EQ(report.laidOut, 0) << report.Describe();
  EXPECT_EQ(report.shaped, 0) << report.Describe();
}

// Where monsters wander and a march goes, the loop is awake for them, and no picture that they change is late.
TEST_P(RestingLoopJourney, MarchesAndWanderingMonstersAskForTheirFrames) {
  Player player = EnterQuiet();
  player.ShowKingdom();
  KingdomLocation to = *Game::State().MapManager().Context().User().Location();
  to.X += 3;
  SendOneUnit(player, to);
  ASSERT_EQ(Game::State().MapManager().Context().UserMarches().Count(), 1u);
  const RestReport report = Rest(player, 4);
  EXPECT_TRUE(report.misses.empty()) << report.Describe();
  EXPECT_GT(report.CountByWhy().count(RestReport::Why::NextFrameAsked), 0u) << report.Describe();
}

TEST_P(RestingLoopJourney, APopupOverAPopupAndBackNeedNoWake) {
  Player player = EnterQuiet();
  SetCounts(Server(), player, {{"CardChangeHeroName", 1}});
  player.Tap("HeroPortrait");
  player.Wait(2s);
  player.Tap("ChangeName");
  player.Wait(2s);
  player.Tap("NameInput");
  player.Press('a', engine::kModCtrl);
  player.Type("Ab");
  Settle(player);
  player.Tap("Use");
  const RestReport over = Rest(player, 3);
  EXPECT_TRUE(over.misses.empty()) << over.Describe();
  EXPECT_TRUE(player.Sees("This name is too short or too long."));
  player.Tap("Ok");
  const RestReport back = Rest(player, 3);
  EXPECT_TRUE(back.misses.empty()) << back.Describe();
  EXPECT_TRUE(player.Sees("Your hero's name"));
}

ORBISK_JOURNEY_KINDS(RestingLoopJourney);

}  // namespace
}  // namespace orbisk::journeys
