/*
 * Builds the row of tab markers and keeps each marker in step with its tab. SetTabs clears the old
 * row and lowers a page raised earlier, then either hides the bar and activates a lone tab, or
 * makes the markers and joins their toggles in one group. From there control starts at the toggle:
 * a change reaches OnToggle, which switches the tab and rebinds the marker. Counts flow the other
 * way: OnUpdate polls them from the tab and tells the bindings when they differ from those last
 * shown. The bar's library must be set before SetTabs, or no markers are made.
 */
#include "ui/frames/tab_marker.h"

#include "assets/resources/game_async_resources_provider.h"
#include "assets/resources/resource_services.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/templates/component_members.h"
#include "engine/templates/template_instantiator.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "model/localization/localization_terms.h"
#include "ui/generic_window.h"
#include "ui/tab.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {

void TabMarker::Describe(engine::Members<TabMarker>& members) {
  members.Field("toggle", &TabMarker::toggle)
      .Field("iconObject", &TabMarker::iconObject)
      .Field("vfx", &TabMarker::vfx)
      .Property("IsActive", &TabMarker::IsActive)
      .ForCode()
      .Property("Caption", &TabMarker::Caption)
      .Property("Icon", &TabMarker::Icon)
      .Property("Picture", &TabMarker::Picture)
      .Property("HasAtlasIcon", &TabMarker::HasAtlasIcon)
      .Property("HasPicture", &TabMarker::HasPicture)
      .Property("ShowNotification", &TabMarker::ShowNotification)
      .Property("NotificationCount", &TabMarker::NotificationCount)
      .ForCode()
      .Property("Notifications", &TabMarker::Notifications)
      .Property("ShowCompletedNotification", &TabMarker::ShowCompletedNotification)
      .Property("CompletedNotificationCount", &TabMarker::CompletedNotificationCount)
      .ForCode()
      .Property("CompletedNotifications", &TabMarker::CompletedNotifications);
}

Tab* TabMarker::GetTab() const { return dynamic_cast<Tab*>(_tab.Get()); }

void TabMarker::SetTab(Tab& tab) {
  _tab = engine::HandleOf<engine::Component>(tab);
  // The old listeners go first, so that a marker given another tab does not call OnToggle twice
  // for one change. Actions added through SetToggleAction must therefore come after this call.
  if (toggle) {
    toggle->onValueChanged.RemoveRuntimeListeners();
    toggle->onValueChanged.AddListener(Existence(), [this](bool on) { OnToggle(on); });
  }
  // Taken before the bindings run, so that OnUpdate announces only what changes afterwards.
  _shownNotifications = Notifications();
  _shownCompleted = CompletedNotifications();
  if (iconObject) iconObject->SetActive(tab.HasIcon());
  MakeBindReadyAndRebindAll();
}

std::string TabMarker::Caption() const {
  Tab* tab = GetTab();
  return tab && !tab->titleKey.empty() ? LocalizationTerms::Get(tab->titleKey) : std::string();
}

// Empty while Picture finds a sprite, so HasAtlasIcon and HasPicture are not both true for the
// same state of the tab.
std::string TabMarker::Icon() const {
  Tab* tab = GetTab();
  return tab && !Picture() ? tab->Icon() : std::string();
}

// Looks the sprite up afresh on each call. Null without a tab, with an empty key, without a
// provider, or when the provider does not have the name; Icon then falls back to the tab's own
// icon name.
assets::AsyncSprite* TabMarker::Picture() const {
  Tab* tab = GetTab();
  const std::string name = tab ? tab->GetIconKey() : std::string();
  auto* provider = name.empty() ? nullptr : assets::ResourceServices::Of(Stage()).provider;
  return provider && provider->HasSprite(name) ? &provider->GetSprite(name) : nullptr;
}

bool TabMarker::ShowNotification() const { return Notifications() != 0; }

std::string TabMarker::NotificationCount() const {
  Tab* tab = GetTab();
  return std::to_string(tab ? tab->GetNotificationsCount() : 0u);
}

int TabMarker::Notifications() const {
  Tab* tab = GetTab();
  return tab ? static_cast<int>(tab->GetNotificationsCount()) : 0;
}

