/*
 * Joins the nearest button above the component to the nearest screen above it, once, at the start.
 */
#include "journeys/support/click_action.h"

#include "core/log.h"
#include "engine/templates/component_members.h"
#include "engine/ui/button.h"
#include "ui/ui_controller.h"

namespace orbisk::journeys {

void ClickAction::Describe(engine::Members<ClickAction>& members) { members.Property("action", &ClickAction::action); }

void ClickAction::OnStart() {
  auto button = Object().GetComponentInParent<engine::ui::Button>();
  auto screen = Object().GetComponentInParent<UIController>();
  if (!button || !screen) {
    Log::Error("ClickAction '" + action + "' has no button or no screen above it", this);
    return;
  }
  // The name is copied here, so a later change of `action` has no effect; the screen's handle is
  // checked again at each click.
  button->AddClickListener(Existence(), [screen, name = action] {
    if (screen) engine::TargetOf(*screen).Invoke(name);
  });
}

}  // namespace orbisk::journeys

ORBISK_REGISTER_COMPONENT(orbisk::journeys::ClickAction)
