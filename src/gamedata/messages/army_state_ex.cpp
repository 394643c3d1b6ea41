/*
 * Merges troop lists and applies signed changes to them in place. A change is split by its sign
 * into Increase or Decrease, and both find the entry by comparing unit types by value. Where a
 * change does not fit the list, they log it with a stack trace and return normally.
 */
#include "gamedata/messages/army_state_ex.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/errors.h"
#include "core/text_format.h"
#include "gamedata/common_logger.h"
#include "protocol/city/army_state_values.h"

namespace orbisk {
namespace {

// Two absent types match, as do equal ones.
bool SameType(const Ref<CombatUnitType>& a, const Ref<CombatUnitType>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

std::vector<Ref<Troop>>::iterator FindEntry(std::vector<Ref<Troop>>& troops, const Ref<CombatUnitType>& unit) {
  // Null entries are skipped, and the first match wins, so a change touches one entry even if a
  // type were listed twice.
  return std::find_if(troops.begin(), troops.end(),
                      [&](const Ref<Troop>& troop) { return troop && SameType(troop->CombatUnitType, unit); });
}

// A fresh Error is built only to read its stack trace; nothing is thrown.
std::string StackTrace() { return Error().StackTrace(); }

}  // namespace

Ref<ArmyState> ArmyStateEx::Sum(std::span<const Ref<ArmyState>> armies) {
  auto total = MakeRef<ArmyState>();
  std::unordered_map<Ref<CombatUnitType>, std::size_t> indexByType;
  for (const auto& army : armies) {
    if (!army) continue;
    for (const auto& troop : army->Troops) {
      if (!troop->CombatUnitType) throw ArgumentNullError("armies", "A troop without unit type cannot be summed");
      // The current size is the index a new entry will get, so the push must follow at once to
      // keep map and list in step.
      const auto [found, isNew] = indexByType.try_emplace(troop->CombatUnitType, total->Troops.size());
      // Starting a new entry at 0 lets the line below add the first troop and later ones alike,
      // without changing the input's records.
      if (isNew) total->Troops.push_back(ArmyStates::MakeTroop(troop->CombatUnitType, 0));
      total->Troops[found->second]->Amount += troop->Amount;
    }
  }
  return total;
}

void ArmyStateEx::ApplyDelta(std::vector<Ref<Troop>>& troops, const std::vector<Ref<TroopDelta>>& deltas) {
  for (const auto& delta : deltas) ApplyDelta(troops, *delta);
}

void ArmyStateEx::ApplyDelta(std::vector<Ref<Troop>>& troops, const TroopDelta& delta) {
  // A change of 0 matches neither branch, so it never reaches the error logs below.
  if (delta.Delta > 0) {
    Increase(troops, delta.CombatUnitType, static_cast<std::uint64_t>(delta.Delta));
  } else if (delta.Delta < 0) {
    // The magnitude in unsigned arithmetic, so that the most negative change has one too.
    Decrease(troops, delta.CombatUnitType, 0u - static_cast<std::uint64_t>(delta.Delta));
  }
}

void ArmyStateEx::Increase(std::vector<Ref<Troop>>& troops, const Ref<CombatUnitType>& combatUnit,
                           std::uint64_t amount) {
  if (const auto entry = FindEntry(troops, combatUnit); entry != troops.end()) {
    (*entry)->Amount += amount;
  } else if (amount > 0) {
    troops.push_back(ArmyStates::MakeTroop(combatUnit, amount));
  } else {
    CommonLogger::Instance().Error(Format("Increase army state but ZERO: {0}", StackTrace()));
  }
}

void ArmyStateEx::Decrease(std::vector<Ref<Troop>>& troops, const Ref<CombatUnitType>& combatUnit, std::uint64_t amount,
                           std::string_view infoContext) {
  const auto entry = FindEntry(troops, combatUnit);
  // Checking the amount first keeps the unsigned subtraction from wrapping. Taking 5 from 5 leaves
  // 0 and drops the entry; taking 7 from 5 goes on to the error path.
  if (entry != troops.end() && (*entry)->Amount >= amount) {
    (*entry)->Amount -= amount;
    if ((*entry)->Amount == 0) troops.erase(entry);
    return;
  }
  // The description must be taken before the erase, which invalidates the iterator.
  const std::string before = entry != troops.end() ? ArmyStates::GetDescription(**entry) : "null";
  if (entry != troops.end()) troops.erase(entry);
  CommonLogger::Instance().Error(Format(
      "Inconsistent army state after Decrease; State before: {0}, decreased by: {1} of type {2}, infoContext: '{3}' "
      ": StackTrace: {4}",
      before, std::to_string(amount), combatUnit ? combatUnit->Name.Value() : std::string(), infoContext,
      StackTrace()));
}

}  // namespace orbisk
