// GenericWindow: a full-screen page made of tabs, taken from the catalogue. Shown, it activates the tab its history
// entry names (the one last seen), or the first available one.
#pragma once

#include <string>
#include <vector>

#include "ui/tutorial/tutorial_window_kind.h"
#include "ui/ui_controller.h"
#include "ui/ui_history.h"

namespace orbisk {

class Tab;
class WindowShell;

class GenericWindow : public UIController {
 public:
  static void Describe(engine::Members<GenericWindow>& members);

  std::string titleKey;
  // What the tutorials take this window for.
  TutorialWindowKind WindowType = TutorialWindowKind::EmptyBuilding;
  // The template is laid out for the wide column; it counts only on the PC build.
  bool _isWide = false;
  bool IsWide() const;

  void SetTabs(std::vector<engine::Handle<Tab>> tabs);
  // The shared frame (title and tab bar); without one the window activates its tab itself.
  void SetWindowShell(engine::Handle<WindowShell> shell) { _shell = std::move(shell); }
  const std::vector<engine::Handle<Tab>>& Tabs() const noexcept { return _tabs; }
  // The first active tab, or empty.
  engine::Handle<Tab> CurrentTab() const;
  // IndexOutOfRangeError outside the window's tabs.
  engine::Handle<Tab> TabAt(size_t index) const;
  const std::optional<TabWindowHistoryData>& HistoryData() const noexcept { return _historyData; }

  // Queues the showing of this window on `tab`.
  void Open(Tab& tab, const std::any& data);
  // What the player's tap on a tab marker does: the old tab deactivates, the new one activates and is recorded.
  void SwitchTo(Tab& tab);
  // Puts an already localized text in the title bar until the next showing; a tab that titles itself calls it.
  void SetTitle(const std::string& text);
  // Replaces the data that the window's tabs are opened with, in this showing and in its history entry, so that the
  // other tabs and a return receive it.
  void SaveTabData(std::any data);

  void OnBackClick() override;

 protected:
  void Show(const std::any& data) override;
  void Hide(UIController* next) override;
  void Close() override;
  void PopupWillShown() override;

 private:
  std::vector<engine::Handle<Tab>> Available() const;
  void HideTabs();

  std::vector<engine::Handle<Tab>> _tabs;
  std::optional<TabWindowHistoryData> _historyData;
  engine::Handle<WindowShell> _shell;
};

}  // namespace orbisk
