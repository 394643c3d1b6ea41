/*
 * Pairs a component with its run-time class's member table and its address as the most-derived
 * object.
 */
#include "engine/templates/component_members.h"

namespace orbisk::engine {

MemberTarget TargetOfComponent(Component& component) {
  const ClassInfo* info = MemberRegistry::FindByType(typeid(component));
  if (!info) return {};
  // The cast to void* gives the start of the whole object, whichever base `component` names.
  return MemberTarget(*info, dynamic_cast<void*>(&component));
}

}  // namespace orbisk::engine
