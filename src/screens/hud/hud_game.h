// HudGame: what the HUD's view-models read of the game, with the answers they give before the game has filled it
// (a HUD in a test stage, or before the first sign-in): the state shown, the state manager, and the screens that
// the HUD's buttons open through the UI manager of the stage.
#pragma once

#include <any>
#include <cstddef>

#include "core/lifetime.h"
#include "game/game.h"
#include "ui/screen_ids.h"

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
// A window's tab opened with `data`; a warning when no UI is loaded. A screen not built yet is the manager's to
// report.
void OpenTab(WindowId window, std::size_t tab, const std::any& data = {});
void OpenPopup(PopupId popup, const std::any& data = {});

}  // namespace HudGame
}  // namespace orbisk
