// The bytes of the march orders, the prerequisites check and the server's march records, as their peers write and
// read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "protocol/map/march_prerequisites.h"
#include "protocol/message_serializer.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

TEST(MarchOrdersWire, OrdersWriteWhatTheClientSetsAndNeverTheImmediateFlag) {
  StartArmyMarchRequest army;
  army.ArmyChars = MakeRef<MarchArmyCharacteristics>();
  army.ArmyChars->Army = MakeRef<ArmyState>();
  army.ArmyChars->Destination = MakeRef<KingdomLocation>();
  // Field 1 holds ten bytes: an empty army (0A 00), the destination with both zero coordinates (12
  // 04 08 00 10 00), and a zero field 3 (18 00). Nothing follows it, so the request adds no field
  // of its own beyond the characteristics.
  EXPECT_EQ(WireOf(army), "0A 0A 0A 00 12 04 08 00 10 00 18 00");

  // A new request holds attack type 0, which is not a declared value, so a caller must choose one
  // before sending. Reading refuses 0 and 3 too, but with DataError, since there the fault lies in
  // the input.
  EXPECT_THROW(OurSerializer::Serialize(StartHeroMarchRequest{}), ArgumentOutOfRangeError);
  for (const char* bytes : {"08 00", "08 03"}) {
    EXPECT_THROW(OurSerializer::Deserialize<StartHeroMarchRequest>(Hex(bytes)), DataError) << bytes;
  }
  StartHeroMarchRequest serial;
  serial.HeroAttackType = HeroAttackType::SerialAttack;
  // The reinforcement order writes its field 3 even at zero; the three orders that follow it leave
  // out everything unset and come to no bytes at all.
  ExpectWritten({
      {"hero march", WireOf(serial), "08 02"},
      {"reinforcement", WireOf(StartReinforcementMarchRequest{}), "18 00"},
      {"convoy", WireOf(StartTradeConvoyRequest{}), ""},
      {"speed-up", WireOf(BoostMarchRequest{}), ""},
      {"spies", WireOf(StartEspionageMarchRequest{}), ""},
  });
}

TEST(MarchOrdersWire, PrerequisitesTravelAsDeclaredValuesInEitherListForm) {
  EXPECT_EQ(WireOf(*MarchPrerequisites::Satisfied()), "08 01");
  const auto satisfied = OurSerializer::Deserialize<MarchPrerequisitesSatisfied>(Hex("08 01"));
  EXPECT_TRUE(satisfied->Result);
  EXPECT_TRUE(satisfied->FailedPrerequisitesID.empty());
  // Field 2 arrives first packed (12 02 01 03) and then as a single element (10 02). Both forms
  // append to the same list in wire order, giving 1, 3, 2.
  const auto failed = OurSerializer::Deserialize<MarchPrerequisitesSatisfied>(Hex("12 02 01 03 10 02"));
  EXPECT_EQ(failed->FailedPrerequisitesID,
            (std::vector{FailedMarchPrerequisitesId::MonsterLevelTooHigh,
                         FailedMarchPrerequisitesId::MarchCapacityReached, FailedMarchPrerequisitesId::HeroAway}));
  for (const int odd : {0, 7}) {
    // Failed accepts an undeclared reason without complaint; the refusal comes only when the list
    // is written or read.
    const auto list = MarchPrerequisites::Failed({static_cast<FailedMarchPrerequisitesId>(odd)});
    EXPECT_THROW(OurSerializer::Serialize(*list), ArgumentOutOfRangeError) << odd;
    EXPECT_THROW(OurSerializer::Deserialize<MarchPrerequisitesSatisfied>(Bytes{0x10, static_cast<std::uint8_t>(odd)}),
                 DataError)
        << odd;
  }
}

TEST(MarchOrdersWire, ServerRecordsLeaveOutTheCityAsLootSourceAndKeepUnknownTags) {
  MarchDescriptor march;
  // Field 1 as a varint, field 6 as eight fixed bytes and field 7 as a varint, all written at
  // zero.
  const std::string base = "08 00 31 00 00 00 00 00 00 00 00 38 00";
  EXPECT_EQ(WireOf(march), base);
  march.CollectedLootFrom = MarchCollectedLootFrom::MonsterBattle;
  // 80 01 is the two-byte tag of field 16 and 04 is MonsterBattle. City is the default and is left
  // out, but it is not number 0, which is refused below.
  EXPECT_EQ(WireOf(march), base + " 80 01 04");
  march.CollectedLootFrom = static_cast<MarchCollectedLootFrom>(0);
  EXPECT_THROW(OurSerializer::Serialize(march), ArgumentOutOfRangeError);
  // The missing field must read back as City, or records written without it would change meaning.
  EXPECT_EQ(OurSerializer::Deserialize<MarchDescriptor>(Hex(base))->CollectedLootFrom, MarchCollectedLootFrom::City);
  EXPECT_THROW(OurSerializer::Deserialize<MarchDescriptor>(Hex("80 01 05")), DataError);

  // In the last case the unknown field comes first in the input and last in the output: known
  // fields are written in front, and the unknown bytes are kept after them.
  ExpectWritten({
      {"gathering figures", WireOf(MarchMiningCharacteristics{}),
       "09 00 00 00 00 00 00 00 00 10 00 19 00 00 00 00 00 00 00 00 20 00"},
      {"gathering march", WireOf(MarchMiningData{}), "08 00"},
      {"unknown tag 2", WireOf(*OurSerializer::Deserialize<MarchMiningData>(Hex("10 05 08 01"))), "08 01 10 05"},
  });
}

TEST(MarchOrdersWire, TutorialMarchesCarryTheirActionUnchecked) {
  TutorialMarchRequestInfo boosted;
  boosted.BoostRate = 3;
  // A boost rate of zero is omitted, while 3 appends field 5 (28 03).
  ExpectWritten({
      {"tutorial order", WireOf(TutorialMarchRequestInfo{}), "18 00 20 00"},
      {"boosted order", WireOf(boosted), "18 00 20 00 28 03"},
      {"tutorial march", WireOf(TutorialMarchResponseInfo{}), "20 00 28 00 30 00 38 00"},
  });
  EXPECT_EQ(OurSerializer::Deserialize<TutorialMarchResponseInfo>(Hex("28 00"))->DestinationAction, 0);
  // Read as a value of its own type, with the number in field 1, the same action is checked and 3
  // is refused. The message above holds it as a plain number.
  EXPECT_THROW(MessageSerializer::Types().Deserialize(ProtocolType<TutorialMarchDestinationAction>::Key, Hex("08 03")),
               DataError);
}

}  // namespace
}  // namespace orbisk
