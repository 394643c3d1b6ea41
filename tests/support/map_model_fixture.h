// A signed-in player's state with the kingdom map's model over a scripted server: a stage for its routines, the
// pushes, the timers and a clock that tests move by hand.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "core/frame_dispatcher.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "game/timer_manager.h"
#include "net/notify_service_notification_processor.h"
#include "protocol/map_test_support.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/player_state.h"
#include "state/scripted_rpc.h"
#include "support/log_capture.h"

namespace orbisk::testing {

// Builds the player state last, over a dispatcher, timers, pushes and RPC that the fixture owns. A
// test derives from it with a screen size, calls LoadPlayer to fill the state through a snapshot,
// then runs PumpUntil to let queued actions run on the test's own thread. The members depend on
// one another in declaration order, so reordering them changes what exists when each is built.
struct MapModelFixture : ::testing::Test {
  static constexpr std::int64_t kPlayer = 77;

  explicit MapModelFixture(int screenWidth, int screenHeight)
      : stage{engine::DeviceInfo{
            .screenWidth = screenWidth, .screenHeight = screenHeight, .dpi = 96, .processorCount = 4}} {
    dispatcher.BindToCurrentThread();
  }
  // Ends the shared lifetime while every member still exists; members are destroyed only after
  // this body.
  ~MapModelFixture() override { game.Terminate(); }

  // Loads the snapshot of the player in kingdom 1 with the city on the given cell.
  void LoadPlayer(Ref<KingdomLocation> city) {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->UserInfo = MakeRef<UserInfoCropped>();
    snapshot->UserInfo->UserId = MakeRef<UserId>();
    snapshot->UserInfo->UserId->Id = kPlayer;
    snapshot->MyKingdom = 1;
    snapshot->CityLocation = std::move(city);
    state.Load(snapshot, pushes);
  }
  // Checks the condition before pumping, so one that already holds returns at once. After ten
  // seconds the assertion fails and returns from this function only: the caller's test body goes
  // on.
  void PumpUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), limit) << "never happened";
      dispatcher.PumpActionQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  MapContext& Map() { return state.MapManager().Context(); }
  MapKingdomManager& Kingdom() { return Map().CurrentKingdom(); }

  // Declared first and so destroyed last: errors logged while the other members are torn down
  // still count against the expected number.
  LogCapture log;
  FrameDispatcher dispatcher;
  engine::Stage stage;
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("Game");
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  NotifyServiceNotificationProcessorImpl pushes{game.Lifetime()};
  ScriptedRpc rpc{dispatcher};
  TimerManager timers{game.Lifetime()};
  // Read afresh at each call of the state's clock, so it stands still until a test changes it.
  std::int64_t now = 0;
  PlayerState state{game.Lifetime(),
                    {.Routines = routines,
                     .Now = [this] { return LocalTicks(now); },
                     .Rpc = [this] { return &rpc; },
                     .Map = {.Dispatcher = &dispatcher, .Connected = [] { return true; }, .Timers = &timers}}};
};

}  // namespace orbisk::testing
