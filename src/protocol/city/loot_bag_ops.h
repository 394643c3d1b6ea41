// LootBagOps: the operations on loot bags that prices and screens use.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::LootBagOps {

Ref<LootBag> CreateEmptyBag();
// One entry "Gold" with the count and nothing else.
Ref<LootBag> CreateFromGold(std::uint64_t count);
// The first entry whose cropped id contains the text ("Gold" also finds CardGold_10K when it comes first); empty
// when none does. ArgumentNullError when it meets an entry without an id.
Ref<InventoryItem> GetFirstItemOrDefault(const LootBag& bag, std::string_view inventoryId);
// Adds the entry, then rebuilds the list with one entry per id in order of first appearance, counts summed
// (wrapping). The rebuilt entries hold only id and count: limits, rates and stamps of every entry are dropped, since
// a sum has none. The list is replaced, not edited. NullReferenceError for an empty handle.
void Append(LootBag& bag, const Ref<InventoryItem>& other);

}  // namespace orbisk::LootBagOps
