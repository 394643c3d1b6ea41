// Opening the item shop: each opening serves one purpose, named by the type of its record.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "protocol/city/item_kind.h"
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
  Ref<EquipmentItem> Item;
  std::int32_t GemSlot = 0;
};

// The card that an action needs, offered for sale (the buy-card popup): what follows a purchase, or the card's use.
struct BuyCardData {
  // The card wanted; its name is also the card's item id.
  ItemKind itemKind = ItemKind::Unknown;
  // After a purchase, in buy mode.
  std::function<void()> OnBuyAction;
  // When the card is used, in buy-and-use mode.
  std::function<void()> OnApplyAction;
  bool BuyAndApply = false;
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
