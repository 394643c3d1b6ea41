/*
 * Runs every check without stopping at the first failure, so the caller gets all the reasons at
 * once.
 */
#include "gamedata/march_prerequisites_validator.h"

#include <utility>
#include <vector>

#include "protocol/map/march_prerequisites.h"

namespace orbisk {

Ref<const MarchPrerequisitesSatisfied> MarchPrerequisitesValidator::ValidateHeroOnMonsterAttackPrerequisites(
    const IEssentialKingdomCellObject& target, const IHeroManager& hero, const ISimpleBoostsBag& boosts,
    std::int32_t activeMarches) {
  std::vector<FailedMarchPrerequisitesId> failed;
  // Widening through the signed type turns a negative count into a huge one, which reads as at
  // capacity. With a limit of 3, a third active march already fails.
  if (static_cast<std::uint64_t>(static_cast<std::int64_t>(activeMarches)) >=
      boosts.GetCurrentValue(BoostKind::MarchesNumberValue)) {
    failed.push_back(FailedMarchPrerequisitesId::MarchCapacityReached);
  }
  if (boosts.GetCurrentValue(BoostKind::MonsterAttackLevelValue) <
      static_cast<std::uint64_t>(static_cast<std::int64_t>(target.ObjectLevel()))) {
    failed.push_back(FailedMarchPrerequisitesId::MonsterLevelTooHigh);
  }
  // A hero record that has not arrived does not count as away.
  const Ref<HeroInfo>& info = hero.HeroInfo();
  if (info && info->InMarch) failed.push_back(FailedMarchPrerequisitesId::HeroAway);
  if (failed.empty()) return MarchPrerequisites::Satisfied();
  return MarchPrerequisites::Failed(std::move(failed));
}

}  // namespace orbisk
