/*
 * Answers questions about the city by scanning a fixed array of cells whose index is the cell
 * number. Most queries pass through Stands, which decides whether a cell's building counts, and
 * then filter by type or level. CanBuildThere combines these queries with the slot kind from the
 * game data and the reserved cells. Nothing is cached, so a replaced cell shows in the next call.
 */
#include "gamedata/city_manager.h"

#include <string>

#include "core/errors.h"
#include "gamedata/city_descriptor.h"
#include "gamedata/i_game_data_storage.h"

namespace orbisk {

// Every slot gets a cell of its own, because the queries dereference the cells without a null
// test. Code that replaces a cell must put a non-null one in its place.
CityManager::CityManager() {
  for (auto& cell : _cells) cell = MakeRef<CityCell>();
}

// A true result also means that Building is set, so callers may read its type and level without a
// further test.
bool CityManager::Stands(const CityCell& cell) noexcept {
  return cell.Building && (cell.State == BuildingCellState::Normal || cell.State == BuildingCellState::Upgrading);
}

bool CityManager::BuildingOfLevelConstructed(const BuildingWithLevel& building) const {
  for (const auto& cell : _cells) {
    if (Stands(*cell) && cell->Building->BuildingType == building.BuildingType &&
        cell->Building->Level >= building.Level) {
      return true;
    }
  }
  return false;
}

// Does not use Stands: a level 3 building being deconstructed counts here, while
// BuildingOfLevelConstructed no longer finds it.
bool CityManager::BuildingContstructed(BuildingType type) const {
  for (const auto& cell : _cells) {
    if (cell->Building && cell->Building->BuildingType == type && cell->Building->Level > 0) return true;
  }
  return false;
}

std::vector<Ref<BuildingWithLevel>> CityManager::GetAllStateBuildingsByType(BuildingType type) const {
  std::vector<Ref<BuildingWithLevel>> buildings;
  for (const auto& cell : _cells) {
    if (Stands(*cell) && cell->Building->BuildingType == type) buildings.push_back(cell->Building);
  }
  return buildings;
}

std::vector<Ref<BuildingWithLevel>> CityManager::GetConstructedBuildingsByType(BuildingType type) const {
  std::vector<Ref<BuildingWithLevel>> buildings;
  // Level 0 buildings stand too and are in the source list; they are dropped here.
  for (const auto& building : GetAllStateBuildingsByType(type)) {
    if (building->Level != 0) buildings.push_back(building);
  }
  return buildings;
}

std::optional<int> CityManager::MaxLevelCell(BuildingType type) const {
  std::optional<int> best;
  for (int id = 0; id < CellCount; ++id) {
    const auto& cell = *_cells[id];
    if (!Stands(cell) || cell.Building->BuildingType != type) continue;
    // The strict comparison keeps the first cell on a tie: levels 4, 7 and 7 in cells 3, 5 and 9
    // give cell 5.
    if (!best || cell.Building->Level > _cells[*best]->Building->Level) best = id;
  }
  return best;
}

Ref<BuildingWithLevel> CityManager::GetMaxLevelBuildingByType(BuildingType type) const {
  const auto cell = MaxLevelCell(type);
  return cell ? _cells[*cell]->Building : Ref<BuildingWithLevel>{};
}

// Gives 0 when no building of the type stands. It goes through the virtual list, so an override of
// that list changes this level too.
std::int32_t CityManager::GetEffectiveLevelOfBuilding(BuildingType type) const {
  std::int32_t level = 0;
  for (const auto& building : GetAllStateBuildingsByType(type)) level = std::max(level, building->Level);
  return level;
}

std::vector<Ref<CityCell>> CityManager::GetAllBuildings() const {
  std::vector<Ref<CityCell>> cells;
  for (const auto& cell : _cells) {
    if (Stands(*cell)) cells.push_back(cell);
  }
  return cells;
}

std::vector<Ref<BuildingWithCell>> CityManager::GetAllBuildingWithCells() const {
  std::vector<Ref<BuildingWithCell>> result;
  for (int id = 0; id < CellCount; ++id) {
    const auto state = _cells[id]->State;
    if (state != BuildingCellState::Normal && state != BuildingCellState::Upgrading) continue;
    auto entry = MakeRef<BuildingWithCell>();
    entry->Cell = _cells[id];
    entry->CellId = MakeRef<CityCellId>();
    // The loop index is the cell number, the same one that GetCell takes.
    entry->CellId->Id = id;
    result.push_back(entry);
  }
  return result;
}

const Ref<CityCell>& CityManager::GetCell(std::int32_t cellId) const {
  if (cellId < 0 || cellId >= CellCount) throw IndexOutOfRangeError("No city cell " + std::to_string(cellId));
  return _cells[cellId];
}

// Looks at the building and not at the state, so a cell stays taken while its building is being
// deconstructed. Throws for a number out of range, through GetCell.
bool CityManager::CheckCellAvailable(std::int32_t cellId) const {
  const auto& building = GetCell(cellId)->Building;
  return !building || building->BuildingType == BuildingType::EmptyBuilding;
}

bool CityManager::CheckQueueIsEmpty() const {
  for (const auto& cell : _cells) {
    if (cell->State == BuildingCellState::Upgrading || cell->State == BuildingCellState::Deconstructing) return false;
  }
  return true;
}

Ref<CityCellId> CityManager::GetCellIdOfMaxLevelBuilding(BuildingType type) const {
  const auto cell = MaxLevelCell(type);
  if (!cell) return {};
  auto id = MakeRef<CityCellId>();
  id->Id = *cell;
  return id;
}

ErrorMessageId CityManager::CanBuildThere(const IGameDataStorage& storage, std::int32_t cellId,
                                          BuildingType type) const {
  // Must come first, because CheckCellAvailable below throws for such a number instead of
  // returning a reason.
  if (cellId < 0 || cellId >= CellCount) return ErrorMessageId::InvalidCellId;
  if (type == BuildingType::EmptyBuilding) return ErrorMessageId::InvalidRequest;
  switch (storage.GetSlotKind(type)) {
    case BuildingSlotKind::UniqueSlot:
      // This only asks that the cell is reserved for some type; the preset test at the end checks
      // that it is the right one. A unique Forge on cell 9 passes here and is refused there, as
      // cell 9 belongs to Garrison.
      if (!GetAllStateBuildingsByType(type).empty() || !CityDescriptor::PresetOf(cellId)) {
        return ErrorMessageId::CannotBuildHere;
      }
      break;
    case BuildingSlotKind::OusideCitadel:
      if (cellId <= LastInsideCell) return ErrorMessageId::InvalidCellId;
      break;
    case BuildingSlotKind::InsideCitadel:
      if (cellId > LastInsideCell) return ErrorMessageId::InvalidCellId;
      break;
  }
  if (!CheckCellAvailable(cellId)) return ErrorMessageId::CannotBuildHere;
  const auto preset = CityDescriptor::PresetOf(cellId);
  // Also keeps types that are not unique off the reserved cells.
  if (preset && *preset != type) return ErrorMessageId::CannotBuildHere;
  return ErrorMessageId::Empty;
}

}  // namespace orbisk
