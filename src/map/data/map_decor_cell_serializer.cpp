/*
 * Reads and writes the decor grid in three record layouts. MapDecorCellSerializer picks the reader
 * from the first four bytes and passes it the whole buffer. The readers share one path: ReadLayout
 * takes the size, the name table if there is one and the record count, then each record is built
 * from ReadPlaced and put in the grid by Store. The two versioned writers gather their records in
 * a separate writer first, because the name table that stands before them fills only as the cells
 * are walked.
 */
#include "map/data/map_decor_cell_serializer.h"

#include <string>
#include <unordered_map>

#include "core/errors.h"
#include "gamedata/geometry/map_converter.h"
#include "map/data/map_data_bytes.h"

namespace orbisk {

namespace {

constexpr std::size_t HeaderSize = 4;
// The smallest record of each layout, to refuse a count that the bytes cannot hold before anything is allocated.
constexpr std::size_t DefaultRecordSize = 11;
// Two int16 coordinates, a float rotation, one skipped byte and an int16 name index: 2 + 2 + 4 + 1
// + 2.
constexpr std::size_t V1RecordSize = 11;
// The same sum with a one-byte offset count in place of the skipped byte; each stored offset adds
// four bytes.
constexpr std::size_t V2RecordSize = 11;
// A grid larger than this (eight times the kingdom) is a damaged size, not a map.
constexpr std::int64_t MaxGridCells = std::int64_t{1} << 22;

DecorGrid MakeGrid(std::int32_t width, std::int32_t height) {
  // The limit itself is allowed: 4096 × 1024 passes and 4096 × 1025 is refused.
  if (width < 0 || height < 0 || static_cast<std::int64_t>(width) * height > MaxGridCells) {
    throw DataError("A decor grid of " + std::to_string(width) + " × " + std::to_string(height) + " cells");
  }
  return DecorGrid(width, height);
}

std::int32_t ReadCount(MapDataReader& reader, std::size_t recordSize) {
  const std::int32_t count = reader.ReadInt32();
  // Dividing avoids a product that could overflow: with 25 bytes left and records of 11, a count
  // of 2 passes and 3 is refused. Records longer than the smallest are still caught by the reader
  // when the bytes run out.
  if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / recordSize) {
    throw DataError("A decor file claims " + std::to_string(count) + " records in " +
                    std::to_string(reader.Remaining()) + " bytes");
  }
  return count;
}

void Store(DecorGrid& grid, const Ref<DecorCell>& cell) {
  // Covered cells have computed positions, so they need this check as much as those read from the
  // file. A later cell replaces an earlier one at the same position.
  if (!grid.Contains(cell->X, cell->Y)) {
    throw DataError("A decor at " + cell->Position().ToString() + " lies outside its grid of " +
                    std::to_string(grid.Width()) + " × " + std::to_string(grid.Height()));
  }
  grid.At(cell->X, cell->Y) = cell;
}

std::vector<std::string> ReadNames(MapDataReader& reader) {
  const std::int16_t count = reader.ReadInt16();
  if (count < 0) throw DataError("A decor file with " + std::to_string(count) + " template names");
  std::vector<std::string> names;
  names.reserve(count);
  for (std::int16_t i = 0; i < count; ++i) names.push_back(reader.ReadString());
  return names;
}

std::optional<std::string> NameAt(const std::vector<std::string>& names, std::int16_t index) {
  // With three names, 0 to 2 are valid, -1 means no template, and 3 or -2 is a DataError.
  if (index == -1) return std::nullopt;
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
    throw DataError("A decor names template " + std::to_string(index) + " of " + std::to_string(names.size()));
  }
  return names[index];
}

// The template names in order of first appearance, and each cell's index (-1 for none).
struct NameTable {
  std::vector<std::string> Names;
  std::unordered_map<std::string, std::int16_t> Indexes;

  std::int16_t IndexOf(const std::optional<std::string>& name) {
    if (!name) return -1;
    // The index offered is the size before the name is added, which keeps the map and the list in
    // step: the names A, B, A give 0, 1, 0.
    auto [it, added] = Indexes.try_emplace(*name, static_cast<std::int16_t>(Names.size()));
    if (added) Names.push_back(*name);
    return it->second;
  }
  void Write(MapDataWriter& writer) const {
    writer.WriteInt16(static_cast<std::int16_t>(Names.size()));
    for (const auto& name : Names) writer.WriteString(name);
  }
};

