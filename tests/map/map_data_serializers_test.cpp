// The byte layouts of the map's data files: what the writers produce, what the readers rebuild, and that a damaged
// file is refused whole.
#include <gtest/gtest.h>

#include <cstring>

#include "core/errors.h"
#include "map/data/map_background_cell_serializer.h"
#include "map/data/map_bit_area_serializer.h"
#include "map/data/map_data_bytes.h"
#include "map/data/map_decor_cell_serializer.h"

namespace orbisk {
namespace {

// Leaving the offsets out gives a cell without a list, which is not the same as passing an empty
// list. The tests use both.
Ref<DecorCell> Decor(std::int32_t x, std::int32_t y, std::optional<std::string> name,
                     std::optional<std::vector<Point>> offsets = std::nullopt, float rotation = 0) {
  auto cell = MakeRef<DecorCell>();
  cell->X = x;
  cell->Y = y;
  cell->Template = std::move(name);
  cell->Offset = std::move(offsets);
  cell->Rotation = rotation;
  return cell;
}

// Takes ints because std::byte has no implicit conversion from them. A value above 255 would keep
// only its low byte.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> bytes;
  for (int v : values) bytes.push_back(static_cast<std::byte>(v));
  return bytes;
}

TEST(MapDecorFile, VersionTwoStoresRootsAndRebuildsTheirFootprints) {
  // A parent marks this cell as covered. That parent is not in the list below, so no root rebuilds
  // (9, 9) and the cell must come back empty.
  auto covered = Decor(9, 9, std::nullopt);
  covered->Parent = Decor(8, 9, "b");
  // The order matters: "b" appears before "a" and so gets name index 0. The second "b" must reuse
  // that index instead of adding a third name.
  const std::vector<Ref<DecorCell>> cells = {Decor(3, 4, "b", std::vector<Point>{{1, 0}, {0, 0}, {0, 1}}, 90.0f),
                                             nullptr,
                                             Decor(6, 6, "a"),
                                             covered,
                                             Decor(7, 7, "b"),
                                             Decor(8, 8, std::nullopt, std::vector<Point>{})};
  const auto bytes = MapDecorCellSerializer::ToBytes(cells, 16, 12);

  // The header, the names by first appearance, and four records (the empty handle and the covered cell are left out).
  EXPECT_EQ(MapDecorCellSerializer::ReadVerion(bytes), 2);
  // Starts after the four header bytes, the three letters and the version.
  MapDataReader reader(bytes, 4);
  EXPECT_EQ(reader.ReadInt16(), 16);
  EXPECT_EQ(reader.ReadInt16(), 12);
  ASSERT_EQ(reader.ReadInt16(), 2);
  EXPECT_EQ(reader.ReadString(), "b");
  EXPECT_EQ(reader.ReadString(), "a");
  EXPECT_EQ(reader.ReadInt32(), 4);
  // Steps over the first record's column and row, two bytes each, and its four-byte rotation, to
  // reach the name index.
  reader.Skip(8);
  EXPECT_EQ(reader.ReadInt16(), 0);
  EXPECT_EQ(reader.ReadUInt8(), 2) << "the (0, 0) offset is not stored";

  const auto grid = MapDecorCellSerializer::FromBytes(bytes);
  ASSERT_EQ(grid.Width(), 16);
  const auto& root = grid.At(3, 4);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Template, "b");
  EXPECT_EQ(root->Rotation, 90.0f);
  // The reader adds the root's own (0, 0) after the stored offsets, so the footprint is complete
  // again but in a different order from the input.
  EXPECT_EQ(root->Offset, (std::vector<Point>{{1, 0}, {0, 1}, {0, 0}}));
  // From the odd column 3, offset (1, 0) enters an even column and lands one row further on, at
  // (4, 5). Offset (0, 1) stays in its column and gives (3, 5).
  for (const Point p : {Point{4, 5}, Point{3, 5}}) {
    const auto& cell = grid.At(p.x, p.y);
    ASSERT_TRUE(cell) << p.ToString();
    EXPECT_TRUE(Same(cell->Parent, root));
    EXPECT_FALSE(cell->Template);
    EXPECT_EQ(cell->RootPosition(), (Point{3, 4}));
  }
  EXPECT_EQ(grid.At(6, 6)->Template, "a");
  EXPECT_FALSE(grid.At(8, 8)->Template) << "no template is index -1";
  EXPECT_FALSE(grid.At(8, 8)->Offset) << "no stored offsets read as none";
  EXPECT_FALSE(grid.At(9, 9)) << "covered cells are rebuilt from roots only";
  EXPECT_EQ(grid.At(3, 4)->ToString(), "3:4b");
}

