// A signed-in player's state against the sandbox, with the kingdom map fed by the real connection: requests go out
// on the test's client, area replies are decoded on the thread pool and come back through the pumped dispatcher.
#pragma once

#include <memory>

#include "game/timer_manager.h"
#include "sandbox/sandbox_fixture.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/player_state.h"
#include "support/state_stage.h"

namespace orbisk {

struct MapSandbox : sandbox::testing::SandboxTest, testing::GameStage {
  ~MapSandbox() override { game.Terminate(); }

  LocalTicks Now() const { return LocalTicks(clock.UtcNow().Ticks()); }

  // Signs in, fetches the snapshot (after `prepare` has changed the player in the sandbox) and loads the state.
  void Start(const std::function<void(sandbox::SandboxWorld&)>& prepare = {}) {
    ASSERT_TRUE(SignIn());
    if (prepare) server->Run(prepare);
    snapshot = Await(client->GetFullState(MakeRef<Void>()));
    ASSERT_TRUE(snapshot);
    state = std::make_unique<PlayerState>(
        game.Lifetime(), PlayerState::Services{.Routines = routines,
                                               .Now = [this] { return Now(); },
                                               .Rpc = [this] { return client.get(); },
                                               .Map = {.Dispatcher = &dispatcher,
                                                       .Connected = [this] { return client->Connected(); },
                                                       .Timers = &timers,
                                                       .RestartGame = [this] { ++restarts; }}});
    state->Load(snapshot, client->Notifications());
  }
  MapContext& Map() const { return state->MapManager().Context(); }
  KingdomLocation City() const { return *snapshot->CityLocation; }
  // Moves the sandbox's clock and lets it end what is due.
  void Advance(TimeSpan span) {
    clock.Advance(span);
    server->Tick();
  }

  TimerManager timers{game.Lifetime()};
  Ref<UserFullState> snapshot;
  std::unique_ptr<PlayerState> state;
  int restarts = 0;
};

}  // namespace orbisk
