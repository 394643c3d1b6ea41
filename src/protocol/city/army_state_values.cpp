/*
 * Derives counts, tiers and texts from troop records and builds new troops; null entries in a
 * troop list count as no units.
 */
#include "protocol/city/army_state_values.h"

#include "core/enumerable_ex.h"
#include "core/errors.h"
#include "core/text_format.h"

namespace orbisk {

std::uint64_t ArmyStates::Count(const ArmyState& army) noexcept {
  return EnumerableEx::Sum(army.Troops, [](const Ref<Troop>& troop) { return troop ? troop->Amount : 0; });
}

// Tests each amount rather than Count(), whose sum can wrap: two entries of 2^63 units add up to 0
// but are not empty.
bool ArmyStates::IsEmpty(const ArmyState& army) noexcept {
  for (const auto& troop : army.Troops) {
    if (troop && troop->Amount != 0) return false;
  }
  return true;
}

std::int32_t ArmyStates::GetTier(const CombatUnitType& unit) {
  const auto& name = unit.Name.Value();
  if (name.empty()) throw ArgumentError("A unit type without a name has no tier", "unit");
  // Only the last byte counts, so "Infantry12" gives 2. The name is not checked to end in a digit:
  // a final "A" gives 17.
  return static_cast<unsigned char>(name.back()) - '0';
}

std::string ArmyStates::GetDescription(const Troop& troop) {
  return Format("{0} troops of type {1}", std::to_string(troop.Amount),
                troop.CombatUnitType ? troop.CombatUnitType->Name.Value() : std::string());
}

Ref<Troop> ArmyStates::MakeTroop(const Ref<CombatUnitType>& combatUnitType, std::uint64_t amount) {
  if (!combatUnitType) throw ArgumentNullError("combatUnitType", "combatUnitType should be not null");
  auto troop = MakeRef<Troop>();
  troop->CombatUnitType = combatUnitType;
  troop->Amount = amount;
  return troop;
}

}  // namespace orbisk
