/*
 * Reads boost values by kind from two list forms, 0 when no entry matches, and sorts providers
 * into two groups.
 */
#include "protocol/city/boost_lists.h"

namespace orbisk {

// The first match wins: entries of 5 and 7 for one kind give 5, where the extended list below adds
// them up to 12.
std::uint64_t BoostLists::GetCurrentValue(const SimpleBoostsList& list, BoostKind kind) {
  for (const auto& boost : list.Boosts) {
    if (boost && boost->Kind == kind) return boost->Value;
  }
  return 0;
}

std::uint64_t BoostLists::GetCurrentValue(const ExtendedBoostList& list, BoostKind kind) {
  std::uint64_t total = 0;
  // The provider is optional on the wire: a value that names none counts for no kind.
  for (const auto& boost : list.Boosts) {
    if (boost && boost->BoostWithProvider && boost->BoostWithProvider->BoostKind == kind) total += boost->Value;
  }
  return total;
}

// ProviderId must be set, as it is read without a test. Kinds other than the three named here
// count as usual boosts.
BoostTypeByProvider BoostLists::GetBoostProviderType(const BoostWithProvider& boost) {
  constexpr std::int32_t kHeroTalent = 3;
  constexpr std::int32_t kHeroEquipment = 6;
  constexpr std::int32_t kEquipmentSet = 12;
  const auto provider = boost.ProviderId->ProviderKind;
  return provider == kHeroTalent || provider == kHeroEquipment || provider == kEquipmentSet
             ? BoostTypeByProvider::HeroAddon
             : BoostTypeByProvider::UsualBoost;
}

}  // namespace orbisk
