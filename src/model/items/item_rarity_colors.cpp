/*
 * Finds a rarity's colour by using its number as a position in a table, with 0 handled apart.
 */
#include "model/items/item_rarity_colors.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/errors.h"

namespace orbisk::ItemRarityColors {

engine::Color Get(ItemRarityKind rarity) {
  // The order must follow the enum's numbers from 1 up, since value 4 reads index 3, Rare.
  static constexpr std::array kRarities{Simple, Usual, Unusual, Rare, Epic, Legendary};
  const auto value = static_cast<std::int32_t>(rarity);
  if (value == 0) return engine::Color::Clear();
  // Keeps the index below within the table, for negative numbers too.
  if (value < 1 || value > static_cast<std::int32_t>(kRarities.size())) {
    throw ArgumentOutOfRangeError("rarity", std::to_string(value),
                                  "Argument rarity has incorrect value: " + std::to_string(value));
  }
  return kRarities[static_cast<std::size_t>(value - 1)];
}

}  // namespace orbisk::ItemRarityColors
