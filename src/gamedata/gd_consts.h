// GDConsts: the few tables and numbers of the rules that are fixed in the code rather than sent with the game data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamedata/item_kind.h"
#include "protocol/messages.h"

namespace orbisk::GDConsts {

inline constexpr std::uint64_t FoodWeight = 1;
inline constexpr std::uint64_t GoldWeight = 100;
inline constexpr double GatheringSpeedToSecondsModifier = 100.0;

// Items that a price in gold still asks for beside the gold.
const std::vector<std::string>& ItemsToAddInPriceWithGold();
// Items that a demolished building gives back.
const std::vector<std::string>& ItemsToAddOnDestroyBuildings();
// Item kinds whose cards the player can use straight from an item card, in table order.
std::span<const ItemKind> AppliableCards() noexcept;
bool IsAppliableCard(ItemKind kind) noexcept;
// Unit type name (exact case) to the boost kind that cuts its resource cost.
std::span<const std::pair<std::string_view, BoostKind>> UnitToCostReduceMap() noexcept;
std::optional<BoostKind> CostReduceBoostOf(std::string_view unitName) noexcept;

}  // namespace orbisk::GDConsts
