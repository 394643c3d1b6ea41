// HudPC: the PC and browser HUD. It stays in view under windows; its parts follow the game state through their
// bindings to `State`, so a state change only rebinds it.
#pragma once

#include "screens/hud/hud_base.h"

namespace orbisk {

class HudPC : public HudBase {
 public:
  static void Describe(engine::Members<HudPC>& members);

  void Init() override;
  void SwitchState(GameState state) override;
  GameState State() const noexcept { return CurrentState(); }
};

}  // namespace orbisk
