/*
 * Registers the union page as a component whose template members are those inherited from
 * UnionTab.
 */
#include "screens/hero/hero_skills_union_tab.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void HeroSkillsUnionTab::Describe(engine::Members<HeroSkillsUnionTab>& members) { members.Base<UnionTab>(); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HeroSkillsUnionTab)
