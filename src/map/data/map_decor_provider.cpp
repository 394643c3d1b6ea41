/*
 * Parses the loaded decor bytes and resolves the waiting task with the grid, or through Damaged
 * with an empty one.
 */
#include "map/data/map_decor_provider.h"

#include "map/data/map_data_files.h"
#include "map/data/map_decor_cell_serializer.h"

namespace orbisk {

MapDecorProvider::MapDecorProvider(const MapDataFolder& folder, MapSize mapSize)
    : MapDataFileProvider("MapDecorProvider", MapDecorCellsHelper::FileName, folder), _mapSize(mapSize) {}

void MapDecorProvider::Parse(const std::vector<std::byte>& bytes, const Task& grid) {
  Grid parsed;
  try {
    parsed = std::make_shared<DecorGrid>(MapDecorCellSerializer::FromBytes(bytes));
  } catch (...) {
    Damaged(grid, std::current_exception());
    return;
  }
  // Kept outside the try, so that an exception while resolving is not logged as a damaged file.
  grid->Resolve(std::move(parsed));
}

}  // namespace orbisk
