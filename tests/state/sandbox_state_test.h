// A player's state signed in to a real sandbox: the stage and routines it runs on, the "Game" lifetime, and the
// start-up queue run to its end.
#pragma once

#include <functional>
#include <memory>

#include "fake_state_switcher.h"
#include "sandbox/sandbox_fixture.h"
#include "state/player_state.h"
#include "support/state_stage.h"

namespace orbisk {

struct SandboxStateTest : sandbox::testing::SandboxTest, testing::GameStage {
  ~SandboxStateTest() override { game.Terminate(); }

  // Logs in, loads the snapshot and runs the start-up queue to its end.
  void LoadAndStart() {
    ASSERT_TRUE(SignIn());
    const auto snapshot = Await(client->GetFullState(MakeRef<Void>()));
    ASSERT_TRUE(snapshot);
    state->Load(snapshot, client->Notifications());
    routines.StartRoutine(state->Schedule().Initialize());
    ASSERT_TRUE(Until([&] { return state->Schedule().AllInitialized(); }));
  }
  // Pumps replies and frames until `done` holds.
  bool Until(const std::function<bool()>& done) {
    return PumpUntil([&] {
      stage.Step(1.0 / 30);
      return done();
    });
  }

  FakeStateSwitcher switches{game.Lifetime()};
  std::unique_ptr<PlayerState> state =
      std::make_unique<PlayerState>(game.Lifetime(), PlayerState::Services{.Routines = routines,
                                                                           .Now = [] { return LocalTicks(0); },
                                                                           .Rpc = [this] { return client.get(); },
                                                                           .Wall = &clock,
                                                                           .States = &switches});
};

}  // namespace orbisk