bool TabMarker::ShowCompletedNotification() const { return CompletedNotifications() != 0; }

std::string TabMarker::CompletedNotificationCount() const {
  Tab* tab = GetTab();
  return std::to_string(tab ? tab->GetCompletedNotificationsCount() : 0u);
}

int TabMarker::CompletedNotifications() const {
  Tab* tab = GetTab();
  return tab ? static_cast<int>(tab->GetCompletedNotificationsCount()) : 0;
}

void TabMarker::OnCreated() {
  BindableBehaviour::OnCreated();
  if (vfx && vfx->GetMaterial()) {
    // A copy, since "_Ratio" set on a material shared with other markers would change their glow
    // too.
    _vfxMaterial = std::make_shared<engine::Material>(*vfx->GetMaterial());
    vfx->SetMaterial(_vfxMaterial);
  }
}

void TabMarker::OnLateUpdate() {
  if (!_vfxMaterial || !Object().IsRect()) {
    BindableBehaviour::OnLateUpdate();  // nothing to tell: no need to be called again
    return;
  }
  const Rect rect = Transform().LocalRect();
  // The width check keeps the division from zero while the marker is not laid out yet. A marker
  // 200 wide and 50 high gets 0.25; the value is written only when it differs, so an unchanged
  // size marks no redraw.
  if (rect.width > 0 && _vfxMaterial->Number("_Ratio") != rect.height / rect.width) {
    _vfxMaterial->Set("_Ratio", rect.height / rect.width);
    // The light draws with it, and sees no change of it in place.
    if (vfx) vfx->MarkDrawChanged();
  }
  // The light shows under the chosen marker alone: the toggle switches its own mark, not what lies within it.
  if (vfx && vfx->Enabled() != IsActive()) vfx->SetEnabled(IsActive());
}

void TabMarker::OnUpdate() {
  const int count = Notifications();
  if (count != _shownNotifications) {
    _shownNotifications = count;
    // These names must match those given in Describe, since bindings go by them. All three come
    // from the one count, so they are raised together.
    for (const char* name : {"ShowNotification", "NotificationCount", "Notifications"}) RaisePropertyChanged(name);
  }
  const int completed = CompletedNotifications();
  if (completed != _shownCompleted) {
    _shownCompleted = completed;
    for (const char* name : {"ShowCompletedNotification", "CompletedNotificationCount", "CompletedNotifications"})
      RaisePropertyChanged(name);
  }
}

void TabMarker::SetToggleAction(const Lifetime& owner, std::function<void(bool)> action) {
  if (toggle) toggle->onValueChanged.AddListener(owner, std::move(action));
}

void TabMarker::OnToggle(bool on) {
  Tab* tab = GetTab();
  if (!tab) return;
  // Acts only where the toggle and the tab disagree. A toggle switched on for a tab already shown
  // neither activates it a second time nor rebinds the marker.
  bool shown = tab->Object().ActiveSelf();
  if (on && !shown) {
    tab->Activate(true);
  } else if (!on && shown) {
    tab->Deactivate();
  } else {
    return;
  }
  RebindAll();
}

void TabsContainer::Describe(engine::Members<TabsContainer>& members) {
  members.Field("container", &TabsContainer::container).Property("markerTemplate", &TabsContainer::markerTemplate);
  kit::Sizing::Describe(members);
}

