/*
 * Joins the article's two text fields around a fixed separator.
 */
#include "gamedata/messages/shop_item_descriptor_ex.h"

namespace orbisk {

std::string ToString(const ShopItemDescriptor& article) { return article.Id.Value() + " - " + article.Shop.Value(); }

}  // namespace orbisk
