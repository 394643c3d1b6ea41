/*
 * Connects buttons, toggles, input fields and sliders to view-model members. Resolve finds the
 * control and the getter, and for the two-way binders the setter, then listens to the control's
 * change event; Bind later pushes the member's value into the control. Writing to a control can
 * raise that same event, and a setter can cause a new bind, so the toggle, input and plain slider
 * binders raise a flag around one of the two calls to break the loop. A missing getter or control
 * makes Bind throw through Found or Driven.
 */
#include "ui/binders/control_binders.h"

#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {
// ---- Buttons and interactable flags.

void ButtonActionBinder::Describe(engine::Members<ButtonActionBinder>& members) {
  members.Base<Binder>().Field("button", &ButtonActionBinder::button);
}

void ButtonActionBinder::Resolve() {
  button = OwnElement(*this, button);
  _get = FindGetter<std::function<void()>>(true);
}

void ButtonActionBinder::Bind(bool) {
  // The action is read before the listeners are touched, so a missing getter leaves the button as
  // it was.
  std::function<void()> action = Found(_get, *this)();
  engine::ui::Button& target = Driven(button, *this);
  // Without this removal every bind would add a listener, and after three binds one click would
  // run three actions.
  target.onClick.RemoveRuntimeListeners();
  // The listener owns the action read by this bind; a later change of the member takes effect with
  // the next bind. An empty action makes the click do nothing.
  target.AddClickListener(Existence(), [action = std::move(action)] {
    if (action) action();
  });
}

void SelectableEnabledBinder::Describe(engine::Members<SelectableEnabledBinder>& members) {
  members.Base<Binder>()
      .Field("selectable", &SelectableEnabledBinder::selectable)
      .Property("revert", &SelectableEnabledBinder::revert);
}

void SelectableEnabledBinder::Resolve() {
  selectable = OwnElement(*this, selectable);
  _get = FindGetter<bool>(true);
}

void SelectableEnabledBinder::Bind(bool) {
  Driven(selectable, *this).SetInteractable(Inverted(Found(_get, *this)(), revert));
}

void ButtonEnabledBinder::Describe(engine::Members<ButtonEnabledBinder>& members) {
  members.Base<SelectableEnabledBinder>();
}

// The button search runs ahead of the base's, because OwnElement returns a reference that is
// already set without searching.
void ButtonEnabledBinder::Resolve() {
  // Only a button counts as its own element.
  if (!selectable) selectable = OwnElement<engine::ui::Button>(*this, {});
  SelectableEnabledBinder::Resolve();
}

void InteractableEnableBinder::Describe(engine::Members<InteractableEnableBinder>& members) {
  members.Base<SelectableEnabledBinder>();
}

void UiSelectableBinder::Describe(engine::Members<UiSelectableBinder>& members) {
  members.Base<SelectableEnabledBinder>();
}

// ---- Toggle.

void ToggleBooleanBinder::Describe(engine::Members<ToggleBooleanBinder>& members) {
  members.Base<Binder>()
      .Field("toggle", &ToggleBooleanBinder::toggle)
      .Property("revert", &ToggleBooleanBinder::revert)
      .Action("Setter", &ToggleBooleanBinder::Setter);
}

void ToggleBooleanBinder::Resolve() {
  toggle = OwnElement(*this, toggle);
  _get = FindGetter<bool>(true);
  _set = FindSetter(typeid(bool), true);
  if (_set && toggle) toggle->onValueChanged.AddListener(Existence(), [this](bool on) { Setter(on); });
}

// With revert and a member that is true, Bind shows the toggle off and the echo arrives as false;
// _get() sends true back instead. The getter needs no check here, since Bind raises _inbind only
// after Found has accepted it.
void ToggleBooleanBinder::Setter(bool on) {
  if (!_set) return;
  // The echo of a bind carries the member's own value: with revert the shown state is the opposite one, and
  // writing that back would flip the member.
  _set(_inbind ? _get() : on);
}

void ToggleBooleanBinder::Bind(bool) {
  bool value = Found(_get, *this)();
  // The guard's destructor lowers the flag even when Driven throws; a flag left up would make the
  // player's next change look like an echo.
  GuardFlag guard(_inbind);
  Driven(toggle, *this).SetIsOn(Inverted(value, revert));
}

// ---- Input field.

void InputBinder::Describe(engine::Members<InputBinder>& members) {
  members.Base<Binder>()
      .Field("input", &InputBinder::input)
      .Property("onEndEdit", &InputBinder::onEndEdit)
      .Action("OnValueChanged", &InputBinder::OnValueChanged);
}

