/*
 * Fills and queries the city's cells, which live in an array inherited from CityManager and are
 * indexed by cell id. The snapshot and the single push both store the server's record first and
 * then pass through Changed, which adjusts that record for the action and fires the signal. The
 * queries scan the array in id order and dereference its entries without a null check. They rely
 * on SetState giving each cell a record and on both writers refusing null ones.
 */
#include "state/client_city_manager.h"

#include "core/log.h"

namespace orbisk {
namespace {

// Makes a separate record on each call, because Changed writes into stored records and GetCellId
// tells cells apart by identity.
Ref<CityCell> EmptyCell() {
  auto cell = MakeRef<CityCell>();
  cell->State = BuildingCellState::EmptyCell;
  return cell;
}

}  // namespace

ClientCityManager::ClientCityManager(const Lifetime& lifetime) : _cellChanged(lifetime) {}

void ClientCityManager::SetState(const Ref<CityBuildings>& buildings) {
  // The reset precedes the null check, so a null snapshot leaves an empty city and fires nothing.
  for (auto& cell : MutableCells()) cell = EmptyCell();
  if (!buildings) return;
  // Events wait until the whole snapshot is stored, so a listener that reads other cells sees
  // their new records. Entries for cells 3, 60 and 7 store 3 and 7, then fire in that order.
  std::vector<std::pair<int, Ref<CityCellId>>> stored;
  for (const auto& building : buildings->Buildings) {
    if (!building || !building->CellId || !building->Cell || !IsCell(building->CellId->Id)) continue;
    MutableCells()[building->CellId->Id] = building->Cell;
    stored.emplace_back(building->CellId->Id, building->CellId);
  }
  for (const auto& [id, cellId] : stored) Changed(id, cellId, BuildAction::Init);
}

void ClientCityManager::SetCell(const Ref<CityCellId>& cellId, const Ref<CityCell>& cell, BuildAction action) {
  if (!cellId || !cell || !IsCell(cellId->Id)) {
    Log::Format(LogType::Warning, "A building push for no cell of the city was dropped: cell {0}",
                {cellId ? std::to_string(cellId->Id) : std::string("none")});
    return;
  }
  // Must come before Changed, which reads the record back by id.
  MutableCells()[cellId->Id] = cell;
  Changed(cellId->Id, cellId, action);
}

void ClientCityManager::Changed(int id, const Ref<CityCellId>& cellId, BuildAction action) {
  const auto& cell = Cells()[id];
  if (action == BuildAction::Cancelled) {
    // Level 0 marks a first construction: cancelled there, the cell becomes EmptyCell, while a
    // cancelled upgrade at level 4 gives Normal. The building itself stays in the record, so
    // readers must test State before Building.
    cell->State =
        cell->Building && cell->Building->Level != 0 ? BuildingCellState::Normal : BuildingCellState::EmptyCell;
  } else if (action == BuildAction::Destroyed) {
    cell->State = BuildingCellState::EmptyCell;
    cell->Building = {};
  }
  _cellChanged.Fire(cellId, cell);
}

void ClientCityManager::ListenCityCellChange(
    const Lifetime& lifetime, std::function<void(const Ref<CityCellId>&, const Ref<CityCell>&)> handler) {
  _cellChanged.Subscribe(lifetime, std::move(handler));
}

Ref<CityCell> ClientCityManager::GetCellWithTimer(const Ref<TimerId>& timer) const {
  if (!timer) return {};
  for (const auto& cell : Cells()) {
    if (cell->TimerId && cell->TimerId == timer) return cell;
  }
  return {};
}

std::optional<int> ClientCityManager::GetCellId(const Ref<CityCell>& cell) const {
  for (int id = 0; id < CellCount; ++id) {
    // A record obtained before a push is no longer found once SetCell has replaced it.
    if (Same(Cells()[id], cell)) return id;
  }
  return std::nullopt;
}

std::optional<int> ClientCityManager::GetCellId(BuildingType type) const {
  for (int id = 0; id < CellCount; ++id) {
    const auto& cell = *Cells()[id];
    const bool stands = cell.State == BuildingCellState::Normal || cell.State == BuildingCellState::Upgrading;
    if (stands && cell.Building && cell.Building->BuildingType == type) return id;
  }
  return std::nullopt;
}

std::optional<int> ClientCityManager::GetCellforBuilding(const IGameDataStorage& data, BuildingType type) const {
  for (int id = 0; id < CellCount; ++id) {
    if (CanBuildThere(data, id, type) == ErrorMessageId::Empty) return id;
  }
  return std::nullopt;
}

std::vector<int> ClientCityManager::GetAllCellsforBuilding(const IGameDataStorage& data, BuildingType type) const {
  std::vector<int> ids;
  for (int id = 0; id < CellCount; ++id) {
    if (CanBuildThere(data, id, type) == ErrorMessageId::Empty) ids.push_back(id);
  }
  return ids;
}

std::optional<int> ClientCityManager::GetCellforBuildingTutorial(const IGameDataStorage& data, BuildingType type,
                                                                 std::span<const int> availablePlaces) const {
  for (int id : availablePlaces) {
    if (IsCell(id) && CanBuildThere(data, id, type) == ErrorMessageId::Empty) return id;
  }
  return std::nullopt;
}

int ClientCityManager::GetBuildinsCountWithLevel(const BuildingWithLevel& building) const {
  int count = 0;
  for (const auto& cell : Cells()) {
    // With Normal buildings of the type at levels 4, 5 and 7, asking for level 5 gives 2.
    if (cell->State == BuildingCellState::Normal && cell->Building &&
        cell->Building->BuildingType == building.BuildingType && cell->Building->Level >= building.Level) {
      ++count;
    }
  }
  return count;
}

std::vector<Ref<CityCell>> ClientCityManager::GetEmptyCityCells() const {
  std::vector<Ref<CityCell>> cells;
  for (const auto& cell : Cells()) {
    if (cell->State == BuildingCellState::EmptyCell) cells.push_back(cell);
  }
  return cells;
}

}  // namespace orbisk
