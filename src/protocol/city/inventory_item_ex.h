// The parts of an inventory entry's item id. Each reads the id through ItemId, so an entry without an id fails with
// ArgumentNullError "ItemId can not be null".
#pragma once

#include <cstdint>
#include <string>

#include "protocol/city/item_id.h"
#include "protocol/messages.h"

namespace orbisk::InventoryItemEx {

inline ItemKind Kind(const InventoryItem& item) { return ItemId(item.Itemid).Kind(); }
inline std::string CroppedId(const InventoryItem& item) { return std::string(ItemId(item.Itemid).CroppedId()); }
inline std::uint64_t Number(const InventoryItem& item) { return ItemId(item.Itemid).Number(); }
inline ItemRarityKind Rarity(const InventoryItem& item) { return ItemId(item.Itemid).Rarity(); }
inline bool IsEmpty(const InventoryItem& item) noexcept { return item.Count == 0; }

}  // namespace orbisk::InventoryItemEx