TEST(MapDecorFile, ZeroOffsetsInAFileStayInTheFootprintAndCoverNothing) {
  // Written field by field because ToBytes drops zero offsets and could not produce this file.
  MapDataWriter writer;
  writer.WriteBytes(MapDecorCellSerializer::GetVersionHeader(2));
  for (std::int16_t v : std::initializer_list<std::int16_t>{4, 4, 1}) writer.WriteInt16(v);
  writer.WriteString("rock");
  writer.WriteInt32(1);
  // One record: column, row, rotation, name index, then a count of two offsets, which must match
  // the pairs that follow.
  writer.WriteInt16(1), writer.WriteInt16(1), writer.WriteFloat(0), writer.WriteInt16(0), writer.WriteUInt8(2);
  for (std::int16_t v : std::initializer_list<std::int16_t>{0, 0, 1, 0}) writer.WriteInt16(v);
  const auto grid = MapDecorCellSerializer::FromBytes(std::move(writer).Take());
  // The stored zero is kept and the reader still adds its own at the end, so (0, 0) appears twice.
  EXPECT_EQ(grid.At(1, 1)->Offset, (std::vector<Point>{{0, 0}, {1, 0}, {0, 0}}));
  // An odd column's offset into an even one lands half a cell lower.
  EXPECT_TRUE(grid.At(2, 2) && grid.At(2, 2)->HasParent());
}

TEST(MapDecorFile, LaterRecordsWinTheirCell) {
  // Offset (1, 0) from the even column 0 needs no row shift, so "wide" covers (1, 0), the very
  // cell where "over" has its root.
  const std::vector<Ref<DecorCell>> cells = {Decor(2, 2, "first"), Decor(2, 2, "second"),
                                             Decor(0, 0, "wide", std::vector<Point>{{1, 0}}), Decor(1, 0, "over")};
  const auto grid = MapDecorCellSerializer::FromBytes(MapDecorCellSerializer::ToBytes(cells, 4, 4));
  EXPECT_EQ(grid.At(2, 2)->Template, "second");
  EXPECT_EQ(grid.At(1, 0)->Template, "over") << "a root after another's covered cell replaces it";
}

TEST(MapDecorFile, OlderLayoutsReadBack) {
  const std::vector<Ref<DecorCell>> cells = {Decor(1, 2, "tree", std::nullopt, 45.0f), Decor(3, 0, std::nullopt)};
  // Both older layouts go through the same reader, which has to tell them apart from the bytes
  // alone.
  for (const auto& bytes :
       {MapDecorCellV1Serializer::ToBytes(cells, 5, 5), MapDecorCellDefaultSerializer::ToBytes(cells, 5, 5)}) {
    const auto grid = MapDecorCellSerializer::FromBytes(bytes);
    EXPECT_EQ(grid.Width(), 5);
    EXPECT_EQ(grid.At(1, 2)->Template, "tree");
    EXPECT_EQ(grid.At(1, 2)->Rotation, 45.0f);
    EXPECT_FALSE(grid.At(3, 0)->Template);
  }
  EXPECT_EQ(MapDecorCellSerializer::ReadVerion(MapDecorCellV1Serializer::ToBytes(cells, 5, 5)), 1);
}

TEST(MapDecorFile, WhatIsNotAKnownHeaderIsTheHeaderlessLayout) {
  // Three bytes are too few for a header, so even the right letters count as version 0.
  EXPECT_EQ(MapDecorCellSerializer::ReadVerion(Bytes({'D', 'C', 'U'})), 0);
  EXPECT_EQ(MapDecorCellSerializer::ReadVerion(Bytes({'D', 'C', 'X', 2})), 0);
  // "DCU" with version 3 is the headerless layout: its first bytes are the size, 0x4344 × 0x0355, too large a map.
  const auto bytes = Bytes({'D', 'C', 'U', 3, 0, 0, 0, 0});
  // The version is reported as found, even an unknown one. Falling back to the headerless layout
  // happens later, in FromBytes.
  EXPECT_EQ(MapDecorCellSerializer::ReadVerion(bytes), 3);
  try {
    (void)MapDecorCellSerializer::FromBytes(bytes);
    ADD_FAILURE() << "read";
  } catch (const DataError& error) {
    EXPECT_NE(std::string(error.what()).find("17220 × 853"), std::string::npos) << error.what();
  }
}

