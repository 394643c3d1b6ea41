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
  if (_set) _set(on);
}

void GoToggleBooleanBinder::Bind(bool) {
  if (!_get) throw InvalidOperationError(ToString() + " has no getter");
  if (!toggle) throw NullReferenceError(ToString() + " has no toggle");
  toggle->SetState(Inverted(_get(), revert));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GoToggleBooleanBinder)
