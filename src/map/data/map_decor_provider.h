// MapDecorProvider: the decor grid of the whole map from "map_decor.bytes", parsed on the main thread once.
#pragma once

#include "gamedata/geometry/map_point.h"
#include "map/data/decor_cell.h"
#include "map/data/map_data_file_provider.h"

namespace orbisk {

class MapDecorProvider final : public MapDataFileProvider<DecorGrid> {
 public:
  // `mapSize` is the size of the empty grid that stands in for a missing or damaged file.
  MapDecorProvider(const MapDataFolder& folder, MapSize mapSize);

 private:
  void Parse(const std::vector<std::byte>& bytes, const Task& grid) override;
  Grid Empty() const override { return std::make_shared<DecorGrid>(_mapSize.Width, _mapSize.Height); }

  MapSize _mapSize;
};

}  // namespace orbisk
