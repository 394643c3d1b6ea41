// What the alliance shop's two faces read of an item: its price in the face's points, its article in the game data,
// and a shop item made from an article.
#pragma once

#include <cstdint>

#include "core/ref.h"
#include "protocol/messages.h"
#include "state/client_alliance_shop_manager.h"

namespace orbisk {

class GameDataStorage;

namespace AllianceShopKindEx {

// Prestige points in the Store, loyalty points in the Shop; 0 for no item.
std::uint64_t GetItemPrice(const Ref<AllianceShopItem>& item, AllianceShopKind kind);
// The game data's article of the item's id; KeyNotFoundError when the data have none.
Ref<ShopItemDescriptor> ToShopItemDescriptor(const AllianceShopItem& item, const GameDataStorage& data);
// A new item from an article: limited unless the article is basic, none in stock, both prices of the article.
Ref<AllianceShopItem> ToAllianceShopItem(const ShopItemDescriptor& article);

}  // namespace AllianceShopKindEx
}  // namespace orbisk
