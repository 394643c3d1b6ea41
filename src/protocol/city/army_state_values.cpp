#include "protocol/city/army_state_values.h"

#include "core/errors.h"

namespace orbisk {

std::uint64_t ArmyStates::Count(const ArmyState& army) noexcept {
  std::uint64_t total = 0;
  for (const auto& troop : army.Troops) total += troop ? troop->Amount : 0;
  return total;
}

bool ArmyStates::IsEmpty(const ArmyState& army) noexcept {
  for (const auto& troop : army.Troops) {
    if (troop && troop->Amount != 0) return false;
  }
  return true;
}

std::int32_t ArmyStates::GetTier(const CombatUnitType& unit) {
  const auto& name = unit.Name.Value();
  if (name.empty()) throw ArgumentError("A unit type without a name has no tier", "unit");
  return static_cast<unsigned char>(name.back()) - '0';
}

std::string ArmyStates::GetDescription(const Troop& troop) {
  return std::to_string(troop.Amount) + " troops of type " +
         (troop.CombatUnitType ? troop.CombatUnitType->Name.Value() : std::string());
}

}  // namespace orbisk
