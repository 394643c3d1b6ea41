// HeroSkillsUnionTab (PC): one page that hosts either tree of the talents window in its panel, with the switch
// between them (0 the main tree, 1 the one against invaders); opened with a boxed int it shows that tree. It keeps
// the tree shown until it is closed.
#pragma once

#include <cstdint>

#include "ui/screen_ids.h"
#include "ui/union_tab.h"

namespace orbisk {

class HeroSkillsUnionTab : public UnionTab {
 public:
  enum class TabType : std::int32_t { HeroMainSkillsTreeTab = 0, HeroInvaderSkillsTreeTab = 1 };
  static void Describe(engine::Members<HeroSkillsUnionTab>& members);
  HeroSkillsUnionTab() : UnionTab({WindowId::HeroSkills, {0, 1}}, true) {}
  HeroSkillsUnionTab(const HeroSkillsUnionTab& other) = default;
};

}  // namespace orbisk
