// ItemIdEx and ItemKingEx: what the screens read off an item id or an item kind: its name, description, the number
// part as the player reads it ("5m", "1.5K", "15%"), its rarity's name, its category and a few facts. A booster's
// texts come from its descriptor: a booster the game data lack makes their lookup throw.
#pragma once

#include <string>

#include "model/items/item_category.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"

namespace orbisk {

class GameDataStorage;

namespace ItemIdEx {

std::string GetLocalizedName(const GameDataStorage& data, const ItemId& id);
std::string GetLocalizedDescription(const GameDataStorage& data, const ItemId& id);
std::string GetLocalizedNumber(const GameDataStorage& data, const ItemId& id, bool longLocalization);
std::string GetLocalizedRarity(const ItemId& id);
// By the id's kind; the shield boosters are told apart from the other boosters by their whole id.
ItemCategory ToCategory(const ItemId& id);
// The resource cards but gold's.
bool IsResourceCard(const ItemId& id);
bool CanApplyFromShop(const ItemId& id);

}  // namespace ItemIdEx

namespace ItemKingEx {

CombatUnitKind ToCombatUnitKind(ItemKind kind);
ResourceType ToResourceType(ItemKind kind);

}  // namespace ItemKingEx
}  // namespace orbisk
