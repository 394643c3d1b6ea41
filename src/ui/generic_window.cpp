/*
 * Runs a window made of tabs: it decides which tabs can be shown for the current data, activates
 * one and passes tab changes and data to the UI manager's history. Opening only packs the tab and
 * its data into a history record and gives it to the manager; showing unpacks that record later.
 * With a shell, the shell checks and receives the tab to activate; without one, the same check and
 * the activation happen here. Which tab is current is not stored but read from the tabs' active
 * flags, so the order of deactivating and hiding matters throughout.
 */
#include "ui/generic_window.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/localization/localization_terms.h"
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

engine::Handle<Tab> GenericWindow::GetCurrentTab() const {
  auto it =
      std::ranges::find_if(_tabs, [](const engine::Handle<Tab>& tab) { return tab && tab->Object().ActiveSelf(); });
  return it == _tabs.end() ? engine::Handle<Tab>() : *it;
}

// The contents are made before the tab is returned, also for the fallback: with three tabs, index
// 3 is logged and gives tab 0. A window without tabs gives an empty handle.
engine::Handle<Tab> GenericWindow::GetTab(size_t index) const {
  engine::Handle<Tab> tab;
  if (index < _tabs.size()) {
    tab = _tabs[index];
  } else {
    Log::Error("Wrong tab index in generic window!", this);
    if (!_tabs.empty()) tab = _tabs.front();
  }
  if (tab) tab->MakeContents();
  return tab;
}

engine::Handle<Tab> GenericWindow::TabOfType(const std::type_info& type) const {
  auto it = std::ranges::find_if(_tabs, [&](const engine::Handle<Tab>& tab) {
    const Tab* each = tab.Get();
    // typeid on the dereferenced pointer gives the object's real class, so a tab of a derived
    // class does not match its base. The null test must come first.
    return each && typeid(*each) == type;
  });
  if (it == _tabs.end()) return {};
  (*it)->MakeContents();
  return *it;
}

engine::Handle<engine::SceneObject> GenericWindow::GetTabTransform(size_t index) const {
  if (_tabs.empty() || !_shell) return {};
  return _shell->GetTabByIndex(static_cast<int>(index));
}

engine::Handle<engine::SceneObject> GenericWindow::TabTransformOf(const std::type_info& type) const {
  auto it = std::ranges::find_if(_tabs, [&](const engine::Handle<Tab>& tab) {
    const Tab* each = tab.Get();
    return each && typeid(*each) == type;
  });
  if (it == _tabs.end()) return {};
  return GetTabTransform(static_cast<size_t>(it - _tabs.begin()));
}

std::string GenericWindow::TitleKey() const { return titleKey.empty() ? "no key for " + Object().Name() : titleKey; }

void GenericWindow::SetTitle(const std::string& key) { SetLocalizedTitle(LocalizationTerms::Get(key)); }

void GenericWindow::SaveCurrentTabToHistory(Tab& tab) {
  if (UIManager* manager = Manager()) manager->SaveCurrentTabToHistory(tab);
}

void GenericWindow::RefreshTabs(Tab& currentTab) {
  // The old tab is only switched off, without Deactivate(), unlike in SwitchTo().
  HideTabs();
  auto available = Available();
  if (_shell) {
    _shell->Open(available, TitleKey(), &currentTab);
    return;
  }
  if (std::ranges::find(available, engine::HandleOf(currentTab)) == available.end()) {
    Log::Format(LogType::Error, "Tab {0} does not exist in tabs", {currentTab.LogName()}, this);
    return;
  }
  currentTab.Activate(true);
}

void GenericWindow::Open(Tab& tab, const std::any& data) {
  // Every tab is marked, not just the one being opened, since the player may switch to the others
  // during this showing.
  for (const auto& each : _tabs) {
    if (each) each->SetFirstTimeOpened(true);
  }
  UIManager* manager = Manager();
  if (!manager) throw InvalidOperationError(LogName() + " has no UI manager");
  manager->ShowWindow(*this, TabWindowHistoryData{data, engine::HandleOf(tab)}, UIShowMode::Page);
}

