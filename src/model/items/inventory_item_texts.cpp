/*
 * Wraps an inventory entry's raw item id in an ItemId and hands it to ItemIdEx for the texts,
 * while the resource test and the equality look at the kind and the cropped id.
 */
#include "model/items/inventory_item_texts.h"

#include "model/items/item_id_ex.h"

namespace orbisk::InventoryItemEx {

std::string GetLocalizedName(const GameDataStorage& data, const InventoryItem& item) {
  return ItemIdEx::GetLocalizedName(data, ItemId(item.Itemid));
}

std::string GetLocalizedDescription(const GameDataStorage& data, const InventoryItem& item) {
  return ItemIdEx::GetLocalizedDescription(data, ItemId(item.Itemid));
}

// Differs from the Resources shelf of ItemIdEx::ToCategory, which takes in gold and the resource
// cards but leaves FragmentGem to Other.
bool IsResource(const InventoryItem& item) {
  switch (Kind(item)) {
    case ItemKind::Food:
    case ItemKind::Wood:
    case ItemKind::Stone:
    case ItemKind::Iron:
    case ItemKind::Silver:
    case ItemKind::FragmentGem: return true;
    default: return false;
  }
}

bool EqualsEx(const InventoryItem& x, const InventoryItem& y) { return CroppedId(x) == CroppedId(y); }

}  // namespace orbisk::InventoryItemEx
