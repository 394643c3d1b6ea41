// TabMarker: one tab's marker on a window's tab bar: its caption, icon and badge, and a toggle in the bar's group.
// Switched on, its tab is activated (and recorded in the history); switched off, its tab is deactivated. Its effect
// (`vfx`, the glow under the chosen marker) draws with a material of the marker's own, told after each frame's
// updates the marker's height over its width as "_Ratio", which keeps the glow's ends round.
// TabsContainer: the bar, made anew from the marker template each time a window shows its tabs; with fewer than two
// tabs it hides itself and activates the one tab directly.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/templates/template_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {
namespace assets {
class AsyncSprite;
}

class Tab;

class TabMarker : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TabMarker>& members);

  engine::Handle<engine::ui::Toggle> toggle;
  // What shows the tab's icon; switched off for a tab without one.
  engine::Handle<engine::SceneObject> iconObject;
  // The effect's graphic; its material becomes the marker's own copy at creation.
  engine::Handle<engine::ui::Graphic> vfx;
  std::any data;

  const std::shared_ptr<engine::Material>& VfxMaterial() const noexcept { return _vfxMaterial; }

  Tab* GetTab() const;
  void SetTab(Tab& tab);
  bool IsActive() const { return toggle && toggle->IsOn(); }
  std::string Caption() const;
  // The tab's icon: the template's is a name of the atlases; one the tab chooses at run time (a hall's own marker)
  // is a picture of the bundles when they hold it.
  std::string Icon() const;
  assets::AsyncSprite* Picture() const;
  bool HasAtlasIcon() const { return !Icon().empty(); }
  bool HasPicture() const { return Picture() != nullptr; }
  bool ShowNotification() const;
  std::string NotificationCount() const;
  int Notifications() const;
  // The second badge: what the tab counts as done or under way.
  bool ShowCompletedNotification() const;
  std::string CompletedNotificationCount() const;
  int CompletedNotifications() const;
  // One more listener of the toggle, after the marker's own.
  void SetToggleAction(const Lifetime& owner, std::function<void(bool)> action);

 protected:
  // The badges follow the tab's counts, which a tab's list changes while the window is open (a list that empties).
  void OnUpdate() override;
  void OnCreated() override;
  void OnLateUpdate() override;

 private:
  void OnToggle(bool on);

  std::shared_ptr<engine::Material> _vfxMaterial;

  engine::Handle<engine::Component> _tab;
  int _shownNotifications = 0;
  int _shownCompleted = 0;
};

class TabsContainer : public engine::Component {
 public:
  static void Describe(engine::Members<TabsContainer>& members);

  // Where the markers go; the bar's own object when empty.
  engine::Handle<engine::SceneObject> container;
  std::string markerTemplate = "Frames/TabMarker";
  engine::TemplateLibrary* library = nullptr;

  void SetTabs(const std::vector<engine::Handle<Tab>>& tabs, Tab* current);
  size_t MarkerCount() const noexcept { return _markers.size(); }
  // The marker at a place of the bar; empty outside it.
  engine::Handle<engine::SceneObject> GetTabByIndex(int index) const;
  engine::Handle<TabMarker> MarkerOf(const Tab& tab) const;

 private:
  engine::SceneObject& Holder() const { return container ? *container : Object(); }

  // A lone tab takes the bar's room too: the page is raised by the bar's height, and lowered again before the bar
  // is next laid out.
  void Raise(Tab& tab, float by) const;
  // How far the bar stands below the top of the frame that lays it out: what comes before it in its column.
  float AboveBar() const;

  std::map<const Tab*, engine::Handle<TabMarker>> _markers;
  engine::Handle<Tab> _raised;
  float _raisedBy = 0;
};

}  // namespace orbisk
