/*
 * Runs GameStarter's decision both ways. While the game is not initialised, TakesOver switches the
 * scene's objects off, records the state as preferred and runs the start-up callback once; after
 * SetInitDone it returns false and changes nothing. Both the flag and the callback are static, so
 * the fixture resets them before and after each test.
 */
#include "app/game_starter.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

struct GameStarterTest : ::testing::Test {
  GameStarterTest() {
    Game::Internal::Reset();
    // The callback captures the fixture, so the destructor swaps in an empty one before startUps
    // is gone.
    GameStarter::SetFirstScene([this] { ++startUps; });
  }
  ~GameStarterTest() override {
    GameStarter::SetFirstScene({});
    Game::Internal::Reset();
  }

  LogCapture log;
  engine::Stage stage;
  int startUps = 0;
  // Members are built in order of declaration, so the stage exists when this object is created.
  engine::Handle<engine::SceneObject> scenery = engine::SceneObject::Create("Scenery");
};

TEST_F(GameStarterTest, ASceneStartedByItselfHandsOverToTheStartUpWithItsState) {
  EXPECT_TRUE(GameStarter::TakesOver(GameState::Kingdom));
  EXPECT_FALSE(scenery->ActiveSelf()) << "nothing of the scene runs on";
  EXPECT_TRUE(Game::InitDone());
  EXPECT_EQ(Game::PreferredFirstState(), GameState::Kingdom);
  EXPECT_EQ(startUps, 1);
  stage.Step(1.0 / 30);
  EXPECT_FALSE(stage.FindObjectOfType<GameStarter>(engine::Inactive::Include)) << "the starter removes itself";
}

TEST_F(GameStarterTest, ASceneThatTheRunningGameLoadsIsLeftAsItIs) {
  Game::SetInitDone();
  EXPECT_FALSE(GameStarter::TakesOver(GameState::City));
  EXPECT_TRUE(scenery->ActiveSelf());
  EXPECT_EQ(Game::PreferredFirstState(), GameState::None);
  EXPECT_EQ(startUps, 0);
  stage.Step(1.0 / 30);
  EXPECT_FALSE(stage.FindObjectOfType<GameStarter>(engine::Inactive::Include));
}

}  // namespace
}  // namespace orbisk
