// What the monkey's long runs found, each played on its own at the moment that it needs.
#include <algorithm>
#include <chrono>

#include "game/game.h"
#include "game/i_game_life.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "screens/city/city_windows.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

class MonkeyFindings : public Journey {};

// The sign-in is done and the login preloads the city's scenes when the sandbox hangs up: the login still listens
// to the connection. The client must not go on into a city whose every call is lost; it starts the game again,
// shows the problem and signs in anew.
TEST_P(MonkeyFindings, AHangUpOnTheWayIntoTheCitySignsInAgain) {
  Player player = Launch(GetParam());
  ASSERT_TRUE(player.WaitUntil([&] { return player.SignedIn(); }));
  ASSERT_FALSE(Game::Manager().SwitchInProcess()) << "the hang-up is to come before the switch to the city";
  HangUpAndWait(player);
  player.FinishSignIn();
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
  EXPECT_EQ(player.CallsOf("Login"), 2) << "the client did not sign in again";
}

// The sandbox hangs up in the two frames between the loaded state and the way into the city. The game starts again
// and signs in once more into a state of its own; it used to sign in again into the loaded game, whose second state
// restarted the game, whose login signed in again, without end.
TEST_P(MonkeyFindings, AHangUpJustAfterTheStateIsLoadedSignsInOnceMore) {
  Player player = Launch(GetParam());
  ASSERT_TRUE(player.WaitUntil([] { return Game::State().Initialized(); }));
  ASSERT_FALSE(player.SignedIn()) << "the hang-up is to come before the sign-in is done";
  HangUpAndWait(player);
  if (player.Sees("Try again")) player.Tap("Try again");  // as a player would, where the client waits for one
  player.FinishSignIn();
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
  EXPECT_EQ(player.CallsOf("GetFullState"), 2);
}

// A window asked for just before the game restarts (a hang-up, a second sign-in) is not opened by the interface of
// the game that has ended: that interface goes with its game, and what read the old game's state goes with it.
TEST_P(MonkeyFindings, AWindowAskedForAsTheGameRestartsIsNotOpened) {
  Player player = SignIn(GetParam());
  CityWindows::OpenForConstruction(BuildingType::StoreHouse);
  Game::Root().RestartGame();
  player.Wait(2s);
  player.FinishSignIn();
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
}

ORBISK_JOURNEY_KINDS(MonkeyFindings);

}  // namespace
}  // namespace orbisk::journeys
