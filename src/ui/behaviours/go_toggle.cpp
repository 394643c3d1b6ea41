/*
 * Switches between its two objects and raises the events in SetState, which clicks reach by two
 * routes. With a group, Click only passes the request on, and the group calls SetState later;
 * without one, Click calls it directly. A toggle is registered with its group only while it is
 * enabled.
 */
#include "ui/behaviours/go_toggle.h"

#include "engine/templates/component_members.h"
#include "ui/behaviours/go_toggle_group.h"

namespace orbisk {

void GoToggle::Describe(engine::Members<GoToggle>& members) {
  members.Field("toggleGroup", &GoToggle::toggleGroup)
      .Property("toggleGroupIndex", &GoToggle::toggleGroupIndex)
      .Field("active", &GoToggle::active)
      .Field("inactive", &GoToggle::inactive)
      .Action("Click", &GoToggle::Click);
}

void GoToggle::OnCreated() {
  // The first toggle of a group starts on.
  if (active) active->SetActive(toggleGroupIndex == 0);
  if (inactive) inactive->SetActive(toggleGroupIndex != 0);
}

void GoToggle::OnEnabled() {
  if (toggleGroup) toggleGroup->AddToggle(*this);
}

void GoToggle::OnDisabled() {
  if (toggleGroup) toggleGroup->RemoveToggle(*this);
}

void GoToggle::OnPointerClick(engine::PointerEvent&) { Click(); }

void GoToggle::Click() {
  if (toggleGroup) {
    toggleGroup->SwitchTo(*this);
  } else {
    SetState(!_state);
  }
}

void GoToggle::SetState(bool on) {
  _state = on;
  const auto& shown = on ? active : inactive;
  const auto& hidden = on ? inactive : active;
  if (shown) shown->SetActive(true);
  if (hidden) hidden->SetActive(false);
  // Listeners run after _state and both objects have changed, so what they read from State()
  // already matches `on`.
  OnValueChanged.Fire(on);
  if (on) OnActivate.Fire();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GoToggle)
