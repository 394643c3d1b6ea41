/*
 * Runs small scene changes that templates name: an Execute here enables, disables, shows or hides
 * what its handles still reach and skips empty ones. The value is a fixed setting and not a
 * toggle, so running an action twice leaves the same result. Describe publishes the settings by
 * name, derived actions take over the base's Execute entry, and the concrete types are registered
 * at the end.
 */
#include "ui/behaviours/action_behaviour.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "ui/binders/binder_case.h"

namespace orbisk {

void ActionBehaviour::Describe(engine::Members<ActionBehaviour>& members) {
  members.Action("Execute", &ActionBehaviour::Execute);
}

bool ActionBehaviourEvent::Remove(const engine::Handle<ActionBehaviour>& action) {
  auto it = std::find(_actions.begin(), _actions.end(), action);
  if (it == _actions.end()) return false;
  _actions.erase(it);
  return true;
}

void ActionBehaviourEvent::Fire() const {
  // Walks a copy, so an action may add to or remove from this event while it runs without
  // invalidating the loop. With A and B listed, if A removes B, B still runs in this pass.
  for (const auto& action : std::vector(_actions)) {
    if (action) action->Execute();
  }
}

void ActionEnableBehaviour::Describe(engine::Members<ActionEnableBehaviour>& members) {
  members.Base<ActionBehaviour>()
      .Field("behaviour", &ActionEnableBehaviour::behaviour)
      .Property("value", &ActionEnableBehaviour::value);
}

void ActionEnableBehaviour::Execute() {
  if (behaviour) behaviour->SetEnabled(value);
}

void ActionSetActiveBehaviour::Describe(engine::Members<ActionSetActiveBehaviour>& members) {
  members.Base<ActionBehaviour>()
      .Field("target", &ActionSetActiveBehaviour::target)
      .Property("value", &ActionSetActiveBehaviour::value);
}

void ActionSetActiveBehaviour::Execute() {
  if (target) target->SetActive(value);
}

void ActionSetMultiActiveBehaviour::Describe(engine::Members<ActionSetMultiActiveBehaviour>& members) {
  members.Base<ActionBehaviour>().Property("value", &ActionSetMultiActiveBehaviour::value);
}

void ActionSetMultiActiveBehaviour::OnCreated() {
  // Collected once, at creation: cases added below this object later are not picked up.
  for (const auto& entry : BinderCase::Of(*this)) targets.push_back(entry->target);
}

void ActionSetMultiActiveBehaviour::Execute() {
  for (const auto& target : targets) {
    if (target) target->SetActive(value);
  }
}

void ActionSetMultiEnableBehaviour::Describe(engine::Members<ActionSetMultiEnableBehaviour>& members) {
  members.Base<ActionBehaviour>().Property("value", &ActionSetMultiEnableBehaviour::value);
}

void ActionSetMultiEnableBehaviour::Execute() {
  for (const auto& behaviour : behaviours) {
    if (behaviour) behaviour->SetEnabled(value);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ActionEnableBehaviour)
ORBISK_REGISTER_COMPONENT(orbisk::ActionSetActiveBehaviour)
ORBISK_REGISTER_COMPONENT(orbisk::ActionSetMultiActiveBehaviour)
ORBISK_REGISTER_COMPONENT(orbisk::ActionSetMultiEnableBehaviour)
