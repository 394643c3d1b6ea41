/*
 * Runs a tab's life inside its window: the contents are made late, the tab is claimed by a window,
 * and it is then activated and deactivated, possibly many times. Activate makes the contents,
 * clears the loading state, starts a fresh lifetime within the window's showing, fills the tab and
 * switches its element on. Deactivate undoes this in its own order. Opening and tab refreshes are
 * passed to the window, which must have claimed the tab first.
 */
#include "ui/tab.h"

#include "engine/templates/component_members.h"
#include "engine/templates/template_instantiator.h"
#include "ui/frames/ui_root.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {

void Tab::Describe(engine::Members<Tab>& members) {
  members.Property("titleKey", &Tab::titleKey)
      .Property("iconName", &Tab::iconName)
      .Field("hiddenDuringLoad", &Tab::hiddenDuringLoad)
      .ForCode();
  kit::Sizing::Describe(members);
}

void Tab::LeaveContentsForLater(engine::TemplateRest rest) {
  _contentsLeft = std::make_shared<engine::TemplateRest>(std::move(rest));
}

void Tab::MakeContents() {
  if (!_contentsLeft) return;
  // Moving the pointer out empties the member before anything is made, so a callback that comes
  // back here returns at once, and a template that failed is not tried again.
  const std::shared_ptr<engine::TemplateRest> rest = std::move(_contentsLeft);
  // Made where a new screen is made, outside any window, so that its callbacks run at once whether or not the
  // window shows; then put away inactive as a new screen is, back where it stood.
  const engine::Handle<engine::SceneObject> parent = Object().Parent();
  Object().SetParent({});
  try {
    engine::TemplateInstantiator::InstantiateRest(*rest);
  } catch (...) {
    Log::Exception(std::current_exception(), this);
  }
  // Runs after a failure too, so the tab returns to its parent either way.
  Object().SetActive(false);
  Object().SetParent(parent);
}

GenericWindow* Tab::ParentWindow() const { return dynamic_cast<GenericWindow*>(_window.Get()); }

void Tab::SetParentWindow(GenericWindow& window) { SetParentWindow(window, window.Object()); }

void Tab::SetParentWindow(GenericWindow& window, engine::SceneObject& parent, bool keepWorldPlacement) {
  _window = engine::HandleOf(window);
  // Read before the parent changes, because the new parent would alter the world position.
  const Vector3 onScreen = Object().Transform().WorldPosition();
  Object().SetParent(engine::HandleOf(parent));
  if (keepWorldPlacement) Object().Transform().SetWorldPosition(onScreen);
}

void Tab::Activate(GenericWindow& window, engine::SceneObject& parent) {
  SetParentWindow(window, parent);
  Activate(false);
}

void Tab::Open(const std::any& data) {
  GenericWindow* window = ParentWindow();
  if (!window) throw InvalidOperationError(LogName() + " has no window");
  window->Open(*this, data);
}

void Tab::RefreshTabs(Tab& currentTab) {
  GenericWindow* window = ParentWindow();
  if (!window) throw InvalidOperationError(LogName() + " has no window");
  window->RefreshTabs(currentTab);
}

std::string Tab::Icon() const {
  std::string chosen = GetIconKey();
  return chosen.empty() ? iconName : chosen;
}

void Tab::SetLoading(bool loading) {
  // Makes repeated calls harmless: Activate and Deactivate both clear the state without checking
  // it.
  if (_loading == loading) return;
  _loading = loading;
  if (loading) {
    // Bindings are held back before the parts are hidden, and released only after the parts are
    // shown again.
    MakeBindUnready();
  }
  for (const auto& part : hiddenDuringLoad) {
    if (part) part->SetActive(!loading);
  }
  if (!loading) MakeBindReadyAndRebindAll();
  // Inactive objects are included because the tab may itself be switched off here: Activate calls
  // this before switching the element on, Deactivate after switching it off.
  if (auto root = GetComponentInParent<UIRoot>(engine::Inactive::Include)) root->SetLoading(loading);
}

bool Tab::IsActive() const { return _activation && !_activation->IsTerminated(); }

const Lifetime& Tab::Activation() const {
  if (!_activation) throw InvalidOperationError(LogName() + " was never activated");
  return _activation->Lifetime();
}

bool Tab::HistoryMovingForward() const {
  GenericWindow* window = ParentWindow();
  UIManager* manager = window ? window->Manager() : nullptr;
  // Without a window or a manager there is no history to consult, and the opening counts as a
  // fresh one.
  return !manager || manager->GetHistoryDirection() == UIHistoryMoveDirection::Forward;
}

void Tab::Activate(bool saveToHistory) {
  MakeContents();
  SetLoading(false);
  try {
    GenericWindow* window = ParentWindow();
    if (!window) throw InvalidOperationError(LogName() + " has no window");
    // The previous activation ends before the new one begins, so activating an active tab again
    // does not leave its old subscriptions running beside the new.
    if (_activation) _activation->Terminate();
    _activation = Lifetimes::Define(window->Showing());
    window->ResetTitle();
    const auto& history = window->HistoryData();
    // The data comes from the window's history record, or is empty without one. While the binding
    // is held the filling is skipped, but the tab is still saved to history and switched on.
    if (!BindingHeld()) ActivateCore(history ? history->data : std::any());
    if (saveToHistory) {
      if (UIManager* manager = window->Manager()) manager->SaveCurrentTabToHistory(*this);
    }
    // Cleared after ActivateCore, which can therefore still read it as true.
    _firstTimeOpened = false;
  } catch (...) {
    Log::Exception(std::current_exception(), this);
  }
  // Outside the try, so a tab whose activation threw is logged and still shown.
  Object().SetActive(true);
}

void Tab::OnEnabled() { StartRoutine(ReportOpened()); }

engine::Routine Tab::ReportOpened() {
  co_await engine::EndOfFrame{};
  // The window is looked up after the wait, since the tab may have changed hands during the frame.
  if (GenericWindow* window = ParentWindow()) {
    if (UIManager* manager = window->Manager()) manager->NotifyOnUIAction(UIActionKind::TabOpened, *this);
  }
}

void Tab::Deactivate() {
  // The hook runs while the activation's lifetime is still alive. The ended definition is kept, so
  // IsActive turns false but Activation still returns the terminated lifetime instead of throwing.
  DeactivateCore();
  if (_activation) _activation->Terminate();
  Object().SetActive(false);
  SetLoading(false);
}

void Tab::OnBackClick() {
  if (GenericWindow* window = ParentWindow()) window->CloseSelf();
}

void Tab::OnClose() {
  if (GenericWindow* window = ParentWindow()) {
    if (UIManager* manager = window->Manager()) manager->NotifyOnUIAction(UIActionKind::TabClosed, *this);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Tab)
