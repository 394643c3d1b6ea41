/*
 * Parses a bit-area file in a background task and hands the result to the grid promise that the
 * base class passes in. The concrete providers differ only in their name, file and fallback size.
 */
#include "map/data/map_bit_area_loader.h"

#include "map/data/map_bit_area_serializer.h"
#include "map/data/map_data_files.h"

namespace orbisk {

MapBitAreaLoader::MapBitAreaLoader(std::string className, std::string fileName, MapSize size,
                                   const MapDataFolder& folder)
    : MapDataFileProvider(std::move(className), std::move(fileName), folder), _size(size) {}

MapBitAreaLoader::~MapBitAreaLoader() {
  // There is nothing to wait for if Parse was never called.
  if (_parse) _parse->Wait();
}

void MapBitAreaLoader::Parse(const std::vector<std::byte>& bytes, const Task& grid) {
  // The bytes are captured by copy, so the task does not depend on the caller's buffer.
  _parse = PromiseTask<void>::Run(
      [bytes, grid](IPromiseTask<void>& task) {
        grid->Resolve(std::make_shared<BitArea>(MapBitAreaSerializer::FromBytes(bytes)));
        task.Resolve();
      },
      Folder().Dispatcher);
  // No success handler is needed, as the task resolves the grid itself. A failure goes to Damaged
  // with the same grid.
  _parse->Then(Own(), {}, [this, grid](const std::exception_ptr& error) { Damaged(grid, error); });
}

// The lock area's size comes from the caller, as it follows the map; the weather providers below
// take theirs from their helpers.
MapLockCellProvider::MapLockCellProvider(const MapDataFolder& folder, MapSize mapSize)
    : MapBitAreaLoader("MapLockCellProvider", MapLockCellsHelper::FileName, mapSize, folder) {}
MapSnowGridProvider::MapSnowGridProvider(const MapDataFolder& folder)
    : MapBitAreaLoader("MapSnowGridProvider", MapSnowGridHelper::FileName, MapSnowGridHelper::Size, folder) {}
MapRayGridProvider::MapRayGridProvider(const MapDataFolder& folder)
    : MapBitAreaLoader("MapRayGridProvider", MapRayGridHelper::FileName, MapRayGridHelper::Size, folder) {}
MapWindGridProvider::MapWindGridProvider(const MapDataFolder& folder)
    : MapBitAreaLoader("MapWindGridProvider", MapWindGridHelper::FileName, MapWindGridHelper::Size, folder) {}
MapTornadoGridProvider::MapTornadoGridProvider(const MapDataFolder& folder)
    : MapBitAreaLoader("MapTornadoGridProvider", MapTornadoGridHelper::FileName, MapTornadoGridHelper::Size, folder) {}

}  // namespace orbisk
