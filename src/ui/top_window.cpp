/*
 * Opens and closes the window through its UI manager, and reports each step as a UI action once
 * the manager's call has returned.
 */
#include "ui/top_window.h"

#include "engine/templates/component_members.h"
#include "ui/ui_manager.h"

namespace orbisk {

void TopWindow::Describe(engine::Members<TopWindow>& members) { members.Base<UIController>(); }

void TopWindow::Open(const std::any& data) {
  UIManager* manager = Manager();
  if (!manager) throw InvalidOperationError(LogName() + " has no UI manager");
  manager->ShowWindow(*this, data, UIShowMode::TopWindow);
  manager->NotifyOnUIAction(UIActionKind::TopWindowOpened, *this);
}

void TopWindow::CloseSelf() {
  UIManager* manager = Manager();
  // CloseTopWindow is not told which window to close, so one that is not showing must not reach
  // it.
  if (!manager || !IsShowing()) return;
  manager->CloseTopWindow();
  manager->NotifyOnUIAction(UIActionKind::TopWindowClosed, *this);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TopWindow)
