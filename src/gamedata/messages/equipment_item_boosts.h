// The boosts that a piece of equipment gives: those of its level and of every inserted gem, summed per kind.
#pragma once

#include "core/ref.h"
#include "gamedata/i_game_data_storage.h"
#include "protocol/messages.h"

namespace orbisk::EquipmentItemBoosts {

// One value per kind in order of first appearance (the level's kinds, then new kinds of the gems), sums wrapping.
// KeyNotFoundError when the game data lacks the piece's level or a gem's level; no partial list is returned.
Ref<SimpleBoostsList> GetAllProvidedBoosts(const EquipmentItem& item, const IGameDataStorage& gameData);

}  // namespace orbisk::EquipmentItemBoosts
