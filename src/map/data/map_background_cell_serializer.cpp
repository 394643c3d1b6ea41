/*
 * Converts the background grid to bytes and back; both directions must walk the tiles in the same
 * order, as the file holds no coordinates.
 */
#include "map/data/map_background_cell_serializer.h"

#include <string>

#include "core/errors.h"
#include "map/data/map_data_bytes.h"

namespace orbisk {

namespace {
// Each id takes at least its two length bytes.
constexpr std::size_t MinCellSize = 2;
}  // namespace

std::vector<std::byte> MapBackgroundCellSerializer::ToBytes(const MapBackgroundGrid& grid) {
  MapDataWriter writer;
  writer.WriteInt16(static_cast<std::int16_t>(grid.Width()));
  writer.WriteInt16(static_cast<std::int16_t>(grid.Height()));
  for (std::int32_t x = 0; x < grid.Width(); ++x) {
    for (std::int32_t y = 0; y < grid.Height(); ++y) {
      const auto& cell = grid.At(x, y);
      // An empty slot is written as an empty id and comes back as a cell with that empty id, not
      // as a null one.
      writer.WriteString(cell ? std::string_view(cell->Id) : std::string_view{});
    }
  }
  return std::move(writer).Take();
}

MapBackgroundGrid MapBackgroundCellSerializer::FromBytes(std::span<const std::byte> bytes) {
  MapDataReader reader(bytes);
  const std::int16_t width = reader.ReadInt16();
  const std::int16_t height = reader.ReadInt16();
  // Checked before the grid is allocated, so a damaged header cannot ask for more tiles than the
  // bytes could hold: 7 × 22 is 154 tiles and needs at least 308 bytes. Negative sizes are tested
  // first because the cast would turn them into huge ones.
  if (width < 0 || height < 0 ||
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > reader.Remaining() / MinCellSize) {
    throw DataError("A backgrounds file of " + std::to_string(width) + " × " + std::to_string(height) + " tiles in " +
                    std::to_string(bytes.size()) + " bytes");
  }
  MapBackgroundGrid grid(width, height);
  for (std::int32_t x = 0; x < width; ++x) {
    for (std::int32_t y = 0; y < height; ++y) {
      grid.At(x, y) = MakeRef<MapBackgroundCell>(MapBackgroundCell{reader.ReadString(), {x, y}});
    }
  }
  return grid;
}

}  // namespace orbisk
