// GenericWindow: a full-screen page made of tabs, taken from the catalogue. Shown, it activates the tab its history
// entry names (the one last seen), or the first available one.
#pragma once

#include <string>
#include <typeinfo>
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
  const std::vector<engine::Handle<Tab>>& GetAllTabs() const noexcept { return _tabs; }
  // The first active tab, or empty.
  engine::Handle<Tab> GetCurrentTab() const;
  // Outside the window's tabs: logged, and the first tab.
  engine::Handle<Tab> GetTab(size_t index) const;
  // The first tab of exactly that class, or empty.
  template <class T>
  engine::Handle<T> GetTab() const {
    return engine::HandleCast<T>(TabOfType(typeid(T)));
  }
  // The tab bar's marker at a place, or at the place of the window's tab of exactly that class; empty when there is
  // none. Tutorials point at markers with these.
  engine::Handle<engine::SceneObject> GetTabTransform(size_t index) const;
  template <class T>
  engine::Handle<engine::SceneObject> GetTabTransform() const {
    return TabTransformOf(typeid(T));
  }
  const std::optional<TabWindowHistoryData>& HistoryData() const noexcept { return _historyData; }

  // Queues the showing of this window on `tab`.
  void Open(Tab& tab, const std::any& data);
  // Shows the tabs available now for the window's data, with `currentTab` active; the tab active before is only
  // switched off.
  void RefreshTabs(Tab& currentTab);
  void SaveCurrentTabToHistory(Tab& tab);
  // What the player's tap on a tab marker does: the old tab deactivates, the new one activates and is recorded.
  void SwitchTo(Tab& tab);
  // The window's title term; "no key for " and the window's name when the template gives none.
  std::string TitleKey() const;
  // The title bar shows the term's text, or a text as given, until the next showing or tab switch.
  void SetTitle(const std::string& titleKey);
  void SetLocalizedTitle(const std::string& text);
  void ResetTitle() { SetTitle(TitleKey()); }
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
  engine::Handle<Tab> TabOfType(const std::type_info& type) const;
  engine::Handle<engine::SceneObject> TabTransformOf(const std::type_info& type) const;
  void HideTabs();

  std::vector<engine::Handle<Tab>> _tabs;
  std::optional<TabWindowHistoryData> _historyData;
  engine::Handle<WindowShell> _shell;
};

}  // namespace orbisk
