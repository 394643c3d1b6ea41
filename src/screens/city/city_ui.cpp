/*
 * Looks the UI manager up in the current stage at each call and keeps no handle to it, so a
 * missing manager simply makes CloseAll do nothing and the history search answer false.
 */
#include "screens/city/city_ui.h"

#include <algorithm>

#include "core/log.h"
#include "engine/scene/stage.h"
#include "ui/ui_controller.h"
#include "ui/ui_manager.h"

namespace orbisk::CityUi {

engine::Handle<UIManager> Manager() {
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  if (!manager) Log::Warning("No UI manager for the city's screens");
  return manager;
}

void CloseAll() {
  if (auto manager = Manager()) manager->CloseAll();
}

bool HasWindowInHistory(std::string_view windowName) {
  auto manager = Manager();
  if (!manager) return false;
  return std::ranges::any_of(manager->History(), [&](const HistoryUIItem& entry) {
    // An entry shown in another mode, or without a controller, does not match even under the
    // sought name.
    return entry.ShowMode == UIShowMode::Page && entry.Controller && entry.Controller->Object().Name() == windowName;
  });
}

}  // namespace orbisk::CityUi
