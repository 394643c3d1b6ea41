// The goods of the forge and the workshop in the player's stock: the gems (all, or of one type, which the game data's
// descriptor of the gem's kind says) and the materials that the player holds, each a record with a count, in the
// order the inventory first received them.
#pragma once

#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

class ClientInventory;
class GameDataStorage;

namespace InventoryGoods {

std::vector<Ref<InventoryItem>> GetGems(const ClientInventory& inventory);
std::vector<Ref<InventoryItem>> GetGems(const ClientInventory& inventory, const GameDataStorage& data, GemType type);
std::vector<Ref<InventoryItem>> GetMaterials(const ClientInventory& inventory);

}  // namespace InventoryGoods
}  // namespace orbisk
