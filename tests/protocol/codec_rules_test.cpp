// The rules every generated codec follows, on the codec's own test schema: what a write leaves out, how a read
// merges into a record, lists, nested records and fields the schema does not know.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/errors.h"
#include "protocol/our_serializer.h"
#include "wire_test/messages.h"
#include "wire_test_support.h"

namespace orbisk::wire_test {
namespace {

TEST(CodecRules, AWriteLeavesOutEachOptionalFieldAtTheValueItStartsWith) {
  EXPECT_EQ(WireOf(Optionals{}), "");
  const auto written = [](auto change) {
    Optionals o;
    change(o);
    return WireOf(o);
  };
  ExpectWritten({
      {"minus zero", written([](Optionals& o) { o.Ratio = -0.0; }), ""},
      {"NaN", written([](Optionals& o) { o.Scale = std::numeric_limits<float>::quiet_NaN(); }), "25 00 00 C0 7F"},
      {"declared default", written([](Optionals& o) { o.Level = 1; }), ""},
      {"zero against a default of 1", written([](Optionals& o) { o.Level = 0; }), "10 00"},
      {"enum at its declared default", written([](Optionals& o) { o.Tint = Color::Green; }), ""},
      {"enum off its default", written([](Optionals& o) { o.Tint = Color::Red; }), "30 01"},
      {"absent-able string, present and empty", written([](Optionals& o) { o.Name = ""; }), "3A 00"},
      {"string left out when empty", written([](Optionals& o) { o.Host = ""; }), ""},
      {"string at its declared default", written([](Optionals& o) { o.Motto = "hi"; }), ""},
      {"string off its default", written([](Optionals& o) { o.Motto = ""; }), "4A 00"},
      {"absent-able bytes, present and empty", written([](Optionals& o) { o.Data = Bytes{}; }), "52 00"},
      {"an empty nested record is still written", written([](Optionals& o) { o.Inner = MakeRef<Inner>(); }),
       "6A 02 08 00"},
      {"double off its default", written([](Optionals& o) { o.Limit = 0; }), "79 00 00 00 00 00 00 00 00"},
  });
}

TEST(CodecRules, ANewRecordReadsBackTheValuesAWriteLeftOut) {
  const auto read = OurSerializer::Deserialize<Optionals>({});
  EXPECT_EQ(read->Level, 1);
  EXPECT_EQ(read->Tint, Color::Green);
  EXPECT_EQ(read->Motto, "hi");
  EXPECT_EQ(read->Rank, Level::High);
  EXPECT_FALSE(read->Name.HasValue());
  EXPECT_EQ(read->Name, "");
  EXPECT_FALSE(read->Inner);
  // Present and empty stays present.
  EXPECT_TRUE(OurSerializer::Deserialize<Optionals>(Hex("3A 00"))->Name.HasValue());
  EXPECT_TRUE(OurSerializer::Deserialize<Optionals>(Hex("6A 00"))->Inner);
}

TEST(CodecRules, AReadMergesIntoTheRecordItIsGiven) {
  Holder holder;
  holder.Inner = MakeRef<Inner>();
  holder.Inner->Value = 5;
  holder.Inner->Name = "kept";
  holder.Lists = MakeRef<Lists>();
  holder.Lists->Ints = {1};
  holder.Lists->Blobs = {Bytes{9}};
  holder.Optionals = MakeRef<Optionals>();
  holder.Optionals->Data = Bytes{1};
  holder.Optionals->Count = 3;
  const auto inner = holder.Inner;

  Holder update;
  update.Inner = MakeRef<Inner>();
  update.Inner->Value = 6;
  update.Lists = MakeRef<Lists>();
  update.Lists->Ints = {2, 3};
  update.Optionals = MakeRef<Optionals>();
  update.Optionals->Data = Bytes{2};
  OurSerializer::DeserializeInto(holder, OurSerializer::Serialize(update));

  EXPECT_TRUE(Same(holder.Inner, inner));
  EXPECT_EQ(holder.Inner->Value, 6);
  EXPECT_EQ(holder.Inner->Name, "kept");
  EXPECT_EQ(holder.Lists->Ints, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(holder.Lists->Blobs.size(), 1u);
  EXPECT_EQ(holder.Optionals->Data.Value(), (Bytes{1, 2}));
  EXPECT_EQ(holder.Optionals->Count, 3);
}

TEST(CodecRules, ListsAreWrittenAsDeclaredAndReadInEitherForm) {
  Lists lists;
  lists.Ints = {1, -1};
  lists.Longs = {3, 4};
  lists.Colors = {Color::Blue};
  lists.PackedColors = {Color::Red, Color::Blue};
  lists.Zigzags = {-1, 1};
  lists.Names = {"", "a"};
  EXPECT_EQ(WireOf(lists),
            "08 01 08 FF FF FF FF FF FF FF FF FF 01 12 02 03 04 18 07 22 02 01 07 2A 00 2A 01 61 52 02 01 02");
  // Field 1 packed, then unpacked, then packed again: one list in arrival order.
  const auto read = OurSerializer::Deserialize<Lists>(Hex("0A 02 01 02 08 03 0A 01 04 12 01 05 10 06 1A 01 02"));
  EXPECT_EQ(read->Ints, (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(read->Longs, (std::vector<std::int64_t>{5, 6}));
  EXPECT_EQ(read->Colors, (std::vector<Color>{Color::Green}));
  // A packed field of length 0 adds nothing.
  EXPECT_TRUE(OurSerializer::Deserialize<Lists>(Hex("0A 00"))->Ints.empty());
}

// Each kind of number list (varints, zigzag varints, fixed-size values) reads an element in a field of its own and a
// packed run alike, in one list in arrival order.
TEST(CodecRules, EveryKindOfNumberListReadsOnePerFieldAndPacked) {
  const auto read = OurSerializer::Deserialize<Lists>(
      Hex("60 FF FF FF FF FF FF FF FF FF 01 62 02 05 00"                 // uint64: one, then a run of two
          "52 03 01 02 7F 50 80 01"                                      // sint32: a run of three, then one
          "5D 01 00 00 00 5A 08 02 00 00 00 FF FF FF FF"                 // fixed32: one, then a run of two
          "42 08 00 00 00 00 00 00 F8 3F 41 00 00 00 00 00 00 F0 BF"));  // double: a run of one, then one
  EXPECT_EQ(read->Wide, (std::vector<std::uint64_t>{std::numeric_limits<std::uint64_t>::max(), 5, 0}));
  EXPECT_EQ(read->Zigzags, (std::vector<std::int32_t>{-1, 1, -64, 64}));
  EXPECT_EQ(read->Fixed, (std::vector<std::uint32_t>{1, 2, 0xFFFFFFFF}));
  EXPECT_EQ(read->Doubles, (std::vector<double>{1.5, -1.0}));
}

TEST(CodecRules, FieldsTheSchemaDoesNotKnowSurviveAReadAndAWrite) {
  const auto payload = Hex("F8 06 2A 08 05 9A 07 02 41 42");  // field 111 varint, field 1, field 115 bytes
  const auto read = OurSerializer::Deserialize<Inner>(payload);
  EXPECT_EQ(read->Value, 5);
  EXPECT_EQ(WireOf(*read), "08 05 F8 06 2A 9A 07 02 41 42");
  EXPECT_THROW(ProtocolTypes().Deserialize(ProtocolType<Inner>::Key, payload, {}, UnknownFields::Fail), DataError);
}

TEST(CodecRules, AWriteRefusesWhatNoPeerCouldRead) {
  Lists withNull;
  withNull.Inners = {MakeRef<Inner>(), nullptr};
  EXPECT_THROW(OurSerializer::Serialize(withNull), NullReferenceError);
  // Color declares no 0, which a new record holds.
  EXPECT_THROW(OurSerializer::Serialize(Scalars{}), ArgumentOutOfRangeError);
  Lists packed;
  packed.PackedColors = {static_cast<Color>(3)};
  EXPECT_THROW(OurSerializer::Serialize(packed), ArgumentOutOfRangeError);
}

TEST(CodecRules, NamesOfEnumValuesLoseTheEnumsPrefix) {
  EXPECT_EQ(EnumName(Color::Blue), "Blue");
  EXPECT_EQ(EnumName(Holder_Mode::Off), "Off");
  EXPECT_EQ(EnumName(static_cast<Color>(3)), "");
  EXPECT_EQ(ParseEnum<Color>("Green"), Color::Green);
  EXPECT_EQ(ParseEnum<Color>("green"), std::nullopt);
  EXPECT_EQ(EnumTypeName<Holder_Mode>(), "Holder_Mode");
  EXPECT_EQ(EnumValues<Color>().size(), 3u);
}

}  // namespace
}  // namespace orbisk::wire_test
