// Expands any reply to an area request for any area. Either the reply is refused with DataError, or every cell it
// gives is a non-empty object inside the area, no two on one cell.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

#include "core/errors.h"
#include "protocol/map/kingdom_geometry.h"
#include "protocol/map/kingdom_object_decompressor.h"
#include "protocol/our_serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orbisk;
  if (size < 8) return 0;
  // Corners anywhere in int16, sizes from -1 to 128: areas beyond the map and empty ones included.
  std::int16_t corner[2];
  std::memcpy(corner, data, sizeof corner);
  KingdomArea area;
  area.X = corner[0];
  area.Y = corner[1];
  area.Width = data[4] % 130 - 1;
  area.Height = data[5] % 130 - 1;

  try {
    const auto reply = OurSerializer::Deserialize<CompressedKingdomObjectsResponse>(ByteView(data + 8, size - 8));
    const auto cells = KingdomObjectDecompressor(reply).DecompressArea(area);
    std::set<std::pair<std::int32_t, std::int32_t>> seen;
    for (const auto& cell : cells) {
      if (!cell.Object || cell.Object->ObjectType == 0) __builtin_trap();
      if (!KingdomGeometry::Contains(area, cell.Location)) __builtin_trap();
      if (!seen.emplace(cell.Location.X, cell.Location.Y).second) __builtin_trap();
    }
  } catch (const DataError&) {
  }
  return 0;
}
