// MarchPrerequisitesValidator: the hero and march limits checked before the hero attacks a monster on the map.
#pragma once

#include <cstdint>

#include "core/ref.h"
#include "gamedata/boosts_bag.h"
#include "gamedata/player_rule_views.h"
#include "protocol/messages.h"

namespace orbisk::MarchPrerequisitesValidator {

// The shared answer that all is satisfied, or the failed limits in the order: marches at capacity, monster above
// the attack level, hero away.
Ref<const MarchPrerequisitesSatisfied> ValidateHeroOnMonsterAttackPrerequisites(
    const IEssentialKingdomCellObject& target, const IHeroManager& hero, const ISimpleBoostsBag& boosts,
    std::int32_t activeMarches);

}  // namespace orbisk::MarchPrerequisitesValidator
