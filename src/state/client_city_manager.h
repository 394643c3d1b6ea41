// ClientCityManager: the 52 building cells of the player's city, filled from the login snapshot and replaced cell by
// cell on each building push. A cancelled first construction empties its cell, a cancelled upgrade restores it to
// Normal and a demolition empties it; that adjustment is made on the stored record before the listeners see it.
// A cell id from the server outside 0 to 51, or a push without cell or id, is logged as a warning and dropped.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/lifetime.h"
#include "core/signal.h"
#include "gamedata/city_manager.h"
#include "protocol/messages.h"

namespace orbisk {

class IGameDataStorage;

class ClientCityManager final : public CityManager {
 public:
  explicit ClientCityManager(const Lifetime& lifetime);

  // Empties every cell, stores the snapshot's cells, then fires once per building, in order, with action Init.
  void SetState(const Ref<CityBuildings>& buildings);
  // The push BuildingChanged.
  void SetCell(const Ref<CityCellId>& cellId, const Ref<CityCell>& cell, BuildAction action);
  // For the caller's lifetime.
  void ListenCityCellChange(const Lifetime& lifetime,
                            std::function<void(const Ref<CityCellId>&, const Ref<CityCell>&)> handler);

  // The first cell, by id, whose timer is this one.
  Ref<CityCell> GetCellWithTimer(const Ref<TimerId>& timer) const;
  // The id of the cell that is this very record.
  std::optional<int> GetCellId(const Ref<CityCell>& cell) const;
  // The first cell, by id, with a standing building of the type.
  std::optional<int> GetCellId(BuildingType type) const;
  // The first cell, by id, that accepts the building.
  std::optional<int> GetCellforBuilding(const IGameDataStorage& data, BuildingType type) const;
  std::vector<int> GetAllCellsforBuilding(const IGameDataStorage& data, BuildingType type) const;
  // The first of `availablePlaces`, in their order, that accepts the building; ids outside the city are passed over.
  std::optional<int> GetCellforBuildingTutorial(const IGameDataStorage& data, BuildingType type,
                                                std::span<const int> availablePlaces) const;
  // Normal cells of the type at that level or above; upgrades and demolitions do not count.
  int GetBuildinsCountWithLevel(const BuildingWithLevel& building) const;
  std::vector<Ref<CityCell>> GetEmptyCityCells() const;

 private:
  static bool IsCell(int id) noexcept { return id >= 0 && id < CellCount; }
  void Changed(int id, const Ref<CityCellId>& cellId, BuildAction action);

  Signal<Ref<CityCellId>, Ref<CityCell>> _cellChanged;
};

}  // namespace orbisk
