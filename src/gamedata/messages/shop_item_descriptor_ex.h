// The text form of a shop article, for logs: its id and its shop tokens, "Gem12 - Shop;Hero;".
#pragma once

#include <string>

#include "protocol/messages.h"

namespace orbisk {

// The id, " - " and the shop tokens; an absent part reads as empty.
std::string ToString(const ShopItemDescriptor& article);

}  // namespace orbisk
