// Tab: the base of every tab of a window. One instance per tab id for the whole UI, claimed by the window that
// shows it. Each activation has a lifetime of its own, nested in the window's showing: it ends when the player
// switches tabs, when the window is hidden and when a popup covers the window, so a tab subscribes in ActivateCore
// every time and reads HistoryMovingForward to tell a fresh opening from a return.
//
// A tab that reads the player's state says so (ReadsPlayerState) and reads the state of the current game through
// State() without testing for it; while there is none (a stage without a game) it does not activate and holds its
// binders back, so nothing of it reads a state that is not there.
//
// A tab made by the UI manager is its element alone at first (its class and the settings its template gives it), so
// that its window's tab bar can ask it for its title, icon, counts and availability; what its template holds below
// the element is made when the tab is first activated or handed out by place or class. A window of four tabs so
// makes the one the player looks at, not all four at its first opening.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "engine/scene/routine.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

namespace engine {
struct TemplateRest;
}

class GenericWindow;

class Tab : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Tab>& members);

  std::string titleKey;
  std::string iconName;
  // Parts of the tab switched off while it is loading.
  std::vector<engine::Handle<engine::SceneObject>> hiddenDuringLoad;

  // Opens the tab's window on this tab.
  void Open(const std::any& data = {});
  void OpenWindow(const std::any& data) { Open(data); }
  // Shows the tabs available now, with `currentTab` active.
  void RefreshTabs(Tab& currentTab);

  void Activate(bool saveToHistory);
  // Claims the tab for `window` with its element under `parent` (keeping its local placement), then activates it
  // without saving to history: a tab embeds another tab so.
  void Activate(GenericWindow& window, engine::SceneObject& parent);
  // Fills the tab from `data` alone, without the activation's steps.
  virtual void Show(const std::any& data) { ActivateCore(data); }
  void Deactivate();
  bool IsActive() const;
  const Lifetime& Activation() const;

  GenericWindow* ParentWindow() const;
  // Claims the tab: stores the window and places the tab's element under the window's (or under `parent`), keeping
  // its local placement, or its place on screen when `keepWorldPlacement`.
  void SetParentWindow(GenericWindow& window);
  void SetParentWindow(GenericWindow& window, engine::SceneObject& parent, bool keepWorldPlacement = false);
  bool HistoryMovingForward() const;
  // What the template holds below the tab's element, made by MakeContents; a tab made whole has nothing left.
  void LeaveContentsForLater(engine::TemplateRest rest);
  // Makes what was left, as if the tab had been made whole just now (its callbacks run as a new screen's do); a
  // template that fails there is logged and leaves the tab as it was.
  void MakeContents();
  bool ContentsMade() const noexcept { return !_contentsLeft; }
  bool IsFirstTimeOpened() const noexcept { return _firstTimeOpened; }
  void SetFirstTimeOpened(bool value) noexcept { _firstTimeOpened = value; }

  // While a tab waits for the server it holds its bindings back, hides its `hiddenDuringLoad` parts and raises the
  // root's loading panel.
  bool Loading() const noexcept { return _loading; }
  void SetLoading(bool loading);

  const std::string& TitleKey() const noexcept { return titleKey; }
  void SetTitleKey(std::string key) { titleKey = std::move(key); }
  void SetIconKey(std::string name) { iconName = std::move(name); }
  bool HasIcon() const { return !iconName.empty() || !GetIconKey().empty(); }
  // The marker's sprite: the one the tab chooses now, else the template's.
  std::string Icon() const;

  virtual bool AvailableToShow(const std::any& data) const {
    (void)data;
    return true;
  }
  // What the tab's badges on the tab bar count (things to see, things done); 0 hides a badge. Read whenever the bar
  // rebinds its markers.
  virtual uint32_t GetNotificationsCount() const { return 0; }
  virtual uint32_t GetCompletedNotificationsCount() const { return 0; }
  // A marker sprite chosen at run time; empty keeps the template's.
  virtual std::string GetIconKey() const { return {}; }
  virtual void OnBackClick();
  virtual void PopupWillShown() {}
  virtual void OnClose();

 protected:
  Tab() = default;
  // A copy has settings only: no window and no activation.
  Tab(const Tab& other) : BindableBehaviour(other), titleKey(other.titleKey), iconName(other.iconName) {}

  // Each time the tab is switched on, it reports TabOpened at the end of that frame, once it is laid out.
  void OnEnabled() override;

  virtual void ActivateCore(const std::any& data) { (void)data; }
  virtual void DeactivateCore() {}

 private:
  engine::Handle<engine::Component> _window;
  std::shared_ptr<engine::TemplateRest> _contentsLeft;  // shared only so that the class needs no complete type
  std::optional<LifetimeDefinition> _activation;
  bool _firstTimeOpened = false;
  bool _loading = false;

  engine::Routine ReportOpened();
};

}  // namespace orbisk
