/*
 * Keeps the fixed list of materials chests and compares and hashes inventory items by cropped id.
 */
#include "model/items/store_items.h"

#include <algorithm>
#include <functional>

#include "protocol/city/item_id.h"

namespace orbisk {

const std::vector<std::string> MaterialChestIds = {"Loot101175", "Loot101176", "Loot101177", "Loot101178"};

bool IsMaterialChest(std::string_view id) { return std::ranges::find(MaterialChestIds, id) != MaterialChestIds.end(); }

bool InventoryItemComparer::Equals(const InventoryItem& x, const InventoryItem& y) {
  return ItemId(x.Itemid).CroppedId() == ItemId(y.Itemid).CroppedId();
}

// Hashes the same cropped id that Equals compares; an unordered container needs equal items to
// hash alike, so the two must change together.
std::size_t InventoryItemComparer::GetHashCode(const InventoryItem& item) {
  return std::hash<std::string_view>{}(ItemId(item.Itemid).CroppedId());
}

}  // namespace orbisk
