/*
 * Holds one flag per map cell and tells listeners when the grid arrives and when a flag changes.
 * Initialize asks the provider for the grid; TakeGrid accepts it or puts an unlocked one in its
 * place, then fires the loaded signal. Until then there is no grid: GetArea adds nothing, and
 * SetLock must not be called.
 */
#include "map/controllers/map_grid_lock_cells_controller.h"

#include "core/log.h"
#include "map/data/map_bit_area_loader.h"
#include "map/view/map_view_services.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"

namespace orbisk {

// The signals must exist before Initialize, which can reach TakeGrid, and so fire _onLoaded,
// directly.
void MapGridLockCellsController::Preinitialize() {
  const auto& lifetime = LifeTime();
  _onLoaded.emplace(lifetime);
  _onChange.emplace(lifetime);
  _onAdd.emplace(lifetime);
  _onRemove.emplace(lifetime);
}

void MapGridLockCellsController::Initialize() {
  if (auto* provider = GameContextProvider().LockCellProvider()) {
    provider->GetGridAsync(LifeTime(), [this](const std::shared_ptr<BitArea>& grid) { TakeGrid(grid); });
  } else {
    // Without a provider the null grid takes the same path as a failed load, so waiting listeners
    // are still called.
    TakeGrid(nullptr);
  }
}

void MapGridLockCellsController::TakeGrid(std::shared_ptr<BitArea> grid) {
  const auto size = Context().GameProvider().MapSize();
  if (grid && (grid->Width() != size.Width || grid->Height() != size.Height ||
               grid->BitCount() < static_cast<std::int64_t>(size.Width) * size.Height)) {
    Log::Error("[MapGridLockCellsController] - The locked cells are a grid of " + std::to_string(grid->Width()) +
               " × " + std::to_string(grid->Height()) + ", not the map's " + size.ToString() + "; no cell is locked");
    grid.reset();
  }
  // Set before the signal fires, so that handlers find Loaded true and can read cells.
  _lockCells = grid ? std::move(grid) : std::make_shared<BitArea>(size.Width, size.Height);
  Made(_onLoaded).Fire();
}

void MapGridLockCellsController::SetLock(MapPoint cell, bool value) {
  // Setting the value a cell already has fires nothing.
  if (_lockCells->Get(cell.x, cell.y) == value) return;
  _lockCells->Set(cell.x, cell.y, value);
  (value ? Made(_onAdd) : Made(_onRemove)).Fire(cell);
  // Fires after the add or remove signal; the grid holds the new value by then in both.
  Made(_onChange).Fire(cell);
}

std::vector<MapPoint>& MapGridLockCellsController::GetArea(const MapViewport& area,
                                                           std::vector<MapPoint>& result) const {
  if (!_lockCells) return result;
  for (auto x = area.X; x < area.Right(); ++x) {
    for (auto y = area.Y; y < area.Bottom(); ++y) {
      // The rectangle may reach past the map, so the range is tested before Get: with X = -2 and
      // Right() = 3, columns 0 to 2 are looked up.
      if (x >= 0 && y >= 0 && x < _lockCells->Width() && y < _lockCells->Height() && _lockCells->Get(x, y)) {
        result.emplace_back(x, y);
      }
    }
  }
  return result;
}

void MapGridLockCellsController::SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> handler) {
  // A handler that comes after the load runs now and is not kept, so a later TakeGrid does not
  // call it.
  if (Loaded()) {
    handler();
    return;
  }
  Made(_onLoaded).Subscribe(lifetime, std::move(handler));
}
void MapGridLockCellsController::SubscribeOnChange(const Lifetime& lifetime,
                                                   std::function<void(const MapPoint&)> handler) {
  Made(_onChange).Subscribe(lifetime, std::move(handler));
}
void MapGridLockCellsController::SubscribeOnAdd(const Lifetime& lifetime,
                                                std::function<void(const MapPoint&)> handler) {
  Made(_onAdd).Subscribe(lifetime, std::move(handler));
}
void MapGridLockCellsController::SubscribeOnRemove(const Lifetime& lifetime,
                                                   std::function<void(const MapPoint&)> handler) {
  Made(_onRemove).Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
