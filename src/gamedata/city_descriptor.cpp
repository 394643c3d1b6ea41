/*
 * Answers lookups in two constant tables by linear search; the spans handed out point at static
 * arrays and stay valid for the whole run.
 */
#include "gamedata/city_descriptor.h"

#include <algorithm>

namespace orbisk {
namespace {

// Each cell appears once, since PresetOf stops at the first match. All of these cells lie in the
// range 0 to 25, inside the citadel.
constexpr std::pair<int, BuildingType> kCellsPresets[] = {
    {8, BuildingType::Market},     {9, BuildingType::Garrison}, {10, BuildingType::ShrineOfWar},
    {11, BuildingType::Menagerie}, {12, BuildingType::Forge},   {17, BuildingType::Workshop},
};

constexpr BuildingType kIndestructible[] = {
    BuildingType::Forge,      BuildingType::HeroHouse, BuildingType::Workshop,    BuildingType::Market,
    BuildingType::StoreHouse, BuildingType::Menagerie, BuildingType::ShrineOfWar, BuildingType::Walls,
    BuildingType::WatchTower, BuildingType::Staff,     BuildingType::Garrison,    BuildingType::Citadel,
    BuildingType::Academy,
};

}  // namespace

std::span<const std::pair<int, BuildingType>> CityDescriptor::CellsPresets() noexcept { return kCellsPresets; }

// Cell 12 gives Forge and cell 13 gives none. A number that is no city cell also gives none, so
// the range has to be checked by the caller.
std::optional<BuildingType> CityDescriptor::PresetOf(int cellId) noexcept {
  for (const auto& [cell, type] : kCellsPresets) {
    if (cell == cellId) return type;
  }
  return std::nullopt;
}

std::span<const BuildingType> CityDescriptor::IndestructibleBuilding() noexcept { return kIndestructible; }

bool CityDescriptor::IsIndestructible(BuildingType type) noexcept {
  return std::ranges::find(kIndestructible, type) != std::end(kIndestructible);
}

}  // namespace orbisk
