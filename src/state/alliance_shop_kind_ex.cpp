/*
 * Converts between alliance shop items and game data articles, with the id as the link:
 * ToAllianceShopItem copies it from an article, and ToShopItemDescriptor finds the article by it.
 */
#include "state/alliance_shop_kind_ex.h"

#include "gamedata/game_data_storage.h"

namespace orbisk {

std::uint64_t AllianceShopKindEx::GetItemPrice(const Ref<AllianceShopItem>& item, AllianceShopKind kind) {
  if (!item) return 0;
  // An item carries both prices at once; a kind other than Store reads the loyalty price.
  return kind == AllianceShopKind::Store ? item->PrestigePointsPrice : item->LoyaltyPointsPrice;
}

Ref<ShopItemDescriptor> AllianceShopKindEx::ToShopItemDescriptor(const AllianceShopItem& item,
                                                                 const GameDataStorage& data) {
  return data.GetShopItemById(item.ItemId.Value());
}

Ref<AllianceShopItem> AllianceShopKindEx::ToAllianceShopItem(const ShopItemDescriptor& article) {
  auto item = MakeRef<AllianceShopItem>();
  item->IsLimited = !article.IsBasic;
  item->ItemId = article.Id;
  item->Quantity = 0;
  item->PrestigePointsPrice = article.PrestigePoints;
  item->LoyaltyPointsPrice = article.LoyaltyPoints;
  return item;
}

}  // namespace orbisk
