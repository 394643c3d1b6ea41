/*
 * Turns a missing game, state manager or stage into plain fallback values, so callers test a
 * result instead of catching UnfilledSlotError.
 */
#include "screens/hud/hud_game.h"

#include "engine/scene/stage.h"
#include "game/i_state_switcher.h"
#include "ui/ui_manager.h"

namespace orbisk::HudGame {

Lifetime GameLifetimeOr(const Lifetime& fallback) {
  try {
    return Game::Lifetime();
  } catch (const UnfilledSlotError&) {
    return fallback;
  }
}

IStateSwitcher* States() {
  try {
    return &Game::Manager();
  } catch (const UnfilledSlotError&) {
    return nullptr;
  }
}

GameState CurrentState() {
  IStateSwitcher* states = States();
  return states ? states->CurrentState() : GameState::City;
}

bool SwitchInProcess() {
  IStateSwitcher* states = States();
  return states && states->SwitchInProcess();
}

UIManager* Screens() {
  if (!engine::Stage::HasCurrent()) return nullptr;
  // Searched anew on each call, inactive objects included, so a UI manager that is switched off is
  // still found.
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  return manager ? manager.Get() : nullptr;
}

}  // namespace orbisk::HudGame
