// The testers' login popup and its history against the sandbox: a login recorded, renamed with characters that
// the history's lines use, and played again from the history; and the way to the testers' login from a failed
// connection's popup, in a debug build only.
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "game/debug_login_actions.h"
#include "game/game.h"
#include "game/i_connection.h"
#include "game/i_game_life.h"
#include "game/settings_helper.h"
#include "game/settings_manager.h"
#include "journeys/support/journey.h"
#include "screens/login/login_popups.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class DebugLoginJourney : public Journey {
 protected:
  // Restarts into the login screen, which shows the panel as the setting asks.
  static void RestartIntoThePanel(Player& player) {
    Game::Settings().ShowDebugLoginWnd = true;
    Game::Root().RestartGame();
    player.Frames(kSettle * 2);
  }

  static bool PlaysAgain(Player& player) {
    return player.WaitUntil([] { return Game::HasState() && Game::State().Initialized(); });
  }
};

TEST_P(DebugLoginJourney, ALoginIsRecordedRenamedAndPlayedAgainFromTheHistory) {
  Player player = SignIn(GetParam());
  RestartIntoThePanel(player);
  ASSERT_TRUE(player.Sees("Debug login"));
  EXPECT_FALSE(Game::State().Initialized()) << "the panel waits for the tester";
  player.Picture("DebugLoginPopup");
  player.Tap("DebugLogin");
  ASSERT_TRUE(PlaysAgain(player));

  RestartIntoThePanel(player);
  player.Tap("History");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("No logins recorded yet."));
  player.Tap("HistoryName");
  player.Type("QA; main");
  player.Press(engine::keys::kReturn);
  player.Frames(2);
  player.Picture("DebugLoginHistory");
  // Closed and opened again, the history is read from where it is kept.
  player.Tap("History");
  player.Tap("History");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("QA; main"));
  player.Tap("HistoryLogin");
  ASSERT_TRUE(PlaysAgain(player));
}

// Each server's button puts its host in the host field for the next connection; the development one, whose button
// names no server, the first development server.
TEST_P(DebugLoginJourney, EachServersButtonSetsTheHostOfTheNextConnection) {
  Player player = SignIn(GetParam());
  RestartIntoThePanel(player);
  ASSERT_TRUE(player.Sees("Debug login"));
  auto host = [](const std::string& name) { return name + std::string(DebugLoginActions::DefaultPort); };
  const std::pair<const char*, std::string> buttons[] = {
      {"Development", host(SettingsHelper::HOST_dev1())},
      {"Staging", host(SettingsHelper::HOST_staging())},
      {"This machine", host(std::string(SettingsHelper::HOST_local))},
      {"Production", host(SettingsHelper::HOST_production())},
  };
  for (const auto& [button, shown] : buttons) {
    player.Tap(button);
    player.Frames(2);
    EXPECT_TRUE(player.Sees(shown)) << button;
  }
}

// Only a debug build offers the testers' login beside the failure; it takes the place of the failure in the panel.
TEST_P(DebugLoginJourney, ADebugBuildOffersTheTestersLoginBesideAFailedConnection) {
  log.ExpectErrors(2);  // each start logs the refused connection
  Player player = LaunchWithoutServer(GetParam());
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("The server cannot be reached"); }));
  player.Frames(2);
  EXPECT_FALSE(player.Sees("Test login")) << "the way to the testers' login is for debug builds";

  Game::Internal::SetIsDebug(true);
  Game::Root().RestartGame();
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("The server cannot be reached"); }));
  player.Frames(2);
  player.Tap("DebugLoginButton");
  player.Frames(2);
  EXPECT_TRUE(player.Sees("Debug login"));
  EXPECT_FALSE(player.Sees("The server cannot be reached"));
  EXPECT_TRUE(player.Sees("Production"));
  player.Picture("DebugLoginFromFailure");
  Game::Internal::SetIsDebug(false);
}

// Any other build never offers the testers' login, not even as a failed connection's panel first shows, before
// the panel's first frame: the next input comes before that frame's updates. The monkey's tap there opened the
// testers' login, whose next taps changed the server's address, kept with the preferences, so that the client could
// reach the server no more.
TEST_P(DebugLoginJourney, AnotherBuildOffersNoTestersLoginAsAFailedConnectionsPanelShows) {
  Player player = SignIn(GetParam());
  const std::string server = Game::Connection().ServerHostname();
  // A hang-up in the city, and the sign-in that follows fails on its full state.
  log.ExpectErrors(2);
  Server().Refuse("GetFullState", ErrorMessageId::InternalServerError);
  Server().HangUp();
  engine::Handle<LoginPopups> popups;
  ASSERT_TRUE(player.WaitUntil([&] {
    popups = player.Stage().FindObjectOfType<LoginPopups>();
    return popups && popups->Object().ActiveInHierarchy();
  }));
  EXPECT_FALSE(popups->DebugLoginButton() && popups->DebugLoginButton()->ActiveInHierarchy());
  // What the button runs opens nothing there either.
  popups->OpenDebugLogin();
  player.Frames(2);
  EXPECT_FALSE(player.Sees("Debug login"));
  EXPECT_TRUE(player.Sees("The server cannot be reached"));
  EXPECT_EQ(Game::Connection().ServerHostname(), server);
}

ORBISK_JOURNEY_KINDS(DebugLoginJourney);

}  // namespace
}  // namespace orbisk::journeys