void TabsContainer::SetTabs(const std::vector<engine::Handle<Tab>>& tabs, Tab* current) {
  engine::SceneObject& holder = Holder();
  // Each child is detached before it is destroyed, so ChildCount falls at every step and the loop
  // ends even if the destruction itself comes later.
  while (holder.ChildCount() > 0) {
    auto child = holder.Child(holder.ChildCount() - 1);
    child->SetActive(false);
    child->SetParent({});
    child->Destroy();
  }
  _markers.clear();
  // Undone before anything is measured again; otherwise the same lone page would grow by another
  // bar's height each time its window shows.
  if (_raised) Raise(*_raised, -_raisedBy);
  _raised = {};
  if (tabs.size() < 2) {
    Object().SetActive(false);
    if (tabs.empty() || !tabs.front()) return;
    // A page that stands below the bar (stretched, its top no higher than the bar's bottom) moves up into it; one
    // made to stand under the title alone stays.
    Tab& lone = *tabs.front();
    const float bar = kit::Sizing::Height(*this);
    // The last test works out the page's top edge, measured from its parent's top. With 60 above
    // the bar and a bar of 80, the limit is -139.5. A page with pivot 0.5, position -70 and size
    // delta -140 has its top at -70 - 70 = -140 and is raised; one at -30 and -60 has its top at
    // -60 and stays. The 0.5 absorbs rounding.
    const auto& rect = lone.Transform();
    if (bar > 0 && rect.IsRect() && rect.AnchorMin().y == 0 && rect.AnchorMax().y == 1 &&
        rect.AnchoredPosition().y + rect.SizeDelta().y * (1 - rect.Pivot().y) <= -(AboveBar() + bar) + 0.5f) {
      Raise(lone, bar);
      _raised = engine::HandleOf(lone);
      _raisedBy = bar;
    }
    lone.Activate(true);
    return;
  }
  auto group = engine::GetOrAddComponent<engine::ui::ToggleGroup>(holder);
  for (const auto& tab : tabs) {
    if (!tab || !library) continue;
    auto instance = engine::TemplateInstantiator::Instantiate(*library->Load(markerTemplate), holder.Self());
    auto marker = instance.root->GetComponent<TabMarker>();
    if (!marker) {
      // Removed before the throw, so that no object without a marker stays in the bar.
      instance.root->Destroy();
      throw InvalidOperationError("The marker template " + markerTemplate + " has no TabMarker");
    }
    // Done before SetTab adds the marker's listener, so that a change caused by joining the group
    // does not reach the tab.
    if (marker->toggle) marker->toggle->SetGroup(group);
    marker->SetTab(*tab);
    _markers[tab.Get()] = marker;
  }
  Object().SetActive(true);
  // The tab is chosen through its toggle, so that the marker and the page change together by way
  // of OnToggle. Without a current tab, or when it has no marker, nothing is chosen here.
  if (auto marker = current ? MarkerOf(*current) : engine::Handle<TabMarker>(); marker && marker->toggle) {
    marker->toggle->SetIsOn(true);
  }
}

// Follows the column's own layout: with a top padding of 10, a title of 50 and a spacing of 5
// before the bar, the result is 65. Inactive siblings and those outside the layout take no room.
// Without a parent that is a vertical stack the result is 0.
float TabsContainer::AboveBar() const {
  auto parent = Object().Parent();
  if (!parent) return 0;
  const auto stack = parent->GetComponent<engine::ui::LinearLayoutGroup>();
  if (!stack || !stack->Vertical()) return 0;
  float above = stack->Padding().top;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    engine::SceneObject& sibling = parent->ChildAt(i);
    if (&sibling == &Object()) break;
    if (!sibling.ActiveSelf() || engine::ui::LayoutUtility::IgnoresLayout(sibling)) continue;
    above += engine::ui::LayoutUtility::Sizes(sibling, 1).preferred + stack->Spacing();
  }
  return above;
}

// Growing by the whole amount and moving up by half keeps the bottom edge in place for a pivot of
// 0.5, while the top rises by the full amount. A negative amount reverses it exactly.
void TabsContainer::Raise(Tab& tab, float by) const {
  auto& rect = tab.Transform();
  rect.SetSizeDelta(rect.SizeDelta() + Vector2{0, by});
  rect.SetAnchoredPosition(rect.AnchoredPosition() + Vector2{0, by / 2});
}

// Gives the marker's object, not the tab. Empty handles passed to SetTabs get no marker, so later
// places shift: after tabs A, empty, C, index 1 is C's marker.
engine::Handle<engine::SceneObject> TabsContainer::GetTabByIndex(int index) const {
  engine::SceneObject& holder = Holder();
  if (index < 0 || static_cast<size_t>(index) >= holder.ChildCount()) return {};
  return holder.Child(static_cast<size_t>(index));
}

engine::Handle<TabMarker> TabsContainer::MarkerOf(const Tab& tab) const {
  auto it = _markers.find(&tab);
  return it == _markers.end() ? engine::Handle<TabMarker>() : it->second;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TabMarker)
ORBISK_REGISTER_COMPONENT(orbisk::TabsContainer)
