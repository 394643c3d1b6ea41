// Whether an army, an army's change or a bag of loot holds anything: none, no list, an empty list and a list of
// zeros are all empty.
#pragma once

#include <algorithm>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

namespace ArmyStateEx {
inline bool IsEmptyArmy(const Ref<ArmyState>& state) {
  return !state || std::ranges::all_of(state->Troops, [](const Ref<Troop>& t) { return !t || t->Amount == 0; });
}
}  // namespace ArmyStateEx

namespace ArmyDeltaEx {
inline bool WithoutLooses(const Ref<ArmyDelta>& delta) {
  return !delta || std::ranges::all_of(delta->Troops, [](const Ref<TroopDelta>& t) { return !t || t->Delta == 0; });
}
}  // namespace ArmyDeltaEx

namespace LootBagEx {
inline bool IsEmpty(const Ref<LootBag>& bag) {
  return !bag || std::ranges::all_of(bag->Items, [](const Ref<InventoryItem>& i) { return !i || i->Count == 0; });
}
}  // namespace LootBagEx

}  // namespace orbisk
