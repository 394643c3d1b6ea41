// What the city, army, item and report records write when little is set: which fields a write leaves out.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

// A key byte is the field number times eight plus the wire type, so 10 00 is field 2 as a zero
// varint. Bytes expected from a fresh record therefore show which fields are written even at zero.
TEST(CityWire, FieldsLeftOutAtTheirDefaults) {
  InventoryItem food;
  food.Itemid = "Food";
  // Minus zero compares equal to zero, so Delta is left out, while the zero in field 2 is still
  // written.
  food.Delta = -0.0;
  EXPECT_EQ(WireOf(food), "0A 04 46 6F 6F 64 10 00");
  // Consumption is written as it is, and a time before the epoch as a plain ten-byte number.
  food.Delta = -0.5;
  food.LastUpdate = -1;
  // Key 21 is field 4 with eight bytes, low byte first, so -0.5 ends in E0 BF. Key 28 is field 5,
  // where -1 fills all 64 bits and takes nine FF bytes and a last 01.
  EXPECT_EQ(WireOf(food), "0A 04 46 6F 6F 64 10 00 21 00 00 00 00 00 00 E0 BF 28 FF FF FF FF FF FF FF FF FF 01");
  EXPECT_TRUE(OurSerializer::Deserialize<InventoryItems>({})->Items.empty());
  EXPECT_EQ(WireOf(InventoryStartItem{}), "10 00 18 00");
  EXPECT_EQ(WireOf(InventoryItems{}), "");
  EXPECT_EQ(WireOf(LootAck{}), "");
  EXPECT_EQ(WireOf(LazyLootBag{}), "10 00");
  SlotItem slot;
  slot.InventoryItemId = "A";
  EXPECT_EQ(WireOf(slot), "0A 01 41");
  EXPECT_EQ(WireOf(AutoHealArmyData{}), "");
  // Key 09 announces an eight-byte value in field 1, and here the zero is written, unlike the
  // Delta above.
  EXPECT_EQ(WireOf(HospitalV2Data{}), "09 00 00 00 00 00 00 00 00");
  EXPECT_EQ(WireOf(HealingBonusData{}), "08 00 10 00 18 00 20 00");
  EXPECT_EQ(WireOf(TimerInfo{}), "10 00 18 00 20 00 28 00");
  EXPECT_EQ(WireOf(CityCell{}), "10 00");
  EXPECT_EQ(WireOf(BuildRequest{}), "10 00");
  EXPECT_EQ(WireOf(CityBuildings{}), "");
  EXPECT_EQ(WireOf(ResearchInfo{}), "10 00");
  EXPECT_EQ(WireOf(KimgdomEventBoost{}), "");
  EXPECT_EQ(WireOf(ReportWrapper{}), "08 00 38 00");
  EXPECT_EQ(WireOf(ReportWrapperWithId{}), "10 00 18 00");
  EXPECT_EQ(WireOf(UserReportInfo{}), "10 00 20 00 28 00 30 00");
  EXPECT_EQ(WireOf(ReportInfoContainer{}), "08 00");

  Requirement building;
  building.RequirementType = RequirementType::BuildingRequirement;
  // The nested record writes both of its zeros, four bytes in all, hence 22 04 before them. The
  // empty InventoryId adds nothing.
  building.Building = MakeRef<BuildingWithLevel>();
  building.InventoryId = "";
  EXPECT_EQ(WireOf(building), "08 02 22 04 08 00 10 00");
  // A missing InventoryId reads back as empty text, so leaving it out loses nothing.
  EXPECT_EQ(OurSerializer::Deserialize<Requirement>(Hex("08 02"))->InventoryId, "");

  BoostProviderId provider;
  provider.TalentId = "";
  EXPECT_EQ(WireOf(provider), "08 00");
  BoostRequest request;
  // Here empty text differs from unset: it is written as field 2 with length 0, whereas the empty
  // TalentId above disappears.
  request.InventoryId = std::string();
  EXPECT_EQ(WireOf(request), "12 00");
}

