// The weather masks of one map view: snow, sun rays, wind and tornadoes, each read from its file on the first
// request and kept for every later showing.
#pragma once

#include "map/data/map_bit_area_loader.h"
#include "map/data/map_data_folder.h"

namespace orbisk {

struct MapWeatherGrids {
  explicit MapWeatherGrids(const MapDataFolder& folder) : snow(folder), rays(folder), wind(folder), tornado(folder) {}

  MapSnowGridProvider snow;
  MapRayGridProvider rays;
  MapWindGridProvider wind;
  MapTornadoGridProvider tornado;
};

}  // namespace orbisk
