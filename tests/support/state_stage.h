// What a player state runs on: a stage whose game object drives the routines, and the game's lifetime. Mixed into a
// test fixture, which adds the server and the state it needs, and ends the lifetime in its own destructor, before
// what it added goes.
#pragma once

#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "net/notify_service_notification_processor.h"
#include "support/log_capture.h"

namespace orbisk::testing {

struct GameStage {
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4}};
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("Game");
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");

  void Frames(int count) {
    for (int i = 0; i < count; ++i) stage.Step(1.0 / 30);
  }
};

namespace detail {
// Comes first, so that the log is checked over the stage's whole life.
struct CheckedLog {
  LogCapture log;
};
}  // namespace detail

// The stage with the log checked and a push dispatcher on the game's lifetime.
struct StateStage : detail::CheckedLog, GameStage {
  NotifyServiceNotificationProcessorImpl pushes{game.Lifetime()};
};

}  // namespace orbisk::testing
