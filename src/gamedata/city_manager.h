// CityManager: the shared model of the player's 52 building cells, 0 to 25 inside the citadel walls and 26 to 51
// outside. The client's city manager derives from it, fills the cells from the login snapshot and replaces single
// cells on each building push.
//
// A cell "stands" when it has a building and is Normal or Upgrading; cells being deconstructed, empty or not
// available do not count for levels and lists.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ref.h"
#include "gamedata/i_city_manager.h"
#include "protocol/messages.h"

namespace orbisk {

class IGameDataStorage;

class CityManager : public ICityManager {
 public:
  static constexpr int CellCount = 52;
  static constexpr int LastInsideCell = 25;

  CityManager();

  const std::array<Ref<CityCell>, CellCount>& Cells() const noexcept { return _cells; }

  bool BuildingOfLevelConstructed(const BuildingWithLevel& building) const;
  // Any cell of the type with a level above 0, whatever its state.
  bool BuildingContstructed(BuildingType type) const;
  virtual std::vector<Ref<BuildingWithLevel>> GetAllStateBuildingsByType(BuildingType type) const;
  virtual std::vector<Ref<BuildingWithLevel>> GetConstructedBuildingsByType(BuildingType type) const;
  // The standing building of the type with the highest level, the first in cell order on a tie.
  Ref<BuildingWithLevel> GetMaxLevelBuildingByType(BuildingType type) const;
  std::int32_t GetEffectiveLevelOfBuilding(BuildingType type) const override;
  std::vector<Ref<CityCell>> GetAllBuildings() const;
  std::vector<Ref<BuildingWithCell>> GetAllBuildingWithCells() const;
  // The cell number is an index: IndexOutOfRangeError outside 0 to 51.
  bool CheckCellAvailable(std::int32_t cellId) const;
  const Ref<CityCell>& GetCell(std::int32_t cellId) const;
  bool CheckQueueIsEmpty() const override;
  Ref<CityCellId> GetCellIdOfMaxLevelBuilding(BuildingType type) const;
  // Empty when the building may be placed on the cell, else the reason.
  ErrorMessageId CanBuildThere(const IGameDataStorage& storage, std::int32_t cellId, BuildingType type) const;

 protected:
  std::array<Ref<CityCell>, CellCount>& MutableCells() noexcept { return _cells; }

 private:
  static bool Stands(const CityCell& cell) noexcept;
  std::optional<int> MaxLevelCell(BuildingType type) const;

  std::array<Ref<CityCell>, CellCount> _cells;
};

}  // namespace orbisk
