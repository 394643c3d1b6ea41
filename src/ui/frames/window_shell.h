// WindowShell: the one frame of every window page: the title bar (back, title, close) and the tab bar. A window
// opens it with the tabs it shows and the one to activate; it stays up between two pages and goes down when the
// history holds no page any more.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/frames/tab_marker.h"
#include "ui/frames/title_block.h"

namespace orbisk {

class Tab;
class UIManager;
class UIRoot;

class WindowShell : public BindableBehaviour {
 public:
  static void Describe(engine::Members<WindowShell>& members);
  void OnCreated() override;
  // A window up takes one finger at a time; multi-touch comes back with its close unless a tutorial runs.
  void OnEnabled() override;
  void OnDisabled() override;

  engine::Handle<engine::ui::Text> title;
  // The title bar: its back button makes a back step, its close button closes every screen.
  engine::Handle<TitleBlock> titleBlock;
  engine::Handle<TabsContainer> tabs;
  engine::Handle<UIManager> manager;
  // The interface's root, which knows whether a tutorial runs (multi-touch stays off after a close while one does).
  engine::Handle<UIRoot> root;
  // The window's background under its pages, shown with the shell: a page that draws none of its own still hides
  // the city and the HUD behind it.
  engine::Handle<engine::SceneObject> backdrop;
  // The close button takes a tap while a window still opens (closing everything waits for the opening to stand);
  // every other control of the screens waits.
  engine::Handle<engine::SceneObject> close;

  // Logs "Tab {0} does not exist in tabs" and changes nothing when `current` is not among the tabs.
  void Open(const std::vector<engine::Handle<Tab>>& shown, const std::string& titleKey, Tab* current);
  // The text as given, already localized.
  void SetTitle(const std::string& text);
  const std::string& Title() const;
  void SetTabs(const std::vector<engine::Handle<Tab>>& shown, Tab* current);
  engine::Handle<engine::SceneObject> GetTabByIndex(int index) const;
  void ShowEmpty(bool hideTitle);
  void Close();

  // The title bar's buttons: one step back, and every screen closed.
  void Back();
  void CloseAll();
};

}  // namespace orbisk
