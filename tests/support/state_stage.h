// What a player state runs on: a stage whose game object drives the routines, the game's lifetime and the push
// dispatcher. Mixed into a test fixture, which adds the server and the state it needs.
#pragma once

#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "net/notify_service_notification_processor.h"
#include "support/log_capture.h"

namespace orbisk::testing {

struct StateStage {
  LogCapture log;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4}};
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("Game");
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  NotifyServiceNotificationProcessor pushes{game.Lifetime()};
};

}  // namespace orbisk::testing