TEST(MapDecorFile, DamagedFilesAreRefusedWhole) {
  const auto good = MapDecorCellSerializer::ToBytes(
      std::vector<Ref<DecorCell>>{Decor(1, 1, "tree", std::vector<Point>{{1, 0}})}, 4, 4);
  auto truncated = good;
  // Cuts the last offset's row in half, so the file ends inside a value.
  truncated.pop_back();
  auto badIndex = good;
  // The record ends with a two-byte name index, a one-byte offset count and one four-byte offset,
  // seven bytes in all. Index 7 points past a table of one name.
  badIndex[good.size() - 7] = std::byte{7};  // the record's name index
  // Column 4 is just outside a width of 4. The writer stores it without complaint, so the refusal
  // has to come from the reader.
  const auto outside = MapDecorCellSerializer::ToBytes(std::vector<Ref<DecorCell>>{Decor(4, 0, "tree")}, 4, 4);
  // The root is inside but its footprint is not: from the odd column 3, (1, 0) lands on (4, 4).
  const auto coverOutside =
      MapDecorCellSerializer::ToBytes(std::vector<Ref<DecorCell>>{Decor(3, 3, "t", std::vector<Point>{{1, 0}})}, 4, 4);
  const auto negative = MapDecorCellDefaultSerializer::ToBytes({}, -1, 4);
  auto hugeCount = MapDecorCellDefaultSerializer::ToBytes({}, 4, 4);
  // Byte 7 is the top byte of the record count, which follows the two-byte width and height. Zero
  // records become 0x7F000000, or 2130706432, far more than the file holds.
  hugeCount[7] = std::byte{0x7F};
  // Each side fits a signed 16-bit number, but together they ask for 1024000000 cells, so the size
  // must be refused although no record is wrong.
  const auto hugeGrid = MapDecorCellDefaultSerializer::ToBytes({}, 32000, 32000);
  for (const auto& bytes : {truncated, badIndex, outside, coverOutside, negative, hugeCount, hugeGrid}) {
    EXPECT_THROW(MapDecorCellSerializer::FromBytes(bytes), DataError);
  }
  EXPECT_THROW(MapDecorCellSerializer::FromBytes(Bytes({1})), DataError);
}

TEST(MapDataText, OneBytePerCharacter) {
  const auto bytes = MapDataGetBytes("a\xC3\xA9\xC4\x80");  // a, é, Ā
  EXPECT_EQ(bytes, Bytes({'a', 0xE9, 0x00}));
  // The zero byte is appended as a counted string because a literal would end at it.
  EXPECT_EQ(MapDataGetString(bytes), "a\xC3\xA9" + std::string(1, '\0')) << "Ā keeps only its low byte";
}

TEST(MapBitAreaFile, PacksBitsLowestFirstAndChecksItsSize) {
  // Nine cells need two bytes. Cell (2, 1) has flat index 1 * 3 + 2 = 5, which is bit 5 of the
  // first data byte, 0x20.
  BitArea area(3, 3);
  area.Set(2, 1, true);
  const auto bytes = MapBitAreaSerializer::ToBytes(area);
  ASSERT_EQ(bytes.size(), 8u + 2u);
  EXPECT_EQ(bytes[8], std::byte{0x20});
  const auto read = MapBitAreaSerializer::FromBytes(bytes);
  // The count covers whole bytes, so the seven padding bits are included and a read-back area
  // reports more bits than it has cells.
  EXPECT_EQ(read.BitCount(), 16);
  EXPECT_TRUE(read.Get(2, 1));
  EXPECT_TRUE(read.Get(-1, 2)) << "only the flat index is tested: (-1, 2) is (2, 1)";

  // Eight cells fill one byte with no padding, so the limits are exact: (0, 2) is index 8, one
  // past the end, and (-1, 0) is index -1.
  BitArea exact(4, 2);
  exact.Set(3, 0, true);
  EXPECT_TRUE(exact.Get(-1, 1)) << "(-1, 1) is the last cell of row 0";
  EXPECT_THROW((void)exact.Get(0, 2), ArgumentOutOfRangeError);
  EXPECT_THROW((void)exact.Get(-1, 0), ArgumentOutOfRangeError);

  // In turn: a height cut short, one data byte where 3 × 3 needs two, and a width of -1.
  for (const auto& damaged :
       {Bytes({3, 0, 0, 0, 3, 0}), Bytes({3, 0, 0, 0, 3, 0, 0, 0, 0}), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0})}) {
    EXPECT_THROW(MapBitAreaSerializer::FromBytes(damaged), DataError);
  }
}

TEST(MapBackgroundsFile, RoundTripsXMajor) {
  MapBackgroundGrid grid(2, 3);
  for (std::int32_t x = 0; x < 2; ++x) {
    for (std::int32_t y = 0; y < 3; ++y)
      grid.At(x, y) = MakeRef<MapBackgroundCell>(MapBackgroundCell{"G" + std::to_string(x * 3 + y), {}});
  }
  const auto bytes = MapBackgroundCellSerializer::ToBytes(grid);
  // Skips the two-byte width and height.
  MapDataReader reader(bytes, 4);
  EXPECT_EQ(reader.ReadString(), "G0");
  // G1 belongs to (0, 1), so y runs fastest. Row by row, the second name would be G3.
  EXPECT_EQ(reader.ReadString(), "G1");
  const auto read = MapBackgroundCellSerializer::FromBytes(bytes);
  EXPECT_EQ(read.At(1, 2)->Id, "G5");
  // The cells were written with an empty point, so the reader must derive it from the position in
  // the file.
  EXPECT_EQ(read.At(1, 2)->Point, (Point{1, 2}));
  // The size promises 10000 cells, but only two bytes follow it.
  EXPECT_THROW(MapBackgroundCellSerializer::FromBytes(Bytes({100, 0, 100, 0, 0, 0})), DataError);
}

}  // namespace
}  // namespace orbisk
