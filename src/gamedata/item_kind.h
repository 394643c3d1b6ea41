// The kind of an item id for the game-data rules, which meet ids as plain text (ItemKind and ItemIds are the
// protocol's).
#pragma once

#include <string_view>

#include "protocol/city/item_id.h"
#include "protocol/city/item_kind.h"

namespace orbisk {

// The kind named by an item id's prefix, up to the first digit or underscore; Unknown when it names none. An empty
// id is an ArgumentError: an id always names something.
inline ItemKind ItemKindOf(std::string_view itemId) { return ItemId(itemId).Kind(); }

}  // namespace orbisk
