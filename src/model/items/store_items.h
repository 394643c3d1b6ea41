// What the item store's lists share with the forge and the hero's bag: the materials chests, which open no row of
// contents in a list (the first is where the forge's way to them leads), and an equality of inventory items by their
// cropped id, for lists that keep one entry per item whatever its count or level.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

extern const std::vector<std::string> MaterialChestIds;
bool IsMaterialChest(std::string_view id);

struct InventoryItemComparer {
  static bool Equals(const InventoryItem& x, const InventoryItem& y);
  static std::size_t GetHashCode(const InventoryItem& item);

  // As the equality and the hash of an unordered container of items; an empty entry equals only another.
  bool operator()(const Ref<InventoryItem>& x, const Ref<InventoryItem>& y) const {
    return x && y ? Equals(*x, *y) : !x && !y;
  }
  std::size_t operator()(const Ref<InventoryItem>& item) const { return item ? GetHashCode(*item) : 0; }
};

}  // namespace orbisk
