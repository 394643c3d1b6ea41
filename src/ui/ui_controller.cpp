/*
 * Ties a screen's input and closing to the lifetime of its current showing, which the manager
 * creates and ends. A close request goes through the manager, while the base Show and Hide only
 * prepare bindings and switch the object.
 */
#include "ui/ui_controller.h"

#include "engine/templates/component_members.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

const Lifetime& Ended() {
  static const LifetimeDefinition ended = [] {
    LifetimeDefinition definition = Lifetimes::Define(Lifetime::Eternal());
    definition.Terminate();
    return definition;
  }();
  return ended.Lifetime();
}

}  // namespace

void UIController::Describe(engine::Members<UIController>& members) { (void)members; }

// After a showing ends, _showing still holds its terminated lifetime, so Ended() serves a screen
// that has not been shown yet.
const Lifetime& UIController::Showing() const { return _showing ? _showing->Lifetime() : Ended(); }

bool UIController::IsShowing() const { return _showing && !_showing->IsTerminated(); }

bool UIController::AcceptsInput() const {
  UIManager* manager = Manager();
  return IsShowing() && !_closing && (!manager || !manager->IsInputBlocked());
}

UIManager* UIController::Manager() const { return dynamic_cast<UIManager*>(_manager.Get()); }

void UIController::CloseSelf() {
  if (!IsShowing() || _closing) return;
  if (UIManager* manager = Manager()) manager->Close(*this);
}

void UIController::Show(const std::any&) {
  MakeBindReadyAndRebindAll();
  Object().SetActive(true);
}

void UIController::Hide(UIController*) { Object().SetActive(false); }

}  // namespace orbisk
