// FakeStateSwitcher: switches of game state for tests, each completed at once and told to its listeners. It shows
// the city until a switch names another state.
#pragma once

#include <functional>

#include "core/signal.h"
#include "game/i_state_switcher.h"

namespace orbisk {

struct FakeStateSwitcher final : IStateSwitcher {
  explicit FakeStateSwitcher(const Lifetime& game) : switched(game) {}
  GameState CurrentState() const override { return shown; }
  std::shared_ptr<IStateRoot> ActiveRoot() const override { return nullptr; }
  void SwitchState(GameState target) override {
    shown = target;
    switched.Fire();
  }
  void SwitchToFirstState() override {
    shown = GameState::City;
    switched.Fire();
  }
  bool SwitchInProcess() const override { return false; }
  void ListenStateChanged(const Lifetime& lifetime, std::function<void()> listener) override {
    switched.Subscribe(lifetime, std::move(listener));
  }
  Signal<> switched;
  GameState shown = GameState::City;
};

}  // namespace orbisk
