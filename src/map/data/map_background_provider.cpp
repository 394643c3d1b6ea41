/*
 * Reads the background grid from its resource file on first use and keeps it in function statics,
 * falling back to a uniform default grid if the file is absent or damaged.
 */
#include "map/data/map_background_provider.h"

#include <mutex>

#include "assets/bundles/content_root.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/whole_file.h"
#include "map/data/map_background_cell_serializer.h"

namespace orbisk {

const std::map<std::string, std::string, std::less<>>& MapBackgroundProvider::AssetLake() {
  // The transparent comparator of the map allows lookups by string view or literal without
  // building a string.
  static const std::map<std::string, std::string, std::less<>> table = {
      {"Ground_01", "Assets/Map/Assets/Ground/LakesArea/Lakes_map_01_24bit.tga"},
      {"Ground_02", "Assets/Map/Assets/Ground/LakesArea/Lakes_map_02_24bit.tga"},
      {"Ground_03", "Assets/Map/Assets/Ground/LakesArea/Lakes_map_03_24bit.tga"},
  };
  return table;
}

MapBackgroundGrid MapBackgroundProvider::Defaults() {
  MapBackgroundGrid grid(Width, Height);
  for (std::int32_t x = 0; x < Width; ++x) {
    for (std::int32_t y = 0; y < Height; ++y)
      grid.At(x, y) = MakeRef<MapBackgroundCell>(MapBackgroundCell{"Ground_04", {x, y}});
  }
  return grid;
}

std::shared_ptr<const MapBackgroundGrid> MapBackgroundProvider::GetBackgrounds() const {
  // Concurrent first callers wait until one of them has filled the cache; later calls just return
  // the shared grid.
  static std::once_flag once;
  static std::shared_ptr<const MapBackgroundGrid> cached;
  std::call_once(once, [] {
    const auto bytes = ReadWholeFile<std::vector<std::byte>>(assets::ContentRoot::Resources() /
                                                             (std::string(ResourcePath) + ".bytes"));
    // An unreadable file gives the defaults without a log entry, unlike a damaged one.
    if (!bytes) {
      cached = std::make_shared<const MapBackgroundGrid>(Defaults());
      return;
    }
    // Only a DataError is turned into the defaults. Another exception would leave call_once
    // unfinished, and the next call would try again.
    try {
      cached = std::make_shared<const MapBackgroundGrid>(MapBackgroundCellSerializer::FromBytes(*bytes));
    } catch (const DataError& error) {
      Log::Error(std::string("[MapBackgroundProvider] - The backgrounds are damaged (") + error.what() +
                 "); the default ground stands in");
      cached = std::make_shared<const MapBackgroundGrid>(Defaults());
    }
  });
  return cached;
}

}  // namespace orbisk