std::vector<engine::Handle<Tab>> GenericWindow::Available() const {
  std::vector<engine::Handle<Tab>> available;
  // Availability is judged with the stored record's data, or an empty value without a record, so
  // `_historyData` has to be up to date before this is called.
  std::any data = _historyData ? _historyData->data : std::any();
  for (const auto& tab : _tabs) {
    if (tab && tab->AvailableToShow(data)) available.push_back(tab);
  }
  return available;
}

void GenericWindow::HideTabs() {
  // A single tab is left as it is; there is no other tab it would have to make room for.
  if (_tabs.size() < 2) return;
  for (const auto& tab : _tabs) {
    if (tab) tab->Object().SetActive(false);
  }
}

void GenericWindow::Show(const std::any& data) {
  // Tabs that now name another window as their parent are claimed back before they are used.
  for (const auto& tab : _tabs) {
    if (tab && tab->ParentWindow() != this) tab->SetParentWindow(*this);
  }
  HideTabs();
  // The pointer form of any_cast gives null instead of throwing when the data is of another type.
  // The record must be stored before Available() reads it. Without one the first available tab is
  // taken: if A is unavailable among A, B and C, B is shown.
  const auto* record = std::any_cast<TabWindowHistoryData>(&data);
  if (record) _historyData = *record;
  auto available = Available();
  engine::Handle<Tab> shown = record ? record->current : (available.empty() ? engine::Handle<Tab>() : available[0]);
  UIController::Show(data);
  if (_shell) {
    _shell->Open(available, TitleKey(), shown.Get());
    Object().SetAsLastSibling();
    return;
  }
  // Available() leaves out empty handles, so an empty `shown` is never found and the activation
  // below gets a real tab. A recorded tab that is no longer available ends here too.
  if (std::ranges::find(available, shown) == available.end()) {
    Log::Format(LogType::Error, "Tab {0} does not exist in tabs", {shown ? shown->LogName() : "(none)"}, this);
    return;
  }
  shown->Activate(true);
  Object().SetAsLastSibling();
}

void GenericWindow::SwitchTo(Tab& tab) {
  if (tab.Object().ActiveSelf()) return;
  // The old tab has to go first: GetCurrentTab() returns the first active tab, which could be the
  // new one if that were activated before.
  if (engine::Handle<Tab> current = GetCurrentTab()) current->Deactivate();
  tab.Activate(true);
}

void GenericWindow::SetLocalizedTitle(const std::string& text) {
  if (_shell) _shell->SetTitle(text);
}

void GenericWindow::SaveTabData(std::any data) {
  // Copied here before the move below, which would leave nothing to copy.
  if (_historyData) _historyData->data = data;
  if (UIManager* manager = Manager()) manager->SaveTabDataToHistory(*this, std::move(data));
}

void GenericWindow::Hide(UIController* next) {
  if (_shell) _shell->Close();
  UIController::Hide(next);
  // This must come before HideTabs(), after which a window with several tabs has no active one
  // left to find.
  if (engine::Handle<Tab> current = GetCurrentTab()) current->Deactivate();
  HideTabs();
  // Dropped so that a later showing without a record does not judge its tabs by old data.
  _historyData.reset();
}

void GenericWindow::Close() {
  // A tab whose contents were never made was never shown: there is nothing of it to close.
  for (const auto& tab : _tabs) {
    if (tab && tab->ContentsMade()) tab->OnClose();
  }
}

void GenericWindow::OnBackClick() {
  if (engine::Handle<Tab> current = GetCurrentTab()) current->OnBackClick();
}

void GenericWindow::PopupWillShown() {
  if (engine::Handle<Tab> current = GetCurrentTab()) current->PopupWillShown();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericWindow)
