// HudGame: what the HUD's view-models read of the game, with the answers they give before the game has filled it
// (a HUD in a test stage, or before the first sign-in): the game's lifetime, the state shown, the state manager and
// the UI manager of the stage.
#pragma once

#include "core/lifetime.h"
#include "game/game.h"

namespace orbisk {

class IStateSwitcher;
class UIManager;

namespace HudGame {

// The game's lifetime, or `fallback` before the game has one.
Lifetime GameLifetimeOr(const Lifetime& fallback);
// The state manager; null before it exists.
IStateSwitcher* States();
// City before the state manager exists.
GameState CurrentState();
bool SwitchInProcess();
// The UI manager of the current stage; null when no UI is loaded.
UIManager* Screens();

}  // namespace HudGame
}  // namespace orbisk
