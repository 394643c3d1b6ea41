/*
 * Cuts the id at its first digit or underscore and upper-cases the first letter before parsing, so
 * "gem12" is looked up as "Gem".
 */
#include "gamedata/item_kind.h"

#include <cctype>

#include "core/errors.h"

namespace orbisk {

ItemKind ItemKindOf(std::string_view itemId) {
  if (itemId.empty()) throw ArgumentError("An item id cannot be empty", "itemId");
  std::string prefix(itemId.substr(0, itemId.find_first_of("0123456789_")));
  prefix[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(prefix[0])));
  return ParseEnum<ItemKind>(prefix).value_or(ItemKind::Unknown);
}

}  // namespace orbisk
