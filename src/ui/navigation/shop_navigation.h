// Opening the item shop: each opening serves one purpose, named by the type of its record.
#pragma once

#include <cstdint>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

// The kinds of item shop; there is no 1.
enum class ShopKind : std::int32_t {
  None = 0,
  Bank = 2,
  Boosts = 3,
  Resources = 4,
  TimeBoosts = 5,
  Xp = 6,
  Energy = 7,
  ItemStore = 8,
  VipPoints = 9,
  VipTime = 10,
  GemCutter = 11,
  Landmarks = 12
};
ORBISK_ENUM_NAMES(ShopKind, None, Bank, Boosts, Resources, TimeBoosts, Xp, Energy, ItemStore, VipPoints, VipTime,
                  GemCutter, Landmarks)

// A gem to take out of a piece of equipment: the piece and the slot number of the gem in it.
struct GemExtractData {
  Ref<EquipmentItem> item;
  std::int32_t gemSlot = 0;
};

// The required items of an order, with the counts it needs.
using MissingItems = std::vector<Ref<InventoryItem>>;

// Each opens the item shop's one tab; false when there is no UI.
bool OpenItemShop(ShopKind shop);
bool OpenItemShop(ResourceType resource);
bool OpenItemShop(const MissingItems& required);
bool OpenItemShop(BoostKind category);
bool OpenItemShop(const TimerId& timer);
bool OpenItemShop(const MarchId& march);
bool OpenItemShop(const GemExtractData& gem);

}  // namespace orbisk
