// MapBackgroundProvider: the ground tile of each tile of the 7 × 22 background grid, from the built-in resource
// "Data/backgrounds". Loaded once for the whole process and shared by every provider; without the resource every
// tile is "Ground_04".
#pragma once

#include <map>
#include <memory>
#include <string>

#include "map/data/map_background_cell.h"

namespace orbisk {

class MapBackgroundProvider {
 public:
  static constexpr const char* Path = "Map/Resources/Data/backgrounds.bytes";
  static constexpr const char* ResourcePath = "Data/backgrounds";
  static constexpr std::int32_t Width = 7;
  static constexpr std::int32_t Height = 22;
  // The lake masks of the lake tiles, for the editor's background tool.
  static const std::map<std::string, std::string, std::less<>>& AssetLake();

  std::shared_ptr<const MapBackgroundGrid> GetBackgrounds() const;
  static MapBackgroundGrid Defaults();
};

}  // namespace orbisk
