/*
 * Keeps a text input and a string member in step in both directions. Bind writes the member's text
 * into the input with _inget raised, and OnValueChanged forwards a change to the setter only while
 * that flag is down.
 */
#include "ui/binders/mobile_input_binder.h"

#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {

void MobileInputBinder::Describe(engine::Members<MobileInputBinder>& members) {
  members.Base<Binder>()
      .Field("input", &MobileInputBinder::input)
      .Action("OnValueChanged", &MobileInputBinder::OnValueChanged);
}

void MobileInputBinder::Resolve() {
  input = OwnElement(*this, input);
  _get = FindGetter<std::string>(true);
  _set = FindSetter(typeid(std::string), true);
  if (input) input->onValueChanged.AddListener(Existence(), [this](const std::string& text) { OnValueChanged(text); });
}

void MobileInputBinder::OnValueChanged(const std::string& text) {
  if (_inget || !_set) return;
  _set(text);
}

void MobileInputBinder::Bind(bool) {
  std::string text = Found(_get, *this)();
  MobileInput& target = Driven(input, *this);
  // Has to stand before SetText: a change notice raised during that call then finds _inget set and
  // stops.
  GuardFlag guard(_inget);
  target.SetText(text);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MobileInputBinder)
