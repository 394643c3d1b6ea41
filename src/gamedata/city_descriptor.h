// CityDescriptor: the city's fixed tables that the game data do not carry: the cells reserved for one building
// type, and the building types that can never be demolished.
#pragma once

#include <optional>
#include <span>
#include <utility>

#include "protocol/messages.h"

namespace orbisk::CityDescriptor {

// Reserved cell id and its building type, in table order.
std::span<const std::pair<int, BuildingType>> CellsPresets() noexcept;
// The type reserved for a cell, or none when the cell is not reserved.
std::optional<BuildingType> PresetOf(int cellId) noexcept;
std::span<const BuildingType> IndestructibleBuilding() noexcept;
bool IsIndestructible(BuildingType type) noexcept;

}  // namespace orbisk::CityDescriptor
