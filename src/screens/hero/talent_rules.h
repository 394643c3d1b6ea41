// What the talent screens share: the talents a talent still waits for, and the points item of each tree.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "gamedata/requirement.h"
#include "protocol/messages.h"

namespace orbisk::TalentRules {

// The talents below the level that `talentId` needs, as its requirements are checked now; other kinds of
// requirement do not count.
std::vector<std::shared_ptr<const TalentRequirement>> MissingTalents(std::string_view talentId);
// The inventory item whose count is the unspent points of the tree.
const char* PointsItem(HeroTalentVisualGroup group);

}  // namespace orbisk::TalentRules
