// ResearchGroupMark: marks a group button of the academy, written inside the button. The running-research effect
// goes onto the mark's object; the button it restricts for a tutorial is the parent's.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "protocol/messages.h"

namespace orbisk {

class ResearchGroupMark : public engine::Component {
 public:
  static void Describe(engine::Members<ResearchGroupMark>& members);

  ResearchVisualGroup group = ResearchVisualGroup::Economy;
};

}  // namespace orbisk
