// The literal bytes that the protocol's own description gives for its shared messages.
#include <gtest/gtest.h>

#include <string>

#include "protocol/message_serializer.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

BoolAck Ack(bool result, ErrorMessageId error) {
  BoolAck ack;
  ack.Result = result;
  ack.ErrorMessageId = error;
  return ack;
}

RequestRange Range(int start, int limit, int kingdom) {
  RequestRange range;
  range.Start = start;
  range.Limit = limit;
  range.Kingdom = kingdom;
  return range;
}

TEST(WireExamples, MessagesWriteTheDocumentedBytes) {
  RpcFrame call;
  call.MessageType = RpcMessageType::Call;
  call.CallId = 7;
  call.MethodName = "GetFullState";
  call.Data = Bytes{};
  UserIds ids;
  ids.Ids = {5, 300};
  ProtoGuid guid;
  guid.FirstPart = 1;
  guid.SecondPart = -1;
  PInt32 minusOne;
  minusOne.Value = -1;
  UserInfoCropped general;
  general.Rank = AllianceMemberRank::General;

  const struct {
    std::string name;
    std::string written;
    std::string expected;
  } cases[] = {
      {"BoolAck true", WireOf(Ack(true, ErrorMessageId::Empty)), "08 01"},
      {"BoolAck not enough gold", WireOf(Ack(false, ErrorMessageId::NotEnoughGold)), "08 00 10 0F"},
      {"BoolAck false", WireOf(Ack(false, ErrorMessageId::Empty)), "08 00"},
      {"call frame", WireOf(call), "08 01 10 07 1A 0C 47 65 74 46 75 6C 6C 53 74 61 74 65 22 00"},
      {"RequestRange", WireOf(Range(0, 50, 0)), "08 00 10 32"},
      {"RequestRange with kingdom", WireOf(Range(0, 50, 12)), "08 00 10 32 18 0C"},
      {"UserIds", WireOf(ids), "08 05 08 AC 02"},
      {"ProtoGuid", WireOf(guid), "08 01 10 FF FF FF FF FF FF FF FF FF 01"},
      {"PBool false", WireOf(PBool{}), "08 00"},
      {"int32 -1", WireOf(minusOne), "08 FF FF FF FF FF FF FF FF FF 01"},
      {"Void", WireOf(Void{}), ""},
      // Rank 4 is left out at Chief; the rest are the record's always-written fields.
      {"UserInfoCropped chief", WireOf(UserInfoCropped{}), "28 00 30 00 50 00 68 00 90 01 00"},
      {"UserInfoCropped general", WireOf(general), "20 06 28 00 30 00 50 00 68 00 90 01 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected) << c.name;
}

TEST(WireExamples, BareEnumValuesAreFieldOne) {
  const auto& types = MessageSerializer::Types();
  const auto key = ProtocolType<ErrorMessageId>::Key;
  for (const auto& [value, expected] :
       {std::pair{ErrorMessageId::NotEnoughGold, "08 0F"},
        std::pair{ErrorMessageId::SuchMarchAlreadyExists, "08 90 01"}, std::pair{ErrorMessageId::Empty, "08 00"}}) {
    Bytes out;
    types.Serialize(key, ProtocolValue::Of(value), out);
    EXPECT_EQ(HexOf(out), expected);
    EXPECT_EQ(types.Deserialize(key, out).As<ErrorMessageId>(), value);
  }
}

TEST(WireExamples, ReadsTheDocumentedForms) {
  EXPECT_EQ(OurSerializer::Deserialize<UserIds>(Hex("0A 03 05 AC 02"))->Ids, (std::vector<std::int64_t>{5, 300}));
  EXPECT_EQ(OurSerializer::Deserialize<UserInfoCropped>(Hex("28 00"))->Rank, AllianceMemberRank::Chief);
  EXPECT_EQ(OurSerializer::Deserialize<RpcFrame>(Hex("22 03 01 02 03 22 02 04 05"))->Data.Value(),
            (Bytes{1, 2, 3, 4, 5}));
  const auto empty = OurSerializer::Deserialize<BoolAck>({});
  EXPECT_FALSE(empty->Result);
  EXPECT_EQ(empty->ErrorMessageId, ErrorMessageId::Empty);
  // A field the schema does not know comes back after the known ones.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<UserId>(Hex("10 07 08 05"))), "08 05 10 07");
  // Every field of a payload read as Void is kept and written back as it came.
  EXPECT_EQ(WireOf(*OurSerializer::Deserialize<Void>(Hex("08 05 12 01 41"))), "08 05 12 01 41");
  // A second name replaces the first, where a second body joins the first.
  EXPECT_EQ(OurSerializer::Deserialize<RpcFrame>(Hex("1A 01 41 1A 01 42"))->MethodName.Value(), "B");
}

TEST(WireExamples, AFrameWhoseKindWasNeverSetIsNotWritten) {
  RpcFrame frame;
  frame.CallId = 1;
  EXPECT_THROW(OurSerializer::Serialize(frame), ArgumentOutOfRangeError);
}

TEST(WireExamples, ASecondOccurrenceOfAListRecordMergesIntoTheOne) {
  // Field 16 of the snapshot, and field 23 of a field battle report, twice with one boost each.
  const auto state = OurSerializer::Deserialize<UserFullState>(Hex("82 01 02 0A 00 82 01 02 0A 00"));
  ASSERT_TRUE(state->Boosts);
  EXPECT_EQ(state->Boosts->Boosts.size(), 2u);
  const auto report = OurSerializer::Deserialize<FieldBattleReport>(Hex("BA 01 02 0A 00 BA 01 02 0A 00"));
  ASSERT_TRUE(report->AttackerBoosts);
  EXPECT_EQ(report->AttackerBoosts->Boosts.size(), 2u);
  EXPECT_FALSE(report->DefenderBoosts);
  report->BattleResult = BattleResult::AttackerWon;
  // Written back as one field; each boost writes its value 0.
  EXPECT_NE(WireOf(*report).find("BA 01 08 0A 02 10 00 0A 02 10 00"), std::string::npos) << WireOf(*report);
}

TEST(WireExamples, TheSnapshotWritesItsAlwaysWrittenFieldsAndReadsListsInOrder) {
  const std::string always = "28 00 F0 01 00 D8 02 00 80 03 00 88 03 00 D0 03 00";
  EXPECT_EQ(WireOf(UserFullState{}), always);
  UserFullState flags;
  flags.HeroInCity = true;
  flags.HaveSurvey = true;
  flags.CityName = std::string{};
  flags.AlliancePrestigePoints = 0x8000000000000001ull;
  const auto written = WireOf(flags);
  EXPECT_EQ(written,
            "28 00 50 01 F0 01 00 D8 02 00 E2 02 00 80 03 00 88 03 00 90 03 01 C8 03 81 80 80 80 80 80 80 80 80 01 "
            "D0 03 00");
  EXPECT_EQ(OurSerializer::Deserialize<UserFullState>(Hex(written))->AlliancePrestigePoints, 0x8000000000000001ull);

  // Two timers with another field between them, and fields 2 and 8 that carry nothing known.
  const auto read = OurSerializer::Deserialize<UserFullState>(Hex("10 07 4A 02 10 01 D8 02 05 4A 02 10 02 40 01"));
  ASSERT_EQ(read->Timers.size(), 2u);
  EXPECT_EQ(read->Timers[0]->StartTime, 1);
  EXPECT_EQ(read->Timers[1]->StartTime, 2);
  EXPECT_EQ(read->MyKingdom, 5);
  EXPECT_TRUE(WireOf(*read).ends_with("D0 03 00 10 07 40 01")) << WireOf(*read);

  const auto empty = OurSerializer::Deserialize<UserFullState>({});
  EXPECT_TRUE(empty->Timers.empty() && empty->Marches.empty() && empty->ActiveBoosters.empty());
  EXPECT_FALSE(empty->Buildings || empty->Hero || empty->CityName.HasValue());
}

TEST(WireExamples, AFixed32PrefixIsTheLittleEndianBodyLength) {
  StringPair pair;
  pair.Key = std::string(297, 'k');  // 3 bytes of header and length, 300 in all
  Bytes out;
  OurSerializer::SerializeWithLengthPrefix(out, pair, PrefixStyle::Fixed32);
  ASSERT_EQ(out.size(), 304u);
  EXPECT_EQ(HexOf(Bytes(out.begin(), out.begin() + 4)), "2C 01 00 00");
  Bytes withField;
  OurSerializer::SerializeWithLengthPrefix(withField, pair, PrefixStyle::Fixed32, 5);
  EXPECT_EQ(withField, out);
}

}  // namespace
}  // namespace orbisk
