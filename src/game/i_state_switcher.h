// IStateSwitcher: how anyone switches between the game states (Game::Manager()).
#pragma once

#include <functional>
#include <memory>

#include "core/lifetime.h"
#include "game/game.h"

namespace orbisk {

class IStateRoot;

class IStateSwitcher {
 public:
  virtual ~IStateSwitcher() = default;
  virtual GameState CurrentState() const = 0;
  // The root of the current state; none in the state None.
  virtual std::shared_ptr<IStateRoot> ActiveRoot() const = 0;
  // Fades to the state's scene; a switch to the state shown, to None or to Login does nothing.
  virtual void SwitchState(GameState target) = 0;
  // Game::PreferredFirstState when set, else the city.
  virtual void SwitchToFirstState() = 0;
  // True while a switch runs, from SwitchState until its listeners have been told.
  virtual bool SwitchInProcess() const = 0;
  // Called after each switch, until `lifetime` or the "Game" lifetime ends.
  virtual void ListenStateChanged(const Lifetime& lifetime, std::function<void()> listener) = 0;
};

}  // namespace orbisk
