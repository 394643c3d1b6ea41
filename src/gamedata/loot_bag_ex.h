// LootBagEx: prices as bags of items. A bag holds one entry per item id, in order of first appearance.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::LootBagEx {

// Adds the count to the item's entry (wrapping), or appends a new entry.
void Append(LootBag& bag, std::string_view itemId, std::uint64_t count);
// The first entry whose item id, without its "_level" suffix, contains `text`.
Ref<InventoryItem> GetFirstItemOrDefault(const LootBag& bag, std::string_view text);
Ref<LootBag> CreateFromGold(std::uint64_t count);

}  // namespace orbisk::LootBagEx
