/*
 * Keeps an on or off state and, through a group, turns the other registered toggles off when one
 * goes on. Clicks and keys go through Flip, which applies the player's limits; code calls SetIsOn
 * and skips them. Both end in Set. A toggle is registered only while enabled, so OnEnabled settles
 * any conflict that arose while it was out of the group.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace orbisk::engine::ui {

void Toggle::Describe(Members<Toggle>& members) {
  members.Base<Selectable>()
      .Field("checkGraphic", &Toggle::checkGraphic)
      .Field("group", &Toggle::_group)
      .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  _isOn = on;
  // The state is stored first, so the others go off and fire their events while this one already
  // reads as on; its own event comes last. The others fire even when this change is silent.
  if (on && _group) _group->NotifyOn(*this);
  ShowCheck();
  if (notify) onValueChanged.Fire(on);
}

void Toggle::ShowCheck() {
  if (checkGraphic) checkGraphic->SetEnabled(_isOn);
}

void Toggle::SetGroup(const Handle<ToggleGroup>& group) {
  if (_group == group) return;
  if (_group) _group->Unregister(*this);
  _group = group;
  // A toggle that is not active only remembers the group; OnEnabled registers it later.
  if (_group && IsActiveAndEnabled()) {
    _group->Register(*this);
    if (_isOn) _group->NotifyOn(*this);
  }
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  if (_group) {
    _group->Register(*this);
    // A toggle that comes back on wins over the one turned on meanwhile.
    if (_isOn) _group->NotifyOn(*this);
  }
  ShowCheck();
}

void Toggle::OnDisabled() {
  Selectable::OnDisabled();
  if (_group) _group->Unregister(*this);
}

void Toggle::Flip() {
  if (!IsInteractable()) return;
  // In a group that must keep one on, the player cannot turn off the one that is.
  if (_isOn && _group && !_group->allowSwitchOff) return;
  SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEvent& event) {
  if (event.button == PointerButton::Left) Flip();
}

void Toggle::OnKey(const KeyEvent& key) {
  if (key.key == keys::kReturn || key.key == keys::kSpace) Flip();
}

void ToggleGroup::Describe(Members<ToggleGroup>& members) {
  members.Property("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

Handle<Toggle> ToggleGroup::ActiveToggle() const {
  for (const auto& toggle : _toggles)
    if (toggle && toggle->IsOn()) return toggle;
  return {};
}

void ToggleGroup::SetAllTogglesOff() {
  bool allow = allowSwitchOff;
  allowSwitchOff = true;
  // Walks a copy, because a listener may enable, disable or regroup toggles and so change _toggles
  // during the loop.
  for (auto toggles = _toggles; auto& toggle : toggles)
    if (toggle) toggle->SetIsOn(false);
  allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle) {
  Handle<Toggle> handle = HandleOf(toggle);
  if (std::find(_toggles.begin(), _toggles.end(), handle) == _toggles.end()) _toggles.push_back(handle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  Handle<Toggle> handle = HandleOf(toggle);
  // Handles whose toggle is gone are dropped here too.
  std::erase_if(_toggles, [&](const Handle<Toggle>& t) { return !t || t == handle; });
}

void ToggleGroup::NotifyOn(Toggle& on) {
  // With A on and B turning on, only A is set off. That call passes false, so it does not come
  // back here.
  for (auto toggles = _toggles; auto& toggle : toggles)
    if (toggle && toggle.Get() != &on && toggle->IsOn()) toggle->Set(false, true);
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::Toggle)
ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::ToggleGroup)
