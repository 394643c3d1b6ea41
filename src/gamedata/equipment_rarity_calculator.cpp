/*
 * Turns a list of ingredient rarities into chances: weights are looked up and summed, and each
 * group's share of the sum becomes one entry.
 */
#include "gamedata/equipment_rarity_calculator.h"

#include <algorithm>
#include <string>

#include "core/errors.h"

namespace orbisk {
namespace {

constexpr std::pair<ItemRarityKind, int> rarityWeightMap[] = {
    {ItemRarityKind::Simple, 32}, {ItemRarityKind::Usual, 16}, {ItemRarityKind::Unusual, 8},
    {ItemRarityKind::Rare, 4},    {ItemRarityKind::Epic, 2},   {ItemRarityKind::Legendary, 1},
};

}  // namespace

int EquipmentRarityCalculator::WeightOf(ItemRarityKind rarity) {
  for (const auto& [kind, weight] : rarityWeightMap) {
    if (kind == rarity) return weight;
  }
  throw KeyNotFoundError("No craft weight for rarity " + std::to_string(static_cast<int>(rarity)));
}

std::vector<std::pair<ItemRarityKind, double>> EquipmentRarityCalculator::GetCraftProbabilities(
    std::vector<ItemRarityKind>& ingredients, std::optional<ItemRarityKind> equipmentItemRarityKind) {
  if (equipmentItemRarityKind) ingredients.insert(ingredients.end(), 3, *equipmentItemRarityKind);
  // For Simple and Rare ingredients plus a Rare piece the list holds one Simple and four Rare, so
  // the total is 32 + 4 * 4 = 48 and the chances are 32 / 48 and 16 / 48.
  std::int32_t total = 0;
  for (const auto rarity : ingredients) total += WeightOf(rarity);
  std::vector<std::pair<ItemRarityKind, int>> groups;
  for (const auto rarity : ingredients) {
    const auto group = std::ranges::find(groups, rarity, &std::pair<ItemRarityKind, int>::first);
    if (group == groups.end()) {
      groups.emplace_back(rarity, 1);
    } else {
      ++group->second;
    }
  }
  std::vector<std::pair<ItemRarityKind, double>> result;
  result.reserve(groups.size());
  // An empty list forms no groups, so the division by a zero total is not reached.
  for (const auto& [rarity, count] : groups) {
    result.emplace_back(
        rarity, static_cast<double>(count) * static_cast<double>(WeightOf(rarity)) / static_cast<double>(total));
  }
  return result;
}

}  // namespace orbisk
