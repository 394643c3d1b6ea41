/*
 * Selects goods from the inventory by the item kind that their ids encode, and tells whether a
 * push concerns gold or a given card. Nothing is kept between calls: each list is built from a
 * fresh snapshot.
 */
#include "state/inventory_goods.h"

#include <algorithm>

#include "gamedata/game_data_storage.h"
#include "gamedata/item_kind.h"
#include "protocol/city/item_id.h"
#include "state/client_inventory.h"

namespace orbisk::InventoryGoods {
namespace {

std::vector<Ref<InventoryItem>> HeldOfKind(const ClientInventory& inventory, ItemKind kind) {
  std::vector<Ref<InventoryItem>> items;
  for (const auto& item : inventory.GetSnapshot()) {
    // Records with a count of 0 are skipped, so used-up goods do not show. The order of the tests
    // matters: null comes first, and an empty id never reaches ItemKindOf.
    if (item && item->Count != 0 && !item->Itemid.Value().empty() && ItemKindOf(item->Itemid.Value()) == kind)
      items.push_back(item);
  }
  return items;
}

}  // namespace

std::vector<Ref<InventoryItem>> GetGems(const ClientInventory& inventory) {
  return HeldOfKind(inventory, ItemKind::Gem);
}

std::vector<Ref<InventoryItem>> GetGems(const ClientInventory& inventory, const GameDataStorage& data, GemType type) {
  std::vector<Ref<InventoryItem>> items;
  for (const auto& item : GetGems(inventory)) {
    // Descriptors are looked up by the cropped id, not the full item id. A gem without a
    // descriptor is left out, as its type is unknown.
    const auto descriptor = data.GetGemDescriptor(ItemId(item->Itemid.Value()).CroppedId());
    if (descriptor && descriptor->Type == type) items.push_back(item);
  }
  return items;
}

std::vector<Ref<InventoryItem>> GetMaterials(const ClientInventory& inventory) {
  return HeldOfKind(inventory, ItemKind::Material);
}

// Counts are not looked at, since a card that dropped to 0 is a change as well. Gold matches
// whichever card is asked for.
bool Touches(const Ref<InventoryItems>& changed, ItemKind card) {
  if (!changed) return false;
  return std::ranges::any_of(changed->Items, [card](const Ref<InventoryItem>& item) {
    if (!item) return false;
    const auto kind = ItemId(item->Itemid).Kind();
    return kind == ItemKind::Gold || kind == card;
  });
}

}  // namespace orbisk::InventoryGoods
