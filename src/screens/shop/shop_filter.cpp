/*
 * Builds the text filter of a shop and picks the articles whose shop list matches it.
 * ArticlesOfShop makes the filter once, without a tab, and tests each article against it.
 */
#include "screens/shop/shop_filter.h"

namespace orbisk {

// Tab 2 of shop number 12 gives "12_2"; tab 0 gives "12".
std::string ShopFilter(ShopKind shop, int tab) {
  std::string filter = std::to_string(static_cast<int>(shop));
  if (tab != 0) filter += "_" + std::to_string(tab);
  return filter;
}

bool ShopTextMatches(std::string_view shopText, std::string_view filter) {
  size_t start = 0;
  for (size_t end; (end = shopText.find(';', start)) != std::string_view::npos; start = end + 1) {
    const std::string_view token = shopText.substr(start, end - start);
    if (token.size() <= filter.size() && filter.starts_with(token)) return true;
  }
  return false;
}

std::vector<Ref<ShopItemDescriptor>> ArticlesOfShop(const std::vector<Ref<ShopItemDescriptor>>& all, ShopKind shop) {
  const std::string filter = ShopFilter(shop);
  std::vector<Ref<ShopItemDescriptor>> result;
  for (const auto& article : all) {
    // Null entries are skipped, so callers can use each result unchecked.
    if (article && ShopTextMatches(article->Shop.Value(), filter)) result.push_back(article);
  }
  return result;
}

}  // namespace orbisk
