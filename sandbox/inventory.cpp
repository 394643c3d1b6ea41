#include "sandbox/inventory.h"

#include <algorithm>

namespace orbisk::sandbox {

Ref<InventoryItem> InventoryEntry(UserFullState& state, std::string_view id, bool make) {
  if (!state.Inventory) state.Inventory = MakeRef<InventoryItems>();
  auto& items = state.Inventory->Items;
  const auto found =
      std::ranges::find_if(items, [&](const Ref<InventoryItem>& item) { return item && item->Itemid.Value() == id; });
  if (found != items.end()) return *found;
  if (!make) return nullptr;
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::string(id);
  items.push_back(item);
  return item;
}

Ref<InventoryItem> InventoryEntry(Player& player, const std::string& id, bool make) {
  return InventoryEntry(*player.State, id, make);
}

std::uint64_t InventoryCount(Player& player, const std::string& id) {
  const auto entry = InventoryEntry(player, id, false);
  return entry ? entry->Count : 0;
}

void ChangeInventory(Player& player, const std::string& id, std::int64_t delta, DateTime now, InventoryItems& changed) {
  const auto entry = InventoryEntry(player, id, true);
  entry->Count = static_cast<std::uint64_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(entry->Count) + delta));
  entry->LastUpdate = now.Ticks();
  std::erase_if(changed.Items, [&](const Ref<InventoryItem>& item) { return item->Itemid.Value() == id; });
  changed.Items.push_back(MakeRef<InventoryItem>(*entry));
}

}  // namespace orbisk::sandbox
