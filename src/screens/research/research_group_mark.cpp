/*
 * Exposes the mark's group name as a property, so a template can say which group a button stands
 * for.
 */
#include "screens/research/research_group_mark.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void ResearchGroupMark::Describe(engine::Members<ResearchGroupMark>& members) {
  members.Property("group", &ResearchGroupMark::group);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ResearchGroupMark)