void WriteHeader(MapDataWriter& writer, std::uint8_t version, std::int16_t width, std::int16_t height) {
  writer.WriteBytes(MapDecorCellSerializer::GetVersionHeader(version));
  writer.WriteInt16(width);
  writer.WriteInt16(height);
}

// What every layout starts with: the grid's size, the name table where the layout has one, and the record count.
struct Layout {
  DecorGrid Grid;
  std::vector<std::string> Names;
  std::int32_t Count = 0;
};

Layout ReadLayout(MapDataReader& reader, bool named, std::size_t recordSize) {
  Layout layout;
  const std::int16_t width = reader.ReadInt16();
  const std::int16_t height = reader.ReadInt16();
  layout.Grid = MakeGrid(width, height);
  if (named) layout.Names = ReadNames(reader);
  // Read last, when Remaining() covers the records alone.
  layout.Count = ReadCount(reader, recordSize);
  return layout;
}

// The cell and rotation that every record begins with.
Ref<DecorCell> ReadPlaced(MapDataReader& reader) {
  auto cell = MakeRef<DecorCell>();
  cell->X = reader.ReadInt16();
  cell->Y = reader.ReadInt16();
  cell->Rotation = reader.ReadFloat();
  return cell;
}

// Eight bytes in the order ReadPlaced takes them; the two must change together.
void WritePlaced(MapDataWriter& writer, const DecorCell& cell) {
  writer.WriteInt16(static_cast<std::int16_t>(cell.X));
  writer.WriteInt16(static_cast<std::int16_t>(cell.Y));
  writer.WriteFloat(cell.Rotation);
}

}  // namespace

std::int32_t MapDecorCellSerializer::ReadVerion(std::span<const std::byte> bytes) {
  if (bytes.size() <= 3) return 0;
  // No headerless file that loads is mistaken for version 1 or 2: read as a size, these letters
  // with version 2 mean 17220 × 597 cells, and with version 1 17220 × 341, both beyond
  // MaxGridCells.
  if (bytes[0] != std::byte{'D'} || bytes[1] != std::byte{'C'} || bytes[2] != std::byte{'U'}) return 0;
  return std::to_integer<std::int32_t>(bytes[3]);
}

std::vector<std::byte> MapDecorCellSerializer::GetVersionHeader(std::uint8_t version) {
  return {std::byte{'D'}, std::byte{'C'}, std::byte{'U'}, std::byte{version}};
}

DecorGrid MapDecorCellSerializer::FromBytes(std::span<const std::byte> bytes) {
  switch (ReadVerion(bytes)) {
    case 2: return MapDecorCellV2Serializer::FromBytes(bytes);
    case 1: return MapDecorCellV1Serializer::FromBytes(bytes);
    // An unknown version such as 3 also comes here; its header then reads as a size of 17220 ×
    // 853, which MakeGrid refuses.
    default: return MapDecorCellDefaultSerializer::FromBytes(bytes);
  }
}

std::vector<std::byte> MapDecorCellSerializer::ToBytes(std::span<const Ref<DecorCell>> cells, std::int16_t width,
                                                       std::int16_t height) {
  return MapDecorCellV2Serializer::ToBytes(cells, width, height);
}

DecorGrid MapDecorCellV2Serializer::FromBytes(std::span<const std::byte> bytes) {
  // Starts past the header without checking it, since telling versions apart is ReadVerion's part.
  MapDataReader reader(bytes, HeaderSize);
  auto [grid, names, count] = ReadLayout(reader, true, V2RecordSize);
  for (std::int32_t i = 0; i < count; ++i) {
    auto cell = ReadPlaced(reader);
    cell->Template = NameAt(names, reader.ReadInt16());
    const std::uint8_t offsets = reader.ReadUInt8();
    if (offsets != 0) {
      // Offset stays unset for a decoration of one cell; otherwise it holds the stored offsets and
      // then the root's own (0, 0), which the file leaves out.
      auto& footprint = cell->Offset.emplace();
      footprint.reserve(offsets + 1);
      for (std::uint8_t k = 0; k < offsets; ++k) {
        const std::int16_t dx = reader.ReadInt16();
        const std::int16_t dy = reader.ReadInt16();
        footprint.push_back({dx, dy});
      }
      footprint.push_back(Point::Zero());
      for (const Point offset : footprint) {
        if (offset == Point::Zero()) continue;
        auto covered = MakeRef<DecorCell>();
        const Point p = MapConverter::GetPosition(cell->Position(), offset);
        covered->X = p.x;
        covered->Y = p.y;
        // The parent marks this cell as covered, and ToBytes skips such cells, so saving a loaded
        // grid writes the decoration once.
        covered->Parent = cell;
        Store(grid, covered);
      }
    }
    // The root goes in after its covered cells, so it keeps its own position if one of them falls
    // there.
    Store(grid, cell);
  }
  return std::move(grid);  // a structured binding is not moved on its own
}

