#include "ui/generic_window.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "ui/frames/window_shell.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {

void GenericWindow::Describe(engine::Members<GenericWindow>& members) {
  members.Base<UIController>()
      .Property("titleKey", &GenericWindow::titleKey)
      .Property("windowType", &GenericWindow::WindowType)
      .Property("_isWide", &GenericWindow::_isWide);
  kit::Sizing::Describe(members);
}

bool GenericWindow::IsWide() const { return _isWide && Game::IsPCVersion(); }

void GenericWindow::SetTabs(std::vector<engine::Handle<Tab>> tabs) {
  _tabs = std::move(tabs);
  for (const auto& tab : _tabs) {
    if (tab) tab->SetParentWindow(*this);
  }
}

engine::Handle<Tab> GenericWindow::CurrentTab() const {
  auto it =
      std::ranges::find_if(_tabs, [](const engine::Handle<Tab>& tab) { return tab && tab->Object().ActiveSelf(); });
  return it == _tabs.end() ? engine::Handle<Tab>() : *it;
}

engine::Handle<Tab> GenericWindow::TabAt(size_t index) const {
  if (index >= _tabs.size()) {
    throw IndexOutOfRangeError("Tab " + std::to_string(index) + " of " + std::to_string(_tabs.size()) + " in " +
                               LogName());
  }
  return _tabs[index];
}

void GenericWindow::Open(Tab& tab, const std::any& data) {
  for (const auto& each : _tabs) {
    if (each) each->SetFirstTimeOpened(true);
  }
  UIManager* manager = Manager();
  if (!manager) throw InvalidOperationError(LogName() + " has no UI manager");
  manager->ShowWindow(*this, TabWindowHistoryData{data, engine::HandleOf(tab)}, UIShowMode::Page);
}

std::vector<engine::Handle<Tab>> GenericWindow::Available() const {
  std::vector<engine::Handle<Tab>> available;
  std::any data = _historyData ? _historyData->data : std::any();
  for (const auto& tab : _tabs) {
    if (tab && tab->AvailableToShow(data)) available.push_back(tab);
  }
  return available;
}

void GenericWindow::HideTabs() {
  if (_tabs.size() < 2) return;
  for (const auto& tab : _tabs) {
    if (tab) tab->Object().SetActive(false);
  }
}

void GenericWindow::Show(const std::any& data) {
  for (const auto& tab : _tabs) {
    if (tab && tab->ParentWindow() != this) tab->SetParentWindow(*this);
  }
  HideTabs();
  const auto* record = std::any_cast<TabWindowHistoryData>(&data);
  if (record) _historyData = *record;
  auto available = Available();
  engine::Handle<Tab> shown = record ? record->current : (available.empty() ? engine::Handle<Tab>() : available[0]);
  UIController::Show(data);
  if (_shell) {
    _shell->Open(available, titleKey, shown.Get());
    Object().SetAsLastSibling();
    return;
  }
  if (std::ranges::find(available, shown) == available.end()) {
    Log::Format(LogType::Error, "Tab {0} does not exist in tabs", {shown ? shown->LogName() : "(none)"}, this);
    return;
  }
  shown->Activate(true);
  Object().SetAsLastSibling();
}

void GenericWindow::SwitchTo(Tab& tab) {
  if (tab.Object().ActiveSelf()) return;
  if (engine::Handle<Tab> current = CurrentTab()) current->Deactivate();
  tab.Activate(true);
}

void GenericWindow::SetTitle(const std::string& text) {
  if (_shell) _shell->SetTitle(text);
}

void GenericWindow::SaveTabData(std::any data) {
  if (_historyData) _historyData->data = data;
  if (UIManager* manager = Manager()) manager->SaveTabDataToHistory(*this, std::move(data));
}

void GenericWindow::Hide(UIController* next) {
  if (_shell) _shell->Close();
  UIController::Hide(next);
  if (engine::Handle<Tab> current = CurrentTab()) current->Deactivate();
  HideTabs();
  _historyData.reset();
}

void GenericWindow::Close() {
  for (const auto& tab : _tabs) {
    if (tab) tab->OnClose();
  }
}

void GenericWindow::OnBackClick() {
  if (engine::Handle<Tab> current = CurrentTab()) current->OnBackClick();
}

void GenericWindow::PopupWillShown() {
  if (engine::Handle<Tab> current = CurrentTab()) current->PopupWillShown();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericWindow)
