// Value semantics of the alliance ids, names and help and wall ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <unordered_set>

#include "protocol/messages.h"
#include "protocol/social/alliance_hall_essential_info_ex.h"

namespace orbisk {
namespace {

// Checks which parts of each id or record decide equality, and that records found equal also hash
// alike. HashOf goes through std::hash, the same path that unordered containers take, and Alliance
// makes a fresh AllianceId on each call, so two equal ids are not simply one shared object.
// Expected hashes are spelled out as running hash * 397 ^ next part, with an absent part counting
// as 0. The last test reads one record first without and then with its nested Info.
template <class T>
std::size_t HashOf(const T& value) {
  return std::hash<T>{}(value);
}

Ref<AllianceId> Alliance(std::int32_t kingdom, std::int32_t id) {
  auto alliance = MakeRef<AllianceId>();
  alliance->KingdomId = kingdom;
  alliance->Id = id;
  return alliance;
}

TEST(SocialValues, AllianceAndHallIdsCompareHashAndPrintByKingdomAndNumber) {
  const auto id = Alliance(1, 2);
  auto withExtra = *id;
  // These bytes are field 3 with value 1, which the id does not know; such leftovers must not
  // count in equality.
  withExtra.UnknownFields = {0x18, 0x01};
  EXPECT_EQ(*id, withExtra);
  EXPECT_NE(*id, *Alliance(2, 1));
  // 1 * 397 ^ 2 = 399, while the swapped id above would give 2 * 397 ^ 1 = 795.
  EXPECT_EQ(HashOf(*id), 399u);
  EXPECT_EQ(ToString(*id), "KingdomId: 1, Id: 2");

  AllianceHallId hall;
  hall.KingdomId = 3;
  hall.Id = 12;
  AllianceHallId other = hall;
  other.KingdomId = 4;
  EXPECT_NE(hall, other);
  EXPECT_EQ(HashOf(hall), static_cast<std::size_t>(3u * 397u ^ 12u));
  EXPECT_EQ(ToString(hall), "KingdomId: 3, HallId: 12");
  // The duplicate collapses only because hash and equality agree; hall and other differ in kingdom
  // alone and both stay.
  std::unordered_set<AllianceHallId> halls = {hall, hall, other};
  EXPECT_EQ(halls.size(), 2u);
}

TEST(SocialValues, AnAlliancesPublicRecordIsTheSameAllianceWhateverItsNameSays) {
  AllianceInfoCropped a;
  a.AllianceId = Alliance(1, 2);
  a.AllianceName = "Old";
  AllianceInfoCropped b;
  b.AllianceId = Alliance(1, 2);
  b.AllianceName = "New";
  b.ActualKingdom = 9;
  EXPECT_EQ(a, b);
  EXPECT_EQ(HashOf(a), HashOf(b));
  // The same 399 as the bare id, so neither the name nor ActualKingdom enters the hash.
  EXPECT_EQ(HashOf(a), 399u);
  EXPECT_EQ(AllianceInfoCropped{}, AllianceInfoCropped{});
  EXPECT_NE(a, AllianceInfoCropped{});
  EXPECT_EQ(HashOf(AllianceInfoCropped{}), 0u);
}

TEST(SocialValues, NamesAndIdsCompareEachPartAbsentOnlyEqualToAbsent) {
  AllianceName name;
  name.Name = "Wolves";
  name.Tag = "WLF";
  AllianceName absentTag = name;
  absentTag.Tag = nullptr;
  AllianceName emptyTag = name;
  emptyTag.Tag = "";
  EXPECT_EQ(name, AllianceName(name));
  EXPECT_EQ(HashOf(name), HashOf(AllianceName(name)));
  EXPECT_NE(name, absentTag);
  EXPECT_NE(absentTag, emptyTag);
  EXPECT_NE(name, emptyTag);

  AllianceHelpId help;
  help.UserId = MakeRef<UserId>();
  help.UserId->Id = 5;
  help.Id = MakeRef<ProtoGuid>();
  help.Id->FirstPart = 1;
  AllianceHelpId noGuid = help;
  noGuid.Id = nullptr;
  EXPECT_NE(help, noGuid);
  EXPECT_EQ(HashOf(noGuid), static_cast<std::size_t>(5u * 397u));
  // The guid's own hash is 1 * 397 ^ 0, so the whole is 1985 ^ 397 = 1612.
  EXPECT_EQ(HashOf(help), static_cast<std::size_t>(5u * 397u ^ (1u * 397u)));

  AllianceWallMessageId wall;
  wall.AllianceId = Alliance(1, 2);
  wall.Id = 0x100000003;
  AllianceWallMessageId otherMessage = wall;
  // Differs from wall only above the low 32 bits, so a comparison cut to 32 bits would call them
  // equal.
  otherMessage.Id = 3;
  EXPECT_NE(wall, otherMessage);
  // The 64-bit number is folded to its upper half xor its lower half, 1 ^ 3 = 2, before it joins
  // 399 * 397.
  EXPECT_EQ(HashOf(wall), static_cast<std::size_t>(399u * 397u ^ (1u ^ 3u)));
  EXPECT_EQ(HashOf(AllianceWallMessageId{}), 0u);
}

TEST(SocialValues, AHallsEssentialRecordReadsSafelyWithoutInfo) {
  AllianceHallEssentialInfo hall;
  EXPECT_FALSE(AllianceHallEssentialInfoEx::HallId(hall));
  EXPECT_FALSE(AllianceHallEssentialInfoEx::RulingAlliance(hall));
  EXPECT_EQ(AllianceHallEssentialInfoEx::CurrentTax(hall), 0);
  hall.Info = MakeRef<AllianceHallInfoCropped>();
  hall.Info->HallId = MakeRef<AllianceHallId>();
  hall.Info->CapturedBy = Alliance(1, 2);
  hall.Info->CurrentTax = 15;
  EXPECT_TRUE(Same(AllianceHallEssentialInfoEx::HallId(hall), hall.Info->HallId));
  EXPECT_TRUE(Same(AllianceHallEssentialInfoEx::RulingAlliance(hall), hall.Info->CapturedBy));
  EXPECT_EQ(AllianceHallEssentialInfoEx::CurrentTax(hall), 15);
}

}  // namespace
}  // namespace orbisk
