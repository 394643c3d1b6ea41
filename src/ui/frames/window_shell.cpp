/*
 * Shows and hides the frame shared by the windows, together with its backdrop, and fills its title
 * and tab bar. Opening checks the requested tab before it touches anything, then sets the title,
 * activates the objects and hands the tabs to the bar. Closing depends on the manager's page
 * history, so a window may ask for it on every hide. The two button actions go straight to the
 * manager and change nothing here.
 */
#include "ui/frames/window_shell.h"

#include <algorithm>

#include "core/log.h"
#include "engine/input/event_system.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas_group.h"
#include "model/localization/localization_terms.h"
#include "ui/frames/ui_root.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk {

void WindowShell::Describe(engine::Members<WindowShell>& members) {
  members.Field("title", &WindowShell::title)
      .Field("titleBlock", &WindowShell::titleBlock)
      .Field("tabs", &WindowShell::tabs)
      .Field("close", &WindowShell::close)
      .Property("Title", &WindowShell::Title)
      .ForCode()
      .Action("Back", &WindowShell::Back)
      .ForCode()
      .Action("CloseAll", &WindowShell::CloseAll)
      .ForCode();
}

void WindowShell::OnCreated() {
  if (close) engine::GetOrAddComponent<engine::ui::CanvasGroup>(*close)->SetIgnoreParentGroups(true);
}

void WindowShell::OnEnabled() { engine::EventSystem::Of(Stage()).multiTouchEnabled = false; }

void WindowShell::OnDisabled() {
  // A missing root, or a root whose callback is not set, counts as no tutorial, so multi-touch
  // comes back.
  const bool tutorial = root && root->tutorialInProgress && root->tutorialInProgress();
  if (!tutorial) engine::EventSystem::Of(Stage()).multiTouchEnabled = true;
}

void WindowShell::Open(const std::vector<engine::Handle<Tab>>& shown, const std::string& titleKey, Tab* current) {
  // An empty list fails this test for every `current`, null included.
  if (std::ranges::none_of(shown, [&](const engine::Handle<Tab>& tab) { return tab.Get() == current; })) {
    Log::Format(LogType::Error, "Tab {0} does not exist in tabs", {current ? current->LogName() : "(none)"}, this);
    return;
  }
  // An empty key leaves the earlier title standing.
  if (!titleKey.empty()) SetTitle(LocalizationTerms::Get(titleKey));
  Object().SetActive(true);
  if (backdrop) backdrop->SetActive(true);
  SetTabs(shown, current);
}

void WindowShell::SetTitle(const std::string& text) {
  if (titleBlock) {
    titleBlock->SetTitle(text);
  } else if (title) {
    title->SetText(text);
  }
}

const std::string& WindowShell::Title() const {
  // The static string gives the returned reference something that outlives the call when there is
  // no title object.
  static const std::string none;
  return title ? title->GetText() : none;
}

void WindowShell::SetTabs(const std::vector<engine::Handle<Tab>>& shown, Tab* current) {
  if (tabs) tabs->SetTabs(shown, current);
}

engine::Handle<engine::SceneObject> WindowShell::GetTabByIndex(int index) const {
  return tabs ? tabs->GetTabByIndex(index) : engine::Handle<engine::SceneObject>();
}

void WindowShell::ShowEmpty(bool hideTitle) {
  if (hideTitle) SetTitle("");
  Object().SetActive(true);
  if (backdrop) backdrop->SetActive(true);
}

void WindowShell::Close() {
  // With even one page left in the history the frame stays up, so it doesn't go down and up again
  // between two pages.
  if (manager && manager->HistoryPagesCount() > 0) return;
  Object().SetActive(false);
  if (backdrop) backdrop->SetActive(false);
  if (tabs) tabs->Object().SetActive(false);
}

void WindowShell::Back() {
  if (manager) manager->Back();
}

void WindowShell::CloseAll() {
  if (manager) manager->CloseAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::WindowShell)
