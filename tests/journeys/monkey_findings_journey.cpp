// What the monkey's long runs found, each played on its own at the moment that it needs.
#include <algorithm>
#include <chrono>

#include "game/game.h"
#include "game/i_game_life.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "screens/city/city_windows.h"
#include "screens/research/research_tree_tab.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"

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

// The game ends (a hang-up, or a restart) in the frame just after the city gave way to the map, before the map's
// navigation panel first looked for the view to follow. The panel of the ended game's interface still has that
// frame's update, in which the ended map's view is still in the stage: it must not follow it, for that view's
// lifetime takes no more listeners.
TEST_P(MonkeyFindings, AGameEndedAsTheMapOpensLeavesNoPanelFollowingTheEndedMap) {
  Player player = SignIn(GetParam());
  log.ExpectErrors(1);  // the hang-up is logged
  for (bool hangUp : {true, false}) {
    SCOPED_TRACE(hangUp ? "a hang-up" : "a restart");
    Game::Manager().SwitchState(GameState::Kingdom);
    for (int frame = 0; frame < 300 && Game::Manager().CurrentState() != GameState::Kingdom; ++frame) player.Frame();
    ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
    if (hangUp)
      Server().HangUp();
    else
      Game::Root().RestartGame();
    player.Wait(5s);
    player.FinishSignIn();
    ASSERT_TRUE(player.SignedIn());
  }
}

// A list fills over frames from a host that outlives the interface. When the game restarts in the middle of a fill,
// the interface is on its way out; the fill stops with it and does not read the new game's state, which has not
// loaded yet (the research cards asked it for researches it did not hold yet).
TEST_P(MonkeyFindings, AListFillingAsTheGameRestartsStopsWithItsInterface) {
  Player player = SignIn(GetParam());
  auto tree = engine::HandleCast<ResearchTreeTab>(player.Screens()->GetTab(WindowId::ResearchCards, 0));
  ASSERT_TRUE(tree);
  tree->Open(ResearchVisualGroup::Economy);
  for (int frame = 0; frame < 60 && !tree->IsFilling(); ++frame) player.Frame();
  ASSERT_TRUE(tree->IsFilling());
  Game::Root().RestartGame();
  player.Wait(2s);
  player.FinishSignIn();
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
}

ORBISK_JOURNEY_KINDS(MonkeyFindings);

}  // namespace
}  // namespace orbisk::journeys
