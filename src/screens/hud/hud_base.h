// HudBase: one variant of the HUD over the city and the maps (the phone's, the PC's). The controller tells it when
// the game state changes and when full-screen windows cover the HUD or leave it; the base does nothing on either.
#pragma once

#include "game/game.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

namespace engine::ui {
class Canvas;
}

class HudBase : public BindableBehaviour {
 public:
  static void Describe(engine::Members<HudBase>& members);

  engine::Handle<engine::ui::Canvas> CanvasRoot;

  virtual void Init() {}
  virtual void HideHud() {}
  virtual void ShowHud() {}
  virtual void SwitchState(GameState state) { (void)state; }

  // The state that ShowHud goes by; the controller keeps it current, from start-up on.
  GameState CurrentState() const noexcept { return _currentState; }
  void SetCurrentState(GameState state) noexcept { _currentState = state; }

 private:
  GameState _currentState = GameState::City;
};

}  // namespace orbisk
