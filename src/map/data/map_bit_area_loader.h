// MapBitAreaLoader: one bit-area file (locked cells or a weather mask), parsed on a thread of its own once. The
// providers below name the files and the size of the empty area that stands in for a missing or damaged one.
#pragma once

#include "gamedata/geometry/map_point.h"
#include "map/data/bit_area.h"
#include "map/data/map_data_file_provider.h"

namespace orbisk {

class MapBitAreaLoader : public MapDataFileProvider<BitArea> {
 public:
  MapBitAreaLoader(std::string className, std::string fileName, MapSize size, const MapDataFolder& folder);
  // Waits for a parse still running: it resolves the grid through the folder's dispatcher, which need not outlive
  // the loader.
  ~MapBitAreaLoader() override;

 private:
  void Parse(const std::vector<std::byte>& bytes, const Task& grid) override;
  Grid Empty() const override { return std::make_shared<BitArea>(_size.Width, _size.Height); }

  MapSize _size;
  std::shared_ptr<PromiseTask<void>> _parse;
};

// Locked cells, one flag per map cell.
class MapLockCellProvider final : public MapBitAreaLoader {
 public:
  MapLockCellProvider(const MapDataFolder& folder, MapSize mapSize);
};

// The weather masks, in cells of their weather grids.
class MapSnowGridProvider final : public MapBitAreaLoader {
 public:
  explicit MapSnowGridProvider(const MapDataFolder& folder);
};
class MapRayGridProvider final : public MapBitAreaLoader {
 public:
  explicit MapRayGridProvider(const MapDataFolder& folder);
};
class MapWindGridProvider final : public MapBitAreaLoader {
 public:
  explicit MapWindGridProvider(const MapDataFolder& folder);
};
class MapTornadoGridProvider final : public MapBitAreaLoader {
 public:
  explicit MapTornadoGridProvider(const MapDataFolder& folder);
};

}  // namespace orbisk
