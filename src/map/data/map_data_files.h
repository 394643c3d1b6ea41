// The map's data files by name, and their writers for the tools that make them. Each writer replaces the whole
// file; file-system errors reach the caller as IoError.
#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "gamedata/geometry/map_point.h"
#include "map/data/bit_area.h"
#include "map/data/decor_cell.h"

namespace orbisk {

class MapDecorCellsHelper {
 public:
  static constexpr const char* FileName = "map_decor.bytes";
  // The version 2 form, in `folder`.
  static void SaveToStreamingAssets(const std::filesystem::path& folder, std::span<const Ref<DecorCell>> cells,
                                    std::int16_t width, std::int16_t height);
};

// A bit-area file of one name; `Size` is the size its grid has (and that an empty stand-in takes).
template <const char* Name, std::int32_t W, std::int32_t H>
class MapBitAreaHelper {
 public:
  static constexpr const char* FileName = Name;
  static constexpr MapSize Size{W, H};
  static void SaveToStreamingAssets(const std::filesystem::path& folder, const BitArea& area);
  // Read at once on the calling thread; none when there is no such file.
  static std::optional<BitArea> ReadFromStreamingAssets(const std::filesystem::path& folder);
};

namespace map_data_names {
inline constexpr char LockCells[] = "map_lock_cells.bytes";
inline constexpr char SnowGrid[] = "map_snow_grid.bytes";
inline constexpr char RayGrid[] = "map_ray_grid.bytes";
inline constexpr char WindGrid[] = "map_wind_grid.bytes";
inline constexpr char TornadoGrid[] = "map_tornado_grid.bytes";
}  // namespace map_data_names

// The lock cells cover the map of 512 × 1024 cells; the weather masks cover their grids over the ground.
using MapLockCellsHelper = MapBitAreaHelper<map_data_names::LockCells, 512, 1024>;
using MapSnowGridHelper = MapBitAreaHelper<map_data_names::SnowGrid, 70, 220>;
using MapRayGridHelper = MapBitAreaHelper<map_data_names::RayGrid, 7, 22>;
using MapWindGridHelper = MapBitAreaHelper<map_data_names::WindGrid, 35, 73>;
using MapTornadoGridHelper = MapBitAreaHelper<map_data_names::TornadoGrid, 70, 220>;

// Writes `bytes` as the whole file at `path`, making its folder when missing. The old file stays whole until the
// new one is on the disk (written aside, synced, renamed over it).
void WriteMapDataFile(const std::filesystem::path& path, std::span<const std::byte> bytes);

}  // namespace orbisk
