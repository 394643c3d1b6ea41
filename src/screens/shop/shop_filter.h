// Which shops offer an article. An article's shop text lists its shops as tokens, each ended by ";", a token being
// a shop kind's number, optionally followed by "_" and a tab number. A token matches a filter when it is no longer
// than the filter and each of its characters equals the filter's at the same place, so a token that is a prefix of
// the filter matches too (1 matches 12), an empty token matches every filter, and text after the last ";" never
// matches. Article tables of the game data rely on this reading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/navigation/shop_navigation.h"

namespace orbisk {

// The filter of one shop: its number, and "_" with the tab number for a tab other than 0.
std::string ShopFilter(ShopKind shop, int tab = 0);
bool ShopTextMatches(std::string_view shopText, std::string_view filter);
// The articles of `shop`, in game-data order.
std::vector<Ref<ShopItemDescriptor>> ArticlesOfShop(const std::vector<Ref<ShopItemDescriptor>>& all, ShopKind shop);

}  // namespace orbisk
