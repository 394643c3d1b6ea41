#include "screens/hud/hud_game.h"

#include "core/log.h"
#include "engine/scene/stage.h"
#include "game/i_state_switcher.h"
#include "ui/tab.h"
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
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  return manager ? manager.Get() : nullptr;
}

void OpenTab(WindowId window, std::size_t tab, const std::any& data) {
  UIManager* manager = Screens();
  if (!manager) {
    Log::Warning("The HUD found no UI to open a window in");
    return;
  }
  if (auto found = manager->GetTab(window, tab)) found->Open(data);
}

void OpenPopup(PopupId popup, const std::any& data) {
  UIManager* manager = Screens();
  if (!manager) {
    Log::Warning("The HUD found no UI to open a popup in");
    return;
  }
  manager->OpenPopup(popup, data);
}

}  // namespace orbisk::HudGame
