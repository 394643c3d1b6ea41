#include "gamedata/march_prerequisites_validator.h"

namespace orbisk {

Ref<MarchPrerequisitesSatisfied> MarchPrerequisitesValidator::ValidateHeroOnMonsterAttackPrerequisites(
    const IEssentialKingdomCellObject& target, const IHeroManager& hero, const ISimpleBoostsBag& boosts,
    std::int32_t activeMarches) {
  auto result = MakeRef<MarchPrerequisitesSatisfied>();
  auto& failed = result->FailedPrerequisitesID;
  if (static_cast<std::uint64_t>(static_cast<std::int64_t>(activeMarches)) >=
      boosts.GetCurrentValue(BoostKind::MarchesNumberValue)) {
    failed.push_back(FailedMarchPrerequisitesId::MarchCapacityReached);
  }
  if (boosts.GetCurrentValue(BoostKind::MonsterAttackLevelValue) <
      static_cast<std::uint64_t>(static_cast<std::int64_t>(target.ObjectLevel()))) {
    failed.push_back(FailedMarchPrerequisitesId::MonsterLevelTooHigh);
  }
  const Ref<HeroInfo>& info = hero.HeroInfo();
  if (info && info->InMarch) failed.push_back(FailedMarchPrerequisitesId::HeroAway);
  result->Result = failed.empty();
  return result;
}

}  // namespace orbisk