void InputBinder::Resolve() {
  input = OwnElement(*this, input);
  _get = FindGetter<std::string>(true);
  _set = FindSetter(typeid(std::string), true);
  if (!input) return;
  // One event feeds the setter: each change, or just the finished edit.
  auto& event = onEndEdit ? input->onEndEdit : input->onValueChanged;
  event.AddListener(Existence(), [this](const std::string& text) { OnValueChanged(text); });
  // What the model made of the typing shows once the edit ends.
  input->onEndEdit.AddListener(Existence(), [this](const std::string&) {
    if (!_typed) return;
    // Cleared before the call, because Bind returns early while _typed is set and the field still
    // has the focus. This is where a held-back "1" replaces an emptied count.
    _typed = false;
    Bind(false);
  });
}

void InputBinder::OnValueChanged(const std::string& text) {
  if (_inget || !_set) return;
  // Only a change in a focused field counts as typing, so one made by code does not hold back
  // later binds. The flag is set before the setter runs, as the setter may raise the member and
  // bind at once.
  _typed = input && input->IsFocused();
  _set(text);
}

void InputBinder::Bind(bool) {
  std::string text = Found(_get, *this)();
  engine::ui::InputField& field = Driven(input, *this);
  // The model's answer to a keystroke (a count emptied reads "1") would put itself under the caret: the field keeps
  // what the player is typing until the edit ends.
  if (_typed && field.IsFocused()) return;
  _typed = false;
  GuardFlag guard(_inget);
  field.SetText(text);
}

// ---- Sliders.

void SliderBinder::Describe(engine::Members<SliderBinder>& members) {
  members.Base<Binder>().Field("slider", &SliderBinder::slider).Action("OnValueChanged", &SliderBinder::OnValueChanged);
}

void SliderBinder::Resolve() {
  slider = OwnElement(*this, slider);
  _get = FindGetter<float>(true);
  // The setter is optional here: the listener is added anyway, and OnValueChanged returns when
  // there is none.
  _set = FindSetter(typeid(float), false);
  if (slider) slider->onValueChanged.AddListener(Existence(), [this](float value) { OnValueChanged(value); });
}

void SliderBinder::OnValueChanged(float value) {
  if (!_set) return;
  // A bind caused by the setter returns at once while this is up. If the model rounds 0.73 to 0.7
  // in its setter, the slider therefore stays at 0.73 until a later bind.
  GuardFlag guard(_inset);
  _set(value);
}

void SliderBinder::Bind(bool) {
  if (_inset) return;
  // Show is virtual, so the subclass can write the maximum with the same getter and guard.
  Show(Driven(slider, *this), Found(_get, *this)());
}

void SliderMaxValueBinder::Describe(engine::Members<SliderMaxValueBinder>& members) { members.Base<SliderBinder>(); }

void SliderBooleanBinder::Describe(engine::Members<SliderBooleanBinder>& members) {
  members.Base<Binder>()
      .Field("slider", &SliderBooleanBinder::slider)
      .Action("OnValueChanged", &SliderBooleanBinder::OnValueChanged);
}

void SliderBooleanBinder::Resolve() {
  slider = OwnElement(*this, slider);
  _get = FindGetter<bool>(true);
  _set = FindSetter(typeid(bool), true);
  if (slider) slider->onValueChanged.AddListener(Existence(), [this](float value) { OnValueChanged(value); });
}

void SliderBooleanBinder::OnValueChanged(float value) {
  // Exactly 0.5 counts as false. The 1 and 0 that Bind writes map back to true and false, so an
  // echo carries the member's own value and needs no guard.
  if (_set) _set(value > 0.5f);
}

void SliderBooleanBinder::Bind(bool) { Driven(slider, *this).SetValue(Found(_get, *this)() ? 1.0f : 0.0f); }

}  // namespace orbisk

// SelectableEnabledBinder has no entry: it is a shared base with a protected constructor.
ORBISK_REGISTER_COMPONENT(orbisk::ButtonActionBinder)
ORBISK_REGISTER_COMPONENT(orbisk::ButtonEnabledBinder)
ORBISK_REGISTER_COMPONENT(orbisk::InteractableEnableBinder)
ORBISK_REGISTER_COMPONENT(orbisk::UiSelectableBinder)
ORBISK_REGISTER_COMPONENT(orbisk::ToggleBooleanBinder)
ORBISK_REGISTER_COMPONENT(orbisk::InputBinder)
ORBISK_REGISTER_COMPONENT(orbisk::SliderBinder)
ORBISK_REGISTER_COMPONENT(orbisk::SliderMaxValueBinder)
ORBISK_REGISTER_COMPONENT(orbisk::SliderBooleanBinder)