std::vector<std::byte> MapDecorCellV2Serializer::ToBytes(std::span<const Ref<DecorCell>> cells, std::int16_t width,
                                                         std::int16_t height) {
  NameTable table;
  MapDataWriter records;
  // Counted apart from cells.size(), because skipped cells write no record: five handles with two
  // covered cells give 3.
  std::int32_t count = 0;
  for (const auto& cell : cells) {
    if (!cell || cell->HasParent()) continue;
    WritePlaced(records, *cell);
    records.WriteInt16(table.IndexOf(cell->Template));
    std::vector<Point> stored;
    if (const auto& offsets = cell->Offset) {
      for (const Point offset : *offsets) {
        if (offset != Point::Zero()) stored.push_back(offset);
      }
    }
    // The count is one byte. The check follows the dropping of zeros, so 256 offsets of which one
    // is (0, 0) still fit.
    if (stored.size() > 255) {
      throw ArgumentError("The decor at " + cell->Position().ToString() + " covers more cells than a file can hold");
    }
    records.WriteUInt8(static_cast<std::uint8_t>(stored.size()));
    for (const Point offset : stored) {
      records.WriteInt16(static_cast<std::int16_t>(offset.x));
      records.WriteInt16(static_cast<std::int16_t>(offset.y));
    }
    ++count;
  }
  MapDataWriter writer;
  WriteHeader(writer, 2, width, height);
  table.Write(writer);
  writer.WriteInt32(count);
  writer.WriteBytes(std::move(records).Take());
  return std::move(writer).Take();
}

DecorGrid MapDecorCellV1Serializer::FromBytes(std::span<const std::byte> bytes) {
  MapDataReader reader(bytes, HeaderSize);
  auto [grid, names, count] = ReadLayout(reader, true, V1RecordSize);
  for (std::int32_t i = 0; i < count; ++i) {
    auto cell = ReadPlaced(reader);
    // ToBytes writes 0 in this byte, and the grid takes nothing from it.
    reader.Skip(1);
    cell->Template = NameAt(names, reader.ReadInt16());
    Store(grid, cell);
  }
  return std::move(grid);  // a structured binding is not moved on its own
}

std::vector<std::byte> MapDecorCellV1Serializer::ToBytes(std::span<const Ref<DecorCell>> cells, std::int16_t width,
                                                         std::int16_t height) {
  NameTable table;
  MapDataWriter records;
  for (const auto& cell : cells) {
    // Nothing is skipped here, so every handle must hold a cell and cells.size() is the record
    // count. Covered cells are written like the others, without their parent.
    WritePlaced(records, *cell);
    records.WriteUInt8(0);
    records.WriteInt16(table.IndexOf(cell->Template));
  }
  MapDataWriter writer;
  WriteHeader(writer, 1, width, height);
  table.Write(writer);
  writer.WriteInt32(static_cast<std::int32_t>(cells.size()));
  writer.WriteBytes(std::move(records).Take());
  return std::move(writer).Take();
}

DecorGrid MapDecorCellDefaultSerializer::FromBytes(std::span<const std::byte> bytes) {
  MapDataReader reader(bytes);
  auto [grid, names, count] = ReadLayout(reader, false, DefaultRecordSize);
  for (std::int32_t i = 0; i < count; ++i) {
    auto cell = ReadPlaced(reader);
    reader.Skip(1);
    auto name = reader.ReadString();
    // The writer stores a missing template as an empty name, so an empty name comes back as no
    // template.
    if (!name.empty()) cell->Template = std::move(name);
    Store(grid, cell);
  }
  return std::move(grid);  // a structured binding is not moved on its own
}

std::vector<std::byte> MapDecorCellDefaultSerializer::ToBytes(std::span<const Ref<DecorCell>> cells, std::int16_t width,
                                                              std::int16_t height) {
  // Names sit inside the records, so there is no table to gather first and one writer serves from
  // start to end.
  MapDataWriter writer;
  writer.WriteInt16(width);
  writer.WriteInt16(height);
  writer.WriteInt32(static_cast<std::int32_t>(cells.size()));
  for (const auto& cell : cells) {
    WritePlaced(writer, *cell);
    writer.WriteUInt8(0);
    writer.WriteString(cell->Template.value_or(std::string{}));
  }
  return std::move(writer).Take();
}

}  // namespace orbisk
