// The map's data files: decorations (every layout), ground tiles and bit areas (locked cells, weather masks).
#include "core/errors.h"
#include "fuzzing/fuzz_targets.h"
#include "map/data/map_background_cell_serializer.h"
#include "map/data/map_bit_area_serializer.h"
#include "map/data/map_decor_cell_serializer.h"

namespace orbisk::fuzzing {
namespace {

std::span<const std::byte> AsBytes(Input bytes) { return std::as_bytes(bytes); }

Sample FromBytes(const std::vector<std::byte>& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return Sample(data, data + bytes.size());
}

// A grid that reads holds cells on their own places, and covered cells whose roots lie on the grid.
void CheckDecor(const DecorGrid& grid) {
  for (std::int32_t x = 0; x < grid.Width(); ++x) {
    for (std::int32_t y = 0; y < grid.Height(); ++y) {
      const auto& cell = grid.At(x, y);
      if (!cell) continue;
      const Point root = cell->RootPosition();
      if (!grid.Contains(root.x, root.y)) Broken();
    }
  }
}

// The first byte chooses the reader; each gets every input, as a file of any layout may reach it.
void RunMapFiles(Input bytes) {
  if (bytes.empty()) return;
  const std::uint8_t which = bytes[0] % 4;
  const auto file = AsBytes(bytes.subspan(1));
  try {
    switch (which) {
      case 0: CheckDecor(MapDecorCellSerializer::FromBytes(file)); break;
      case 1: CheckDecor(MapDecorCellDefaultSerializer::FromBytes(file)); break;
      case 2: {
        const auto grid = MapBackgroundCellSerializer::FromBytes(file);
        if (static_cast<std::uint64_t>(grid.Width()) * static_cast<std::uint64_t>(grid.Height()) * 2 > file.size()) {
          Broken();  // more tiles than the file could describe
        }
        break;
      }
      default: {
        const auto area = MapBitAreaSerializer::FromBytes(file);
        if (static_cast<std::int64_t>(area.Width()) * area.Height() > area.BitCount()) Broken();
        break;
      }
    }
  } catch (const DataError&) {
  }
}

Sample Tagged(std::uint8_t which, const std::vector<std::byte>& file) {
  Sample sample{which};
  const auto bytes = FromBytes(file);
  sample.insert(sample.end(), bytes.begin(), bytes.end());
  return sample;
}

std::vector<Sample> MapSamples() {
  std::vector<Ref<DecorCell>> cells;
  auto lake = MakeRef<DecorCell>();
  lake->X = 2;
  lake->Y = 3;
  lake->Template = "Decor/Lake_2x2";
  lake->Offset = std::vector<Point>{{1, 0}, {0, 1}, {1, 1}};
  cells.push_back(lake);
  auto tree = MakeRef<DecorCell>();
  tree->X = 5;
  tree->Y = 1;
  tree->Template = "Decor/Tree_1";
  tree->Rotation = 90;
  cells.push_back(tree);

  MapBackgroundGrid ground(3, 2);
  for (std::int32_t x = 0; x < 3; ++x) {
    for (std::int32_t y = 0; y < 2; ++y) {
      ground.At(x, y) = MakeRef<MapBackgroundCell>(MapBackgroundCell{"grass_" + std::to_string(x), {x, y}});
    }
  }
  BitArea locks(13, 5);
  locks.Set(3, 4, true);
  locks.Set(12, 0, true);

  return {Tagged(0, MapDecorCellSerializer::ToBytes(cells, 8, 6)),
          Tagged(0, MapDecorCellV1Serializer::ToBytes(cells, 8, 6)),
          Tagged(1, MapDecorCellDefaultSerializer::ToBytes(cells, 8, 6)),
          Tagged(2, MapBackgroundCellSerializer::ToBytes(ground)), Tagged(3, MapBitAreaSerializer::ToBytes(locks))};
}

ORBISK_FUZZ_TARGET("map-files", RunMapFiles, MapSamples);

}  // namespace
}  // namespace orbisk::fuzzing
