// The client's first start and its later ones, against the sandbox.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "gamedata/time_source.h"
#include "journeys/support/journey.h"
#include "screens/city/city_windows.h"
#include "state/player_state.h"
#include "state/schedule_initialize_manager.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

class SignInJourney : public Journey {
 protected:
};

TEST_P(SignInJourney, AFirstStartRegistersAndALaterStartOnlyLogsIn) {
  const auto started = std::chrono::steady_clock::now();
  Player player = SignIn(GetParam());
  ASSERT_TRUE(player.SignedIn());
  const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("signed in after %lld frames, %.2f s of real time\n", static_cast<long long>(player.FramesRun()), took);
  EXPECT_EQ(player.CallsOf("Register"), 1);
  EXPECT_EQ(player.CallsOf("Login"), 1);
  EXPECT_EQ(player.CallsOf("GetFullState"), 1);
  // The game data built into the client are the sandbox's own: the login found them current and downloaded
  // nothing, so nothing was stored in the client's data folder.
  EXPECT_TRUE(Game::ExternalDataLoader().GetGdVersion() == Game::CurrentGDVersionFull());
  bool stored = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder() / "client"))
    stored = stored || entry.path().filename() == "gd_bundle.bytes";
  EXPECT_FALSE(stored);

  // A later start finds its token and its game data: nothing to warn of but what the stand-in server lacks.
  const auto warnings = log.Warnings().size();
  player.Restart();
  ASSERT_TRUE(player.SignedIn());
  EXPECT_EQ(player.CallsOf("Register"), 1);
  EXPECT_EQ(player.CallsOf("Login"), 2);
  EXPECT_EQ(player.CallsOf("GetFullState"), 2);
  EXPECT_EQ(Server().Connections(), 1u);
  for (size_t i = warnings; i < log.Warnings().size(); ++i)
    if (!log.Warnings()[i].starts_with("Sandbox: no handler")) ADD_FAILURE() << log.Warnings()[i];
}

TEST_P(SignInJourney, AStoppedClientLeavesNoConnectionBehind) {
  Player player = SignIn(GetParam());
  player.Stop();
  EXPECT_EQ(Server().Connections(), 0u);
  EXPECT_EQ(Server().WaitingCalls(), 0u);
}

// The connection's end reaches the client before the next frame: nothing is left half open.
TEST_P(SignInJourney, AHangUpDuringPlayEndsTheConnectionOnBothSides) {
  Player player = SignIn(GetParam());
  log.ExpectErrors(1);  // the client logs the lost connection
  Server().HangUp();
  player.Frame();
  EXPECT_EQ(Server().Connections(), 0u);
  const auto warnings = log.Warnings();
  EXPECT_NE(std::ranges::find(warnings, "Connection failed: ServerIsUnreachable"), warnings.end());
}

// After a hang-up during play the client starts the game again and signs in anew by itself, as in the monkey's runs:
// the player reads the interface of the game running now, not the one that went with the game that ended.
TEST_P(SignInJourney, AfterAHangUpThePlayerReadsTheInterfaceOfTheGameStartedAgain) {
  Player player = SignIn(GetParam());
  HangUpAndWait(player);
  ASSERT_TRUE(player.WaitUntil([] {
    return Game::HasState() && Game::State().Schedule().AllInitialized() &&
           Game::Manager().CurrentState() == GameState::City && !Game::Manager().SwitchInProcess();
  })) << "the client did not come back to its city by itself";
  EXPECT_EQ(player.CallsOf("Login"), 2);
  UIManager* screens = player.Screens();
  ASSERT_TRUE(screens) << "the player sees no interface";
  EXPECT_EQ(screens, player.Stage().FindObjectOfType<UIManager>().Get());
  CityWindows::OpenForConstruction(BuildingType::StoreHouse);
  player.Frames(30);
  EXPECT_FALSE(screens->History().empty()) << "the window opened is in the history";
}

// A hang-up while the screen fades from the login to the city restarts the game behind the fade: the new login is
// left shown and running, and the client signs in again.
TEST_P(SignInJourney, AHangUpWhileTheLoginFadesToTheCityLeavesTheNewLoginRunning) {
  Player player = Launch(GetParam());
  ASSERT_TRUE(player.WaitUntil([] { return Game::Manager().SwitchInProcess(); }))
      << "the login never faded to the city";
  HangUpAndWait(player);
  player.FinishSignIn();
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
}

// The game clock is the sandbox's, set at the sign-in, and moves with the journey's frames.
TEST_P(SignInJourney, AMinuteOfWaitingIsAMinuteOnTheGameClockAndTheSandboxs) {
  Player player = SignIn(GetParam());
  const auto sandboxNow = [&] { return Clock().Wall().UtcNow().Ticks(); };
  const std::int64_t start = Game::TimeSource().Now().Ticks();
  EXPECT_LE(std::abs(start - sandboxNow()), kFrameTicks);
  const auto before = std::chrono::steady_clock::now();
  player.Wait(1min);
  const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  std::printf("a minute of frames took %.2f s of real time\n", took);
  EXPECT_NEAR(static_cast<double>(Game::TimeSource().Now().Ticks() - start), 60.0 * TicksPerSecond, kFrameTicks);
  EXPECT_LE(std::abs(Game::TimeSource().Now().Ticks() - sandboxNow()), kFrameTicks);
}

// A reply the sandbox holds back does not hold the clock: the frames go on until its time has come.
TEST_P(SignInJourney, ASnapshotHeldForFiveSecondsArrivesAfterFiveSecondsOfFrames) {
  Server().Delay("GetFullState", TimeSpan::FromSeconds(5));
  Player player = SignIn(GetParam());
  ASSERT_TRUE(player.SignedIn());
  EXPECT_GE(player.FramesRun(), 5 * 30);
  // Then the game's scenes preload, the fade shows the city and the managers fetch their data.
  EXPECT_LT(player.FramesRun(), 5 * 30 + 90);
}

// A reply held until released: the client waits as long as it takes, the frames and the clock going on.
TEST_P(SignInJourney, ASnapshotHeldUntilReleasedLetsTheClientInOnlyThen) {
  Server().Delay("GetFullState");
  Player player = Launch(GetParam());
  player.Wait(3s);
  EXPECT_FALSE(player.SignedIn());
  EXPECT_EQ(player.CallsOf("GetFullState"), 1);
  EXPECT_EQ(Server().WaitingCalls(), 1u);
  Server().Release("GetFullState");
  player.FinishSignIn();
  EXPECT_TRUE(player.SignedIn());
}

TEST_P(SignInJourney, ARefusedLoginIsReportedAndTheClientStaysOut) {
  Server().Refuse("Login", ErrorMessageId::ServerMaintenance);
  Player player = Launch(GetParam());
  player.Wait(1s);
  EXPECT_FALSE(player.SignedIn());
  EXPECT_EQ(player.Failure(), "Login refused: ServerMaintenance");
  EXPECT_EQ(Server().Connections(), 0u);
}

ORBISK_JOURNEY_KINDS(SignInJourney);

}  // namespace
}  // namespace orbisk::journeys
