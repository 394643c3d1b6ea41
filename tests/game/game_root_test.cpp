/*
 * Drives the game root through pauses, restarts and quitting, with a hand-moved clock and a
 * dispatcher that runs queued work only when pumped. The hooks replace the making of a period and
 * the loading of the login scene with counters, so a restart shows up as one more login load.
 * Preferences and the current period live in static slots of Game, which the fixture fills before
 * Init and empties at the end.
 */
#include "game/game_root.h"

#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

class GameRootTest : public ::testing::Test {
 protected:
  GameRootTest() {
    dispatcher.BindToCurrentThread();
    Game::Internal::SetPrefs(std::make_shared<engine::PreferenceStore>(
        std::filesystem::temp_directory_path() / ("orbisk-game-root-" + std::to_string(::getpid()))));
    GameRoot::Hooks hooks;
    hooks.MakePeriod = [this](const Lifetime&) { ++periods; };
    hooks.LoadLoginScene = [this] { ++loginLoads; };
    root = std::make_shared<GameRoot>(clock, dispatcher, hooks);
    root->Init();
    root->OnApplicationPause(false);  // the resume of the start-up
  }
  ~GameRootTest() override {
    root.reset();
    // The folder's path is read through the preferences slot, so this has to come before Reset.
    std::filesystem::remove_all(Game::Prefs().FilePath().parent_path());
    Game::Internal::Reset();
  }

  // Pauses for `seconds` and resumes; whether that restarted the game.
  bool PauseFor(double seconds) {
    // Comparing with the count before the pause lets one test pause several times.
    int before = loginLoads;
    root->OnApplicationPause(true);
    clock.Advance(TimeSpan(static_cast<int64_t>(seconds * kTicksPerSecond)));
    root->OnApplicationPause(false);
    return loginLoads > before;
  }

  LogCapture log;
  ManualWallClock clock{DateTime(2026, 3, 1)};
  FrameDispatcher dispatcher;
  std::shared_ptr<GameRoot> root;
  int periods = 0, loginLoads = 0;
};

TEST_F(GameRootTest, ALongPauseRestartsUnlessACookieLives) {
  // The limit itself does not restart: 180 s is still allowed, 180.5 s is too long.
  EXPECT_FALSE(PauseFor(180));
  auto cookie = root->DoNotReloadOnAppPauseCookie();
  EXPECT_FALSE(PauseFor(180.5));
  // A copy shares the same cookie, so the count stays at 1 until the last copy goes.
  auto copy = cookie;
  cookie.reset();
  EXPECT_EQ(root->DoNotReloadCount(), 1);
  copy.reset();
  EXPECT_EQ(root->DoNotReloadCount(), 0);
  auto disposed = root->DoNotReloadOnAppPauseCookie();
  auto& held = *static_cast<GameRoot::DNROPCookie*>(disposed.get());
  held.Dispose();
  held.Dispose();
  EXPECT_EQ(root->DoNotReloadCount(), 0) << "a second Dispose lowers nothing";
  // Destroying a cookie that was already disposed must not lower the count again.
  disposed.reset();
  EXPECT_EQ(root->DoNotReloadCount(), 0);
  EXPECT_TRUE(PauseFor(180.5));
  EXPECT_EQ(Game::LastError(), ErrorMessageId::Empty);
}

TEST_F(GameRootTest, AFailureDuringThePauseRestartsWhateverTheTimeAndCookies) {
  auto cookie = root->DoNotReloadOnAppPauseCookie();
  root->OnApplicationPause(true);
  // The clock has not moved and a cookie is held, so only this flag can cause the restart.
  Game::SetShouldRestartGameAfterPause(true);
  bool ran = false;
  dispatcher.DispatchLater([&] { ran = true; });
  root->OnApplicationPause(false);
  EXPECT_EQ(loginLoads, 1);
  dispatcher.PumpActionQueue();
  EXPECT_FALSE(ran) << "what was queued before the restart is dropped";
}

TEST_F(GameRootTest, ARestartEndsThePeriodAndMakesANewOne) {
  // A copy of the lifetime, to see that the old period ended after Game has a new one.
  const Lifetime first = Game::Lifetime();
  auto timers = &Game::Timers();
  int updates = 0;
  root->SubscribeOnUpdate(first, [&] { ++updates; });
  root->Update();
  root->RestartGame();
  EXPECT_TRUE(first.IsTerminated());
  EXPECT_FALSE(Game::Lifetime().IsTerminated());
  EXPECT_NE(&Game::Timers(), timers);
  // Init made the first period, the restart the second.
  EXPECT_EQ(periods, 2);
  EXPECT_FALSE(Game::IsPreloading());
  root->Update();
  // The handler was bound to the first lifetime, so the update after the restart no longer reaches
  // it.
  EXPECT_EQ(updates, 1);
  root->Quit();
  EXPECT_TRUE(Game::Lifetime().IsTerminated());
  EXPECT_FALSE(PauseFor(1000)) << "no restart once the period has ended";
}

}  // namespace
}  // namespace orbisk
