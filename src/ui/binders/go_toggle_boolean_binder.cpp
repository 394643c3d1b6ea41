/*
 * Keeps a GoToggle and a boolean member in step: Resolve finds both and listens to the toggle,
 * Bind pushes the member's value, and Setter sends changes back. The _inbind flag, up while Bind
 * sets the state, tells Setter that the change is the bind's own.
 */
#include "ui/binders/go_toggle_boolean_binder.h"

#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {

void GoToggleBooleanBinder::Describe(engine::Members<GoToggleBooleanBinder>& members) {
  members.Base<Binder>()
      .Field("toggle", &GoToggleBooleanBinder::toggle)
      .Property("revert", &GoToggleBooleanBinder::revert)
      .Action("Setter", &GoToggleBooleanBinder::Setter);
}

void GoToggleBooleanBinder::Resolve() {
  toggle = OwnElement(*this, toggle);
  _get = FindGetter<bool>(true);
  _set = FindSetter(typeid(bool), true);
  if (_set && toggle) toggle->OnValueChanged.AddListener(Existence(), [this](bool on) { Setter(on); });
}

void GoToggleBooleanBinder::Setter(bool on) {
  if (!_set) return;
  // Every bind echoes; the echo carries the member's own value, so that revert never flips the member.
  _set(_inbind ? _get() : on);
}

void GoToggleBooleanBinder::Bind(bool) {
  // Checked before the flag goes up, so Setter can call _get during the echo without a test.
  if (!_get) throw InvalidOperationError(ToString() + " has no getter");
  if (!toggle) throw NullReferenceError(ToString() + " has no toggle");
  bool value = _get();
  GuardFlag guard(_inbind);
  toggle->SetState(Inverted(value, revert));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GoToggleBooleanBinder)
