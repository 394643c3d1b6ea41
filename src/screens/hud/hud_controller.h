// HudController: the entry of the HUD scene. It owns the scene's HUD variant, tells it of every change of game
// state, and hides or shows it when the UI manager covers the HUD with a full-screen window or leaves it.
// Its lifetime is nested in the game's, so a restart ends its subscriptions with the game.
#pragma once

#include <optional>

#include "core/lifetime.h"
#include "game/game.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class HudBase;

class HudController : public BindableBehaviour {
 public:
  static void Describe(engine::Members<HudController>& members);

  engine::Handle<HudBase> _hud;

  const orbisk::Lifetime& Lifetime() const;
  bool IsPCVersion() const { return Game::IsPCVersion(); }
  GameState CurrentGameState() const;
  const engine::Handle<HudBase>& Hud() const { return _hud; }

  void HideBottomPanel();
  void ShowBottomPanel();
  void OnStateChanged();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  std::optional<LifetimeDefinition> _lifetimeDefinition;
};

}  // namespace orbisk
