// UIController: the base of every screen (window page, popup content, top window), driven by the UI manager.
//
// Each showing has a lifetime of its own, made by the manager when it shows the screen and ended when the screen is
// covered, hidden or closed: a screen hangs its subscriptions and replies on Showing(), never on its existence,
// since screens are pooled and shown many times. A close asked for once is not asked again: CloseSelf on a screen
// that is closed, or already closing, does nothing, so a second tap on a close button cannot reach the screen below.
//
// A screen that reads the player's state says so (ReadsPlayerState, of the bindable base) and reads it through State()
// without testing for it; while there is none the manager shows it without its own Show.
#pragma once

#include <any>
#include <optional>

#include "core/lifetime.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class UIManager;

class UIController : public BindableBehaviour {
 public:
  static void Describe(engine::Members<UIController>& members);

  // The current showing; an ended lifetime between showings.
  const Lifetime& Showing() const;
  bool IsShowing() const;
  // Shown and not closing: the screen takes taps.
  bool AcceptsInput() const;

  virtual void CloseSelf();
  virtual void OnBackClick() { CloseSelf(); }

  UIManager* Manager() const;

 protected:
  friend class UIManager;

  UIController() = default;
  // A copy has settings only: no showing, and no manager until one makes it.
  UIController(const UIController& other) : BindableBehaviour(other) {}

  // Makes the bindings ready and rebinds them, then switches the screen on.
  virtual void Show(const std::any& data);
  // Switches the screen off; `next` is the screen that follows, if any.
  virtual void Hide(UIController* next);
  virtual void Close() {}
  virtual void PopupWillShown() {}
  // A show of this screen asked for while an earlier one still waits in the queue with `waiting`, its data: true
  // when the screen takes `newer` into that one (the data replaced or joined), so that no second show is queued and
  // a flood of opens (a push's each) costs one showing. By default every show is queued.
  virtual bool TakeIntoWaitingShow(std::any& waiting, const std::any& newer) { return false; }
  // A show asked for while this screen is shown on top and nothing waits before it: true when the screen takes
  // `newer` where it stands rather than being hidden and shown again.
  virtual bool TakeWhileShown(const std::any& newer) { return false; }

 private:
  std::optional<LifetimeDefinition> _showing;
  bool _closing = false;
  engine::Handle<engine::Component> _manager;
};

}  // namespace orbisk
