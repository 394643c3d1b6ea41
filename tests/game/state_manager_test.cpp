/*
 * Checks how the state manager moves the game from one state to another, with roots, fade, music
 * and scene loading replaced by hooks that write to a trace. A switch asks for a fade and hands
 * over a callback; the fixture keeps it, and CompleteFade runs it and steps a frame, so the test
 * decides when the display is covered. The order of the trace is then the order of the steps. The
 * fixture also installs a lifetime for the game, and ending it during a switch makes the manager
 * abandon that switch.
 */
#include "game/state_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/routine_provider.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// A root that only keeps flags and notes each change in the shared trace. It counts as active in
// the hierarchy when it is active itself and its parent is not inactive.
struct FakeRoot final : IStateRoot {
  FakeRoot(std::string name, std::vector<std::string>& trace) : name(std::move(name)), trace(trace) {}
  bool IsActiveSelf() const override { return active; }
  bool IsActiveInHierarchy() const override { return active && !parentInactive; }
  void Activate() override {
    active = true;
    trace.push_back("activate " + name);
  }
  void Deactivate() override {
    active = false;
    trace.push_back("deactivate " + name);
  }
  void Unload() override {
    unloaded = true;
    trace.push_back("unload " + name);
  }
  std::string name;
  std::vector<std::string>& trace;
  bool active = false, parentInactive = false, unloaded = false;
};

class StateManagerTest : public ::testing::Test {
 protected:
  StateManagerTest() {
    game.emplace(Lifetimes::Define(Lifetime::Eternal(), "Game"));
    Game::Internal::SetLifetime(game->Lifetime());
    auto host = engine::SceneObject::Create("Game");
    StateManager::Hooks hooks;
    hooks.Root = [this](GameState state) -> std::shared_ptr<IStateRoot> {
      switch (state) {
        // The fixture's pointer is read at each call, so a test can put another login in place or
        // mark this one unloaded, and the manager meets the change the next time it asks. An
        // unloaded login counts as no root.
        case GameState::Login: return login && !login->unloaded ? login : nullptr;
        case GameState::City: return city;
        case GameState::Kingdom: return map;
        case GameState::KingdomsMap: return kingdoms;
        default: return nullptr;
      }
    };
    hooks.FadeIn = [this](std::function<void()> done) {
      trace.push_back("fade in");
      // Kept instead of called, so the switch stays in process until CompleteFade.
      fades.push_back(std::move(done));
    };
    hooks.FadeOut = [this] { trace.push_back("fade out"); };
    hooks.PlayTheme = [this](GameState state) { trace.push_back("theme " + std::string(Name(state))); };
    hooks.SetActiveScene = [this](std::string_view scene) { trace.push_back("scene " + std::string(scene)); };
    hooks.LogChange = [this](GameState from, GameState to, double) {
      trace.push_back("changed " + std::string(Name(from)) + " " + std::string(Name(to)));
    };
    manager = std::make_unique<StateManager>(host->AddComponent<engine::EmptyBehaviour>(), hooks);
  }
  ~StateManagerTest() override {
    // The manager goes first, while the game's lifetime and globals are still in place.
    manager.reset();
    game->Terminate();
    Game::Internal::Reset();
  }
  void Frame() { stage.Step(1.0 / 30); }
  void CompleteFade() {
    ASSERT_FALSE(fades.empty());
    // Taken out of the list before it runs, because finishing one switch can start the next, which
    // pushes a new callback into the same vector.
    auto done = std::move(fades.front());
    fades.erase(fades.begin());
    done();
    Frame();
  }

  LogCapture log;
  engine::Stage stage{engine::DeviceInfo{}};
  // Optional, so that a test can end the lifetime and put a new one in its place, as a restart of
  // the game does.
  std::optional<LifetimeDefinition> game;
  std::vector<std::string> trace;
  std::vector<std::function<void()>> fades;
  std::shared_ptr<FakeRoot> login = std::make_shared<FakeRoot>("login", trace);
  std::shared_ptr<FakeRoot> city = std::make_shared<FakeRoot>("city", trace);
  std::shared_ptr<FakeRoot> map = std::make_shared<FakeRoot>("map", trace);
  std::shared_ptr<FakeRoot> kingdoms = std::make_shared<FakeRoot>("kingdoms", trace);
  std::unique_ptr<StateManager> manager;
};

