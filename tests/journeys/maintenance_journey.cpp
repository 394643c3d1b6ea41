// The server's maintenance as a player meets it: the announcement of a coming one, and its beginning, which ends
// the game and shows why on the login screen; and a login redirected to another server.
#include <algorithm>

#include "game/game.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
#include "state/client_chest_manager.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

class MaintenanceJourney : public Journey {};

TEST_P(MaintenanceJourney, TheBeginningOfTheMaintenanceEndsTheGameIntoTheLoginScreensNotice) {
  Player player = SignIn(GetParam());
  // The server is down for the maintenance from now on: a new login is refused as such.
  Server().Refuse("Login", ErrorMessageId::ServerMaintenance);
  Server().Push<sandbox::push::NotifyServerMaintenance>(ServerMaintenanceInfo{});
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("The server is under maintenance."); }, 10s));
  player.Picture("LoginMaintenanceNotice");
  EXPECT_FALSE(Game::HasState() && Game::State().Initialized()) << "the game ended";
}

TEST_P(MaintenanceJourney, AnAnnouncementDuringPlayOpensItsPopupOnce) {
  Player player = Enter();
  MaintenanceNotification notice;
  notice.MaintenanceStartTimeTicks = Clock().Wall().UtcNow().Ticks() + TimeSpan::FromMinutes(30).Ticks();
  Server().Push<sandbox::push::AddMaintenanceNotification>(notice);
  player.Frames(30);
  EXPECT_TRUE(player.Sees("Maintenance ahead"));
  player.Picture("ServerMaintenancePopup");
  player.Tap("Ok");
  player.Frames(30);
  EXPECT_FALSE(player.Sees("Maintenance ahead")) << "one popup, closed once";
}

// The sandbox's own maintenance (--maintenance): announced to the player in play, then begun when its time comes,
// which ends the game, and a login during it is refused with its end.
TEST_P(MaintenanceJourney, TheSandboxsMaintenanceIsAnnouncedThenBeginsAndRefusesLogins) {
  Player player = Enter();
  Server().AnnounceMaintenance(TimeSpan::FromMinutes(10));
  player.Frames(30);
  ASSERT_TRUE(player.Sees("Maintenance ahead"));
  player.Tap("Ok");
  player.Frames(30);
  Clock().Advance(TimeSpan::FromMinutes(10).Ticks());
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("The server is under maintenance."); }, 10s));
  EXPECT_FALSE(Game::HasState() && Game::State().Initialized()) << "the game ended";
  EXPECT_GE(player.CallsOf("Login"), 1);
}

// Once the sandbox's maintenance is over, a player who signs in again finds its prize chest in the HUD and opens it
// into the prize's window, once.
TEST_P(MaintenanceJourney, AfterTheSandboxsMaintenanceItsPrizeChestWaitsInTheHud) {
  Player player = Enter();
  Server().AnnounceMaintenance(TimeSpan::FromMinutes(1), TimeSpan::FromMinutes(1));
  player.Frames(30);
  if (player.Sees("Maintenance ahead")) player.Tap("Ok");
  Clock().Advance(TimeSpan::FromMinutes(1).Ticks());
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("The server is under maintenance."); }, 10s));
  Clock().Advance(TimeSpan::FromMinutes(2).Ticks());
  player.Frames(30);
  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(60);
  ASSERT_TRUE(Game::State().ChestManager().IsMaintenanceChestAvailable()) << "no prize waits";
  player.Picture("MaintenancePrizeChestInTheHud");
  player.Tap("OpenMaintenanceChest");
  player.Wait(3s);
  EXPECT_TRUE(player.Screens()->HasActiveController()) << "the chest opened nothing";
  player.Picture("MaintenancePrizeChestOpened");
  player.Tap("TakePrize");
  player.Wait(2s);
  EXPECT_FALSE(Game::State().ChestManager().IsMaintenanceChestAvailable()) << "the prize waits still";
  EXPECT_GE(player.CallsOf("OpenMaintenancePrizeChest"), 1);
}

// The sandbox's redirect (--redirect): the first login is sent to the address given, here the sandbox itself, and
// the client signs in there.
TEST_P(MaintenanceJourney, ARedirectSendsTheClientToTheServerNamedAndItSignsInThere) {
  Server().RedirectLogins(Server().Address());
  Player player = SignIn(GetParam());
  EXPECT_TRUE(player.SignedIn());
  EXPECT_EQ(player.CallsOf("Login"), 2) << "one redirected, one signed in";
}

ORBISK_JOURNEY_KINDS(MaintenanceJourney);

}  // namespace
}  // namespace orbisk::journeys
