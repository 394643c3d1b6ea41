/*
 * Finds the stage's UIManager and passes it the requests for tabs and popups.
 */
#include "ui/navigation/navigator.h"

#include "core/errors.h"
#include "engine/scene/stage.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk {

Navigator Navigator::Current() {
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  // OpenTab and OpenPopup use the handle without testing it, so a missing manager has to stop
  // here.
  if (!manager) throw InvalidOperationError("No UI is loaded to open a screen in");
  return Navigator(manager);
}

bool Navigator::OpenTab(WindowId window, size_t tab, const std::any& data) const {
  auto found = _manager->GetTab(window, tab);
  // A missing tab leaves `data` unused; OpenPopup reports no such result.
  if (!found) return false;
  found->Open(data);
  return true;
}

void Navigator::OpenPopup(PopupId popup, const std::any& data) const { _manager->OpenPopup(popup, data); }

}  // namespace orbisk