TEST_F(StateManagerTest, LeavingTheLoginUnloadsItBehindTheFadeAndTellsTheListeners) {
  int told = 0;
  manager->ListenStateChanged(Lifetime::Eternal(), [&] { ++told; });
  // Stands between two listeners that count. Its error is logged, and the listener after it is
  // still told, hence one expected error and a count of 2.
  manager->ListenStateChanged(Lifetime::Eternal(), [] { throw InvalidOperationError("listener"); });
  manager->ListenStateChanged(Lifetime::Eternal(), [&] { ++told; });
  log.ExpectErrors(1);
  EXPECT_EQ(manager->CurrentState(), GameState::Login);
  manager->SwitchState(GameState::City);
  EXPECT_TRUE(manager->SwitchInProcess());
  EXPECT_EQ(trace, (std::vector<std::string>{"fade in", "theme City"}));
  Frame();
  EXPECT_EQ(told, 0) << "nothing happens before the fade covers the display";
  CompleteFade();
  EXPECT_FALSE(manager->SwitchInProcess());
  EXPECT_EQ(told, 2);
  EXPECT_EQ(manager->CurrentState(), GameState::City);
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"fade in", "theme City", "unload login", "activate city", "fade out",
                                             "scene Scene_City", "changed Login City"}));
  trace.clear();
  manager->SwitchState(GameState::City);
  EXPECT_TRUE(trace.empty()) << "the state shown: nothing, music included";
}

// The game's current root: the login's while it is installed, else the root of the state the manager shows.
TEST_F(StateManagerTest, TheCurrentRootIsTheLoginsWhileItIsInstalledElseTheShownStatesRoot) {
  Game::Internal::LoginState(login);
  EXPECT_EQ(Game::CurrentRoot(), login) << "without a state manager too";
  Game::Internal::LoginState(nullptr);
  EXPECT_EQ(Game::CurrentRoot(), nullptr);
  // The shared_ptr has an empty owner and merely points at the manager, so the fixture's
  // unique_ptr remains the sole owner.
  Game::Internal::SetManager(std::shared_ptr<IStateSwitcher>(std::shared_ptr<void>(), manager.get()));
  login->unloaded = true;
  city->active = true;
  EXPECT_EQ(Game::CurrentRoot(), city);
  city->active = false;
  map->active = true;
  EXPECT_EQ(Game::CurrentRoot(), map);
  map->active = false;
  EXPECT_EQ(Game::CurrentRoot(), nullptr) << "no state shown";
}

TEST_F(StateManagerTest, ASecondSwitchDuringTheFadeRunsAfterTheFirstInsteadOfStrandingIt) {
  manager->SwitchState(GameState::City);
  // Asked for while the first fade is pending, so it is held back: there is one callback until the
  // first switch has finished, and only then does the second ask for its own fade.
  manager->SwitchState(GameState::Kingdom);
  EXPECT_EQ(fades.size(), 1u);
  CompleteFade();
  EXPECT_EQ(manager->CurrentState(), GameState::City);
  ASSERT_EQ(fades.size(), 1u) << "the second switch fades in its turn";
  EXPECT_TRUE(manager->SwitchInProcess());
  CompleteFade();
  EXPECT_EQ(manager->CurrentState(), GameState::Kingdom);
  EXPECT_FALSE(manager->SwitchInProcess());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "deactivate city"), trace.end());
}

