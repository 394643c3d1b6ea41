// ResearchGroupMark: marks a group button of the academy, written inside the button. The running-research effect
// goes onto the mark's object; the button it restricts for a tutorial is the parent's.
#pragma once

#include <optional>
#include <string>

#include "core/enum_names.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "protocol/messages.h"

namespace orbisk {

class ResearchGroupMark : public engine::Component {
 public:
  static void Describe(engine::Members<ResearchGroupMark>& members);

  // The group's name, as the game data name it.
  std::string group = "Economy";

  // The group named; none for a name the game data do not have.
  std::optional<ResearchVisualGroup> Group() const { return ParseEnum<ResearchVisualGroup>(group); }
};

}  // namespace orbisk
