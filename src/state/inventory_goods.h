// The goods of the forge and the workshop in the player's stock: the gems (all, or of one type, which the game data's
// descriptor of the gem's kind says) and the materials that the player holds, each a record with a count, in the
// order the inventory first received them.
#pragma once

#include <vector>

#include "core/ref.h"
#include "gamedata/item_kind.h"
#include "protocol/messages.h"

namespace orbisk {

class ClientInventory;
class GameDataStorage;

namespace InventoryGoods {

std::vector<Ref<InventoryItem>> GetGems(const ClientInventory& inventory);
std::vector<Ref<InventoryItem>> GetGems(const ClientInventory& inventory, const GameDataStorage& data, GemType type);
std::vector<Ref<InventoryItem>> GetMaterials(const ClientInventory& inventory);

// Whether an inventory push changes the gold or the cards of `card`: what a popup paid with such a card shows.
bool Touches(const Ref<InventoryItems>& changed, ItemKind card);

}  // namespace InventoryGoods
}  // namespace orbisk
