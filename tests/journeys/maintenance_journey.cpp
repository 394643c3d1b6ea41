// The server's maintenance as a player meets it: the announcement of a coming one, and its beginning, which ends
// the game and shows why on the login screen; and a login redirected to another server.
#include <algorithm>

#include "game/game.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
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