// A new record holds 0 in its enum field. Where the enum declares no 0, the write throws until a
// caller picks a value.
TEST(CityWire, EnumsWithoutZeroCannotBeWrittenUnset) {
  EXPECT_THROW(OurSerializer::Serialize(HealingQueueDelta{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(ResearchChangedNotification{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(InventoryDeltaNotification{}), ArgumentOutOfRangeError);
  // Reads check the same way: 0E is 14, which the enum does not declare, and a 0 sent by a peer is
  // refused just like a 3.
  EXPECT_THROW(OurSerializer::Deserialize<InventoryDeltaNotification>(Hex("10 0E")), DataError);
  EXPECT_THROW(OurSerializer::Deserialize<HealingQueueDelta>(Hex("08 03")), DataError);
  EXPECT_THROW(OurSerializer::Deserialize<HealingQueueDelta>(Hex("08 00")), DataError);
}

TEST(CityWire, BoosterCardsAndEventBoostsKeepTheirDocumentedForms) {
  BoostersReliableOnHeroPresenceList hero;
  // The two kinds are numbers 1 and 60 (hex 3C). They are written with a key each, but a read must
  // also take the packed run 0A 02 01 3C.
  hero.List = {BoostKind::BuildingSpeedPercent, BoostKind::HeroHealthRegenerationPercent};
  EXPECT_EQ(WireOf(hero), "08 01 08 3C");
  for (const char* form : {"08 01 08 3C", "0A 02 01 3C"}) {
    EXPECT_EQ(OurSerializer::Deserialize<BoostersReliableOnHeroPresenceList>(Hex(form))->List, hero.List) << form;
  }
  // The number 2 lies between declared kinds but is not one itself, so the check cannot be a
  // simple range test. Both list forms must apply it.
  for (const char* undeclared : {"08 02", "0A 02 01 02"}) {
    EXPECT_THROW(OurSerializer::Deserialize<BoostersReliableOnHeroPresenceList>(Hex(undeclared)), DataError)
        << undeclared;
  }

  ActiveBoosterCardData card;
  // BoosterId keeps present-and-empty apart from unset: the first writes 0A 00, the second
  // nothing.
  card.BoosterId = std::string{};
  EXPECT_EQ(WireOf(card), "0A 00");
  EXPECT_EQ(WireOf(ActiveBoosterCardData{}), "");
  EXPECT_FALSE(OurSerializer::Deserialize<ActiveBoosterCardData>(Hex("0A 01 41"))->TimerId);

  KimgdomEventBoost ending;
  // Zero is the left-out value of FinishTime, so -1 is written, in ten bytes, and a payload
  // without the field reads back as 0.
  ending.FinishTime = -1;
  EXPECT_EQ(WireOf(ending), "10 FF FF FF FF FF FF FF FF FF 01");
  const auto plain = OurSerializer::Deserialize<KimgdomEventBoost>(Hex("0A 01 41"));
  EXPECT_EQ(plain->FinishTime, 0);
  EXPECT_FALSE(plain->BoostValue);
  EXPECT_EQ(WireOf(KimgdomEventBoostList{}), "");
  EXPECT_TRUE(OurSerializer::Deserialize<KimgdomEventBoostList>({})->Events.empty());
}

TEST(CityWire, HealingQueuesAndSurvivalRatesCarryTheirDeclaredKinds) {
  HealingQueueDelta removed;
  removed.ChangeKind = HealingQueueChangeKind::HealingQueueRemoved;
  removed.AssociatedTimerId = MakeRef<TimerId>();
  removed.AssociatedTimerId->Id = std::string("T");
  // Lengths nest: the text takes 0A 01 54, three bytes, so the timer id is announced as 12 03.
  EXPECT_EQ(WireOf(removed), "08 02 12 03 0A 01 54");
  const auto none = OurSerializer::Deserialize<AutoHealArmyData>({});
  EXPECT_FALSE(none->TimerId || none->InProgress);

  UnitSurvivalRate rate;
  rate.ClashOcurredAt = ClashOccuredAt::ClashNearReservedClashSpotKind3;
  rate.PlayerRole = PlayerRoleInBattle::DefenceAid;
  rate.SurvivalRate = 0.5;
  // The kinds travel as their numbers, 9 and 4, and the rate as an eight-byte value whose last
  // bytes E0 3F mark 0.5.
  EXPECT_EQ(WireOf(rate), "08 09 10 04 19 00 00 00 00 00 00 E0 3F");
  // The cast puts an undeclared 5 into the enum, which C++ allows, so the writer has to check the
  // value itself.
  rate.PlayerRole = static_cast<PlayerRoleInBattle>(5);
  EXPECT_THROW(OurSerializer::Serialize(rate), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(UnitSurvivalRate{}), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace orbisk
