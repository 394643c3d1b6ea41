/*
 * Makes, searches and merges bags; merging sums into new entries, so records that others still
 * hold stay as they were.
 */
#include "protocol/city/loot_bag_ops.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "core/errors.h"
#include "protocol/city/item_id.h"

namespace orbisk {

Ref<LootBag> LootBagOps::CreateEmptyBag() { return MakeRef<LootBag>(); }

Ref<LootBag> LootBagOps::CreateFromGold(std::uint64_t count) {
  auto bag = CreateEmptyBag();
  auto item = MakeRef<InventoryItem>();
  item->Itemid = ItemIds::Gold().Str();
  item->Count = count;
  bag->Items.push_back(std::move(item));
  return bag;
}

Ref<InventoryItem> LootBagOps::GetFirstItemOrDefault(const LootBag& bag, std::string_view inventoryId) {
  for (const auto& item : bag.Items) {
    // An empty search text is found in every id, so it returns the first entry.
    if (ItemId(item->Itemid).CroppedId().find(inventoryId) != std::string_view::npos) return item;
  }
  return {};
}

void LootBagOps::Append(LootBag& bag, const Ref<InventoryItem>& other) {
  if (!other) throw NullReferenceError("The entry to append is empty");
  std::vector<Ref<InventoryItem>> merged;
  std::unordered_map<std::string, std::size_t> indexById;
  auto add = [&](const InventoryItem& item) {
    // The index stored for a new id is the position its entry takes just below. Ids compare as raw
    // text here, so "gold" and "Gold" stay apart.
    const auto [found, isNew] = indexById.try_emplace(item.Itemid.Value(), merged.size());
    if (isNew) {
      auto entry = MakeRef<InventoryItem>();
      entry->Itemid = item.Itemid;
      merged.push_back(std::move(entry));
    }
    merged[found->second]->Count += item.Count;
  };
  for (const auto& item : bag.Items) add(*item);
  add(*other);
  // Replaced last, so an exception while merging leaves the bag unchanged. Gold 5, Food 2, Gold 3
  // plus Gold 1 becomes Gold 9, Food 2.
  bag.Items = std::move(merged);
}

}  // namespace orbisk
