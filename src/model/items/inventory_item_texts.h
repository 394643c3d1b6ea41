// InventoryItemEx, the screens' side: an inventory entry's name and description (those of its item id), whether it
// counts as a resource, and whether two entries are the same item.
#pragma once

#include <string>

#include "protocol/city/inventory_item_ex.h"
#include "protocol/messages.h"

namespace orbisk {

class GameDataStorage;

namespace InventoryItemEx {

std::string GetLocalizedName(const GameDataStorage& data, const InventoryItem& item);
std::string GetLocalizedDescription(const GameDataStorage& data, const InventoryItem& item);
// The five resources and gem fragments; gold is not one.
bool IsResource(const InventoryItem& item);
// The same cropped id.
bool EqualsEx(const InventoryItem& x, const InventoryItem& y);

}  // namespace InventoryItemEx
}  // namespace orbisk