// A hang-up between the login and the city restarts the game behind the fade: the new game's login stays.
TEST_F(StateManagerTest, ASwitchOutlivedByItsGameLeavesTheNewLoginAlone) {
  manager->SwitchState(GameState::City);
  manager->SwitchState(GameState::Kingdom);
  // Both switches belong to the game that ends here, but the first one's callback is still in
  // `fades` and runs after the new game is set up.
  game->Terminate();
  game.emplace(Lifetimes::Define(Lifetime::Eternal(), "Game"));
  Game::Internal::SetLifetime(game->Lifetime());
  login = std::make_shared<FakeRoot>("new login", trace);
  trace.clear();
  CompleteFade();
  Frame();
  // The outdated switch does no more than lift its fade. Had it gone on, it would have unloaded
  // the new game's login, which the Root hook now returns.
  EXPECT_EQ(trace, std::vector<std::string>{"fade out"});
  EXPECT_FALSE(manager->SwitchInProcess());
  EXPECT_TRUE(fades.empty()) << "the switch asked for after it is dropped with it";
  EXPECT_EQ(manager->CurrentState(), GameState::Login);
  // The new game's own switch goes ahead.
  manager->SwitchState(GameState::City);
  CompleteFade();
  EXPECT_EQ(manager->CurrentState(), GameState::City);
  EXPECT_TRUE(login->unloaded);
}

TEST_F(StateManagerTest, ARootAlreadyShownPlaysTheMusicButDoesNotFade) {
  login->unloaded = true;
  map->active = true;
  map->parentInactive = false;
  city->active = false;
  kingdoms->active = true;
  kingdoms->parentInactive = false;
  // Kingdom is the current state (map first); KingdomsMap's root is already active in the hierarchy.
  manager->SwitchState(GameState::KingdomsMap);
  EXPECT_EQ(trace, std::vector<std::string>{"theme KingdomsMap"});
  EXPECT_FALSE(manager->SwitchInProcess());
}

TEST_F(StateManagerTest, PreloadingReportsProgressTwoFramesApart) {
  std::vector<std::string> loads;
  std::vector<int> frames;
  // Captured by reference and advanced by the loop below, so the progress callback notes the frame
  // in which it is called: one report for each of the three scenes, in frames 1, 3 and 5.
  int frame = 0;
  StateManager::Hooks hooks;
  // The only hook set here. Without a bundle hook the scenes are loaded directly.
  hooks.LoadSceneAdditive = [&](std::string_view scene) { loads.emplace_back(scene); };
  auto host = engine::SceneObject::Create("Preload");
  StateManager preload(host->AddComponent<engine::EmptyBehaviour>(), hooks);
  preload.PreloadScenes([&](float value) {
    EXPECT_FLOAT_EQ(value, 0.05f);
    frames.push_back(frame);
  });
  for (frame = 1; frame <= 10; ++frame) Frame();
  EXPECT_EQ(loads, (std::vector<std::string>{"Scene_UI", "Scene_Hud_Mobile", "Scene_City"}));
  EXPECT_EQ(frames, (std::vector<int>{1, 3, 5}));
}

TEST_F(StateManagerTest, PreloadingLoadsEachSceneOnlyOnceItsBundleHasEnded) {
  std::vector<std::string> trace;
  std::function<void()> hudBundle;
  StateManager::Hooks hooks;
  hooks.LoadSceneBundle = [&](std::string_view scene, std::function<void()> done) {
    trace.push_back("bundle " + std::string(scene));
    // The HUD's bundle is still loading; the others are loaded or absent.
    if (scene == "Scene_Hud_Mobile") {
      // Holding the callback keeps this bundle loading for as long as the test likes. Preloading
      // waits at this scene and does not yet ask for the bundle of Scene_City.
      hudBundle = std::move(done);
    } else {
      done();
    }
  };
  hooks.LoadSceneAdditive = [&](std::string_view scene) { trace.push_back("scene " + std::string(scene)); };
  auto host = engine::SceneObject::Create("Preload");
  StateManager preload(host->AddComponent<engine::EmptyBehaviour>(), hooks);
  // Preloading also runs without a progress callback.
  preload.PreloadScenes({});
  for (int frame = 0; frame < 8; ++frame) Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"bundle Scene_UI", "scene Scene_UI", "bundle Scene_Hud_Mobile"}));
  ASSERT_TRUE(hudBundle);
  hudBundle();
  for (int frame = 0; frame < 6; ++frame) Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"bundle Scene_UI", "scene Scene_UI", "bundle Scene_Hud_Mobile",
                                             "scene Scene_Hud_Mobile", "bundle Scene_City", "scene Scene_City"}));
}

}  // namespace
}  // namespace orbisk
