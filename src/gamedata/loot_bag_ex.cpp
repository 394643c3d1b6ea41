/*
 * Keeps bags at one entry per exact item id and searches them by a looser match that ignores the
 * level.
 */
#include "gamedata/loot_bag_ex.h"

#include <string>

#include "gamedata/item_kind.h"
#include "protocol/city/loot_bag_ops.h"

namespace orbisk {
namespace {

std::string_view CroppedId(std::string_view id) {
  const auto underscore = id.rfind('_');
  if (underscore == std::string_view::npos || underscore + 1 == id.size()) return id;
  const auto level = id.substr(underscore + 1);
  // Only an all-digit tail counts as a level: "Gem_12" becomes "Gem", while "Gem_x" and "Gem_"
  // stay whole.
  return level.find_first_not_of("0123456789") == std::string_view::npos ? id.substr(0, underscore) : id;
}

}  // namespace

void LootBagEx::Append(LootBag& bag, std::string_view itemId, std::uint64_t count) {
  for (const auto& item : bag.Items) {
    // The full id is compared here, so two levels of one item keep separate entries.
    if (item->Itemid.Value() == itemId) {
      item->Count += count;
      return;
    }
  }
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::string(itemId);
  item->Count = count;
  bag.Items.push_back(item);
}

Ref<InventoryItem> LootBagEx::GetFirstItemOrDefault(const LootBag& bag, std::string_view text) {
  for (const auto& item : bag.Items) {
    // An empty text is found in every id, so it yields the first entry.
    if (CroppedId(item->Itemid.Value()).find(text) != std::string_view::npos) return item;
  }
  return {};
}

Ref<LootBag> LootBagEx::CreateFromGold(std::uint64_t count) { return LootBagOps::CreateFromGold(count); }

}  // namespace orbisk
