// EquipmentRarityCalculator: the chance of each rarity of a piece crafted from the given ingredients. Each rarity
// weighs twice the next rarer one; a rarity's chance is its share of the total weight.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "protocol/messages.h"

namespace orbisk::EquipmentRarityCalculator {

// The weight of a rarity; KeyNotFoundError for None or a number outside 1 to 6.
int WeightOf(ItemRarityKind rarity);

// Chances in the order in which each rarity first occurs; rarities that do not occur have no entry. A piece that
// goes into the craft counts three times and is appended to the caller's list, as the forge expects.
std::vector<std::pair<ItemRarityKind, double>> GetCraftProbabilities(
    std::vector<ItemRarityKind>& ingredients, std::optional<ItemRarityKind> equipmentItemRarityKind);

}  // namespace orbisk::EquipmentRarityCalculator
