/*
 * Matches troops by unit type and works on their unsigned amounts. ApplyDelta edits the caller's
 * list in place, while Sum adds into newly made troops and leaves its inputs unchanged. Both find
 * a type by a linear search through SameType, under which two missing types are equal.
 */
#include "state/army_arithmetic.h"

#include <algorithm>
#include <string>

#include "core/log.h"

namespace orbisk::army {
namespace {

std::string TypeText(const Ref<CombatUnitType>& type) {
  if (!type) return "none";
  return std::to_string(static_cast<int>(type->Kind)) + ":" + type->Name.Value();
}

}  // namespace

bool SameType(const Ref<CombatUnitType>& a, const Ref<CombatUnitType>& b) {
  if (!a || !b) return !a && !b;
  return a->Kind == b->Kind && a->Name.Value() == b->Name.Value();
}

void ApplyDelta(std::vector<Ref<Troop>>& troops, const std::vector<Ref<TroopDelta>>& deltas, std::string_view context) {
  for (const auto& delta : deltas) {
    if (!delta || delta->Delta == 0) continue;
    auto it = std::ranges::find_if(
        troops, [&](const Ref<Troop>& t) { return SameType(t->CombatUnitType, delta->CombatUnitType); });
    if (delta->Delta > 0) {
      if (it == troops.end()) {
        auto troop = MakeRef<Troop>();
        troop->CombatUnitType = delta->CombatUnitType;
        troops.push_back(troop);
        // push_back may move the storage and invalidates the end iterator found above, so the new
        // troop is looked up again.
        it = troops.end() - 1;
      }
      (*it)->Amount += static_cast<std::uint64_t>(delta->Delta);
      continue;
    }
    // Negating after the cast avoids signed overflow at the most negative change; -5 gives 5.
    const std::uint64_t fall = 0 - static_cast<std::uint64_t>(delta->Delta);
    const std::uint64_t before = it == troops.end() ? 0 : (*it)->Amount;
    if (fall > before) {
      Log::Format(
          LogType::Error,
          "Inconsistent army state after Decrease; State before: {0}, decreased by: {1} of type {2}, "
          "infoContext: '{3}'",
          {std::to_string(before), std::to_string(fall), TypeText(delta->CombatUnitType), std::string(context)});
    }
    if (it == troops.end()) continue;
    // With 10 held, a fall of 4 leaves 6, a fall of 10 erases the troop, and a fall of 15 does the
    // same after the error above.
    if (fall >= before) {
      troops.erase(it);
    } else {
      (*it)->Amount = before - fall;
    }
  }
}

Ref<ArmyState> Sum(std::initializer_list<const std::vector<Ref<Troop>>*> lists) {
  auto sum = MakeRef<ArmyState>();
  for (const auto* list : lists) {
    for (const auto& troop : *list) {
      if (!troop) continue;
      auto it = std::ranges::find_if(
          sum->Troops, [&](const Ref<Troop>& t) { return SameType(t->CombatUnitType, troop->CombatUnitType); });
      if (it == sum->Troops.end()) {
        auto copy = MakeRef<Troop>();
        copy->CombatUnitType = troop->CombatUnitType;
        sum->Troops.push_back(copy);
        it = sum->Troops.end() - 1;
      }
      (*it)->Amount += troop->Amount;
    }
  }
  return sum;
}

}  // namespace orbisk::army
