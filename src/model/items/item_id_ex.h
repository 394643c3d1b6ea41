// Facts about an item id that the screens read off it.
#pragma once

#include "model/items/item_category.h"
#include "protocol/city/item_id.h"

namespace orbisk::ItemIdEx {

// By the id's kind; the shield boosters are told apart from the other boosters by their whole id.
ItemCategory ToCategory(const ItemId& id);

}  // namespace orbisk::ItemIdEx
