// The area reply of the world map, built field by field as a peer sends it, and expanded into cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/errors.h"
#include "map_test_support.h"
#include "protocol/map/kingdom_object_decompressor.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"

namespace orbisk {
namespace {

// A protobuf field written by hand: a varint (negative int32s sign-extended to ten bytes) or a length-delimited run.
void PutVarint(Bytes& out, std::uint64_t bits) {
  // Each round emits the low seven bits with the top bit set to say that more follow; the last
  // byte has it clear. For example, 300 becomes AC 02, and 0 still yields one byte.
  for (; bits >= 0x80; bits >>= 7) out.push_back(static_cast<std::uint8_t>((bits & 0x7F) | 0x80));
  out.push_back(static_cast<std::uint8_t>(bits));
}

Bytes Varint(std::uint32_t tag, std::int64_t value) {
  Bytes out;
  // The low three bits of the key stay 0, the wire type of a varint. From field 16 on the key
  // needs two bytes: field 17 gives 136, written 88 01, so the key goes through PutVarint as well.
  PutVarint(out, std::uint64_t{tag} << 3);
  // Widening to 64 bits happens before the cast, so -1 becomes all ones and takes ten bytes.
  PutVarint(out, static_cast<std::uint64_t>(value));
  return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes Len(std::uint32_t tag, const Bytes& body) {
  Bytes out;
  // The shift binds tighter than the or, so this is the field number times eight plus wire type 2;
  // field 4 gives hex 22.
  PutVarint(out, std::uint64_t{tag} << 3 | 2);
  // The length counts the bytes of the finished body, so nested records have to be built from the
  // inside out.
  PutVarint(out, body.size());
  return Concat({out, body});
}

Bytes Text(std::uint32_t tag, const std::string& text) { return Len(tag, Bytes(text.begin(), text.end())); }

Bytes AllianceIdBody(std::int32_t kingdom, std::int32_t id) { return Concat({Varint(1, kingdom), Varint(2, id)}); }

Bytes AllianceInfoBody(const std::string& name, std::int32_t id) {
  return Concat({Text(1, name), Len(4, AllianceIdBody(1, id)), Varint(5, 0), Varint(11, 1)});
}

// Cell fields: 1 object type, 7 city name, 8 city alliance, 13 march alliance, 17 hall conqueror.
Bytes Cell(std::int32_t type, std::int32_t city, std::int32_t march, std::int32_t conqueror,
           const std::string& name = {}) {
  // The object type is written even when it is 0, so an empty cell still takes up its column in
  // the row.
  Bytes body = Varint(1, type);
  if (!name.empty()) body = Concat({body, Text(7, name)});
  // Zero means the position is left out of the bytes, and the reader then sees 0, the first
  // alliance. A cell that names no alliance has to pass -1.
  if (city != 0) body = Concat({body, Varint(8, city)});
  if (march != 0) body = Concat({body, Varint(13, march)});
  if (conqueror != 0) body = Concat({body, Varint(17, conqueror)});
  // The finished cell is wrapped as field 1 of its row, so a row is just its cells put one after
  // another.
  return Len(1, body);
}

Bytes Reply(std::initializer_list<Bytes> rows, bool withAlliances = true) {
  Bytes out;
  if (withAlliances) {
    // Both lists hold the alliances in the same order: position 0 is First with id 7, position 1
    // is Second with id 9. The expected results rely on this pairing.
    out = Concat({Len(1, AllianceInfoBody("First", 7)), Len(1, AllianceInfoBody("Second", 9)),
                  Len(2, AllianceIdBody(1, 7)), Len(2, AllianceIdBody(1, 9)), Text(3, "wolves")});
  }
  // Rows are field 4, and their order gives the Y of their cells.
  for (const auto& row : rows) out = Concat({out, Len(4, row)});
  return out;
}

KingdomObjectDecompressor Over(const Bytes& bytes) {
  // The bytes pass through the real reader first, so these tests cover decoding and expansion
  // together.
  return KingdomObjectDecompressor(OurSerializer::Deserialize<CompressedKingdomObjectsResponse>(bytes));
}

TEST(MapArea, ExpandsAKnownAreaIntoItsCellsWithSharedAlliances) {
  // An empty cell yields no result but still uses up a column. The first row therefore gives X 100
  // and 102, and the second, starting with an empty cell, gives X 101 at Y 201.
  const auto reply = OurSerializer::Deserialize<CompressedKingdomObjectsResponse>(Reply({
      Concat({Cell(2, 0, 1, 0, "Castle"), Cell(0, 0, 0, 0), Cell(3, -1, 1, -1)}),
      Concat({Cell(0, 0, 0, 0), Cell(5, -1, -1, -1)}),  // a row may end early
  }));
  // The area has room for six cells, the reply sends five, and the three that are not empty come
  // back.
  const auto cells = KingdomObjectDecompressor(reply).DecompressArea(Area(100, 200, 3, 2));
  ASSERT_EQ(cells.size(), 3u);

  const auto& ids = reply->AllianceIds;
  const auto& infos = reply->AllianceInfos;
  struct Expected {
    std::int32_t X, Y, Type;
    Ref<AllianceId> City, March, Conqueror;
    // The context record is the city's if the cell names a city alliance, otherwise the march's,
    // and null when both are -1.
    Ref<AllianceInfoCropped> Context;
    std::string Name;
  };
  const Expected expected[] = {
      // Left-out positions name the first alliance; the city's record comes before the march's.
      {100, 200, 2, ids[0], ids[1], ids[0], infos[0], "Castle"},
      {102, 200, 3, nullptr, ids[1], nullptr, infos[1], ""},
      {101, 201, 5, nullptr, nullptr, nullptr, nullptr, ""},
  };
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& cell = cells[i];
    const auto& want = expected[i];
    EXPECT_EQ(cell.Location.X, want.X);
    EXPECT_EQ(cell.Location.Y, want.Y);
    EXPECT_EQ(cell.Object->ObjectType, want.Type);
    EXPECT_EQ(cell.Object->CityName, want.Name);
    // Same checks for the very object in the reply, not an equal copy. Cells share these records,
    // so a change made through one cell would show in the others.
    EXPECT_TRUE(Same(cell.Object->CityAllianceId, want.City));
    EXPECT_TRUE(Same(cell.Object->MarchAllianceId, want.March));
    EXPECT_TRUE(Same(cell.Object->AllianceHallConqueror, want.Conqueror));
    EXPECT_TRUE(Same(cell.Object->ContextAllianceInfoCropped, want.Context));
    EXPECT_FALSE(cell.Object->IsNpc);
  }
  // Confirms that position 1 is really Second, as the identity checks above would also pass with
  // the alliances in another order.
  EXPECT_EQ(ids[1]->Id, 9);
  EXPECT_EQ(infos[1]->AllianceName.Value(), "Second");
}

TEST(MapArea, CopiesTheCellsFieldsAndSharesItsSubRecords) {
  auto compressed = MakeRef<CompressedKingdomCellObject>();
  compressed->ObjectType = 42;  // no declared type, carried as it is
  compressed->ObjectLevel = 3;
  compressed->MonsterKindId = 11;
  compressed->GeneratorKind = 4;
  compressed->MonsterHealth = 1ull << 40;
  // The reply used below holds no alliances, so all three positions must be -1. Left at 0 they
  // would name a first alliance that does not exist, and the expansion would throw.
  compressed->CityAllianceId = compressed->MarchAllianceId = compressed->AllianceHallConqueror = -1;
  compressed->AllianceHallBonusKind = 2;
  compressed->ShouldShowCityShield = true;
  compressed->IsMyNpc = true;
  compressed->MarchId = MakeRef<MarchId>();
  compressed->AllianceHallId = MakeRef<AllianceHallId>();
  compressed->LastAttackData = MakeRef<LastAttackData>();
  compressed->RuinsData = MakeRef<CompressedRuinsData>();
  compressed->SatelliteData = MakeRef<CompressedSatelliteData>();
  compressed->CityOwnerId = MakeRef<UserId>();
  compressed->UnknownFields = {0x78, 0x01};

  const auto object = KingdomObjectDecompressor(MakeRef<CompressedKingdomObjectsResponse>()).Decompress(compressed);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->ObjectType, 42);
  EXPECT_EQ(object->ObjectLevel, 3);
  EXPECT_EQ(object->MonsterKindId, 11);
  EXPECT_EQ(object->GeneratorKind, 4);
  EXPECT_EQ(object->MonsterHealth, 1ull << 40);
  EXPECT_EQ(object->AllianceHallBonusKind, 2);
  EXPECT_TRUE(object->ShouldShowCityShield);
  EXPECT_TRUE(object->IsMyNpc);
  // Nested records are handed over by reference, so the compressed cell and the expanded object
  // keep pointing at the same ones.
  EXPECT_TRUE(Same(object->MarchId, compressed->MarchId));
  EXPECT_TRUE(Same(object->AllianceHallId, compressed->AllianceHallId));
  EXPECT_TRUE(Same(object->LastAttackData, compressed->LastAttackData));
  EXPECT_TRUE(Same(object->RuinsData, compressed->RuinsData));
  EXPECT_TRUE(Same(object->SatelliteData, compressed->SatelliteData));
  EXPECT_TRUE(Same(object->CityOwnerId, compressed->CityOwnerId));
  EXPECT_FALSE(object->ContextAllianceInfoCropped);
  // Unknown bytes are numbered by the compressed record's schema, so they are not carried into the
  // object, which has a schema of its own.
  EXPECT_TRUE(object->UnknownFields.empty());
}

TEST(MapArea, EmptyCellsExpandToNothingWhateverTheyName) {
  const auto decompressor = Over(Reply({}, false));
  EXPECT_FALSE(decompressor.Decompress(nullptr));
  auto empty = MakeRef<CompressedKingdomCellObject>();
  // On a cell with a type, 99 and -5 would be data errors. An object type of 0 has to end the work
  // before the positions are looked at.
  empty->CityAllianceId = 99;
  empty->MarchAllianceId = -5;
  EXPECT_FALSE(decompressor.Decompress(empty));
  // A reply with fewer rows than the area is valid, down to none at all.
  EXPECT_TRUE(decompressor.DecompressArea(Area(0, 0, 1, 1)).empty());
}

TEST(MapArea, DamagedRepliesAreDataErrors) {
  struct Case {
    const char* What;
    Bytes Reply;
    KingdomArea Area;
  };
  // With two alliances the valid positions are 0 and 1, plus -1 for none, so 2 and -2 both fail.
  // Surplus rows and cells are refused even when empty, and a height of -3 leaves room for none.
  const Case cases[] = {
      {"left-out positions without alliances", Reply({Cell(2, 0, 0, 0)}, false), Area(0, 0, 1, 1)},
      {"a city position past the lists", Reply({Cell(2, 2, -1, -1)}), Area(0, 0, 1, 1)},
      {"a negative march position", Reply({Cell(2, -1, -2, -1)}), Area(0, 0, 1, 1)},
      {"a hall position past the lists", Reply({Cell(2, -1, -1, 1000)}), Area(0, 0, 1, 1)},
      {"more rows than the area", Reply({Cell(0, 0, 0, 0), Cell(0, 0, 0, 0)}), Area(0, 0, 1, 1)},
      {"a row wider than the area", Reply({Concat({Cell(0, 0, 0, 0), Cell(0, 0, 0, 0)})}), Area(0, 0, 1, 1)},
      {"rows for an area of no height", Reply({Cell(0, 0, 0, 0)}), Area(0, 0, 1, -3)},
      {"cells for an area of no width", Reply({Cell(0, 0, 0, 0)}), Area(0, 0, 0, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Decoding stays outside the expected throw: the bytes themselves are well formed, and the
    // error has to come from the expansion.
    const auto decompressor = Over(c.Reply);
    EXPECT_THROW(decompressor.DecompressArea(c.Area), DataError);
    // A failed cell leaves the decompressor usable for the next.
    EXPECT_TRUE(decompressor.DecompressAllianceId(-1) == nullptr);
  }
}

TEST(MapArea, TheWriterLeavesEmptyCellsAndRepliesSmall) {
  // The object type is written even at 0, while the three alliance positions are left out at 0. An
  // empty name adds nothing either.
  EXPECT_EQ(OurSerializer::Serialize(CompressedKingdomCellObject{}), (Bytes{0x08, 0x00}));
  CompressedKingdomCellObject unnamed;
  unnamed.CityName = "";
  EXPECT_EQ(OurSerializer::Serialize(unnamed), (Bytes{0x08, 0x00}));
  EXPECT_TRUE(OurSerializer::Serialize(CompressedKingdomObjectsResponse{}).empty());
  // A null reply is refused on construction, whereas a null cell simply expands to nothing.
  EXPECT_THROW(KingdomObjectDecompressor(nullptr), ArgumentNullError);
}

}  // namespace
}  // namespace orbisk
