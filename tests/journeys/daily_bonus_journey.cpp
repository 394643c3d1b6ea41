// The daily bonus, opened from the menu: the week's days and the chosen day's rewards; a check-in refused by the
// server shows its error and leaves the check-in open, the next one is taken and the window then shows today taken.
#include <string>

#include "engine/input/pointer_event.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "sandbox/handler_sets.h"
#include "state/client_chest_manager.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class DailyBonusJourney : public Journey {
 protected:
  static void OpenFromMenu(Player& player) {
    // The window goes back to the menu it was opened from.
    if (!player.Sees("Fortune chest")) {
      player.Tap("Menu");
      player.Frames(kSettle);
    }
    player.Tap("ShowDailyBonus");
    player.Frames(kSettle);
  }
};

TEST_P(DailyBonusJourney, TheWeekAndADaysRewardsARefusalShowsTheErrorAndTheNextCheckInIsTaken) {
  // The sandbox's own calendar, with today's check-in open.
  Server().AddHandlers(&sandbox::HandlerSets::Install);
  Player player = Enter();
  OpenFromMenu(player);
  player.WaitUntil([&] { return player.Sees("Rewards of day 1"); });
  EXPECT_TRUE(player.Sees("Check in")) << "the window shows today, the first day, with its check-in";
  EXPECT_TRUE(player.Sees("Today"));
  player.Picture("DailyBonusTab");

  // Another day's rewards; today keeps its button.
  player.Tap("Day 3");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Rewards of day 3"));
  EXPECT_TRUE(player.Sees("Check in"));
  player.Picture("DailyBonusTabFuture");
  player.Tap("Day 1");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Rewards of day 1"));

  // Refused: the window has gone, the server's error shows and the check-in stays open.
  Server().Refuse("CheckIn", ErrorMessageId::ChestIsNotReady);
  player.Tap("Check in");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CheckIn"), 1);
  EXPECT_TRUE(player.Sees("The chest is not ready to open yet."));
  player.Tap("Ok");
  player.Frames(kSettle);
  EXPECT_TRUE(Game::State().ChestManager().CanCheckInToday());
  Server().ClearFaults();

  // Taken: the check-in closes and today shows taken without a button.
  OpenFromMenu(player);
  ASSERT_TRUE(player.Sees("Check in"));
  player.Tap("Check in");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CheckIn"), 2);
  EXPECT_FALSE(player.Sees("Rewards of day 1")) << "the window closes at the check-in";
  EXPECT_FALSE(Game::State().ChestManager().CanCheckInToday());
  OpenFromMenu(player);
  EXPECT_TRUE(player.Sees("Rewards of day 1"));
  EXPECT_FALSE(player.Sees("Check in"));
  player.Picture("DailyBonusTabTaken");
}

ORBISK_JOURNEY_KINDS(DailyBonusJourney);

}  // namespace
}  // namespace orbisk::journeys
