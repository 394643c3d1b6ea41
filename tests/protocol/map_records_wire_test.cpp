// The bytes of the map's records (citadels, joint attacks, reinforcements, ruins and deposits, satellites, kingdoms
// and migration, markers and the watch tower, the map layout), as their peers write and read them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

constexpr std::uint64_t kMaxU64 = std::numeric_limits<std::uint64_t>::max();
// With all 64 bits set, nine bytes carry seven bits each and the tenth the last one. The greatest
// unsigned value and a signed -1 therefore share these bytes.
const std::string kTen = "FF FF FF FF FF FF FF FF FF 01";

TEST(MapRecordsWire, FreshRecordsWriteTheirAlwaysWrittenFields) {
  // A blank entry means that every field was left out. Key 19 in the event weight is field 3 as an
  // eight-byte value, so its zero costs nine bytes with the key.
  ExpectWritten({
      {"citadel id", WireOf(NpcCitadelId{}), "08 00 10 00"},
      {"participant", WireOf(JointAttackParticipantCharacteristics{}), "20 00"},
      {"reinforcement", WireOf(ReinforcementEntry{}), ""},
      {"reinforcements", WireOf(ReinforcementsList{}), ""},
      {"streak", WireOf(SustainedAttackStreak{}), "08 00 10 00"},
      {"ruins", WireOf(PassiveRuinsData{}), "08 00 10 00 28 00 30 00"},
      {"ruins cell", WireOf(PassiveRuinsCellInfo{}), "08 00 10 00 18 00"},
      {"deposit", WireOf(KingdomResourceContainer{}), "08 00 10 00"},
      {"deposit cell", WireOf(KingdomMapResourceCell{}), ""},
      {"satellite id", WireOf(SatelliteId{}), "08 00"},
      {"satellite", WireOf(RpcSatelliteData{}), "08 00 28 00 38 00"},
      {"satellite record", WireOf(SatelliteData{}), "08 00 30 00"},
      {"siege", WireOf(SatelliteSiegeData{}), "10 00"},
      {"satellite event", WireOf(CurrentSatelliteEventData{}), "08 00 10 00"},
      {"lost satellite", WireOf(LostSatelliteLogData{}), "10 00 18 00 28 00"},
      {"event weight", WireOf(SatelliteEventTypeWeight{}), "08 00 10 00 19 00 00 00 00 00 00 00 00"},
      {"kingdom stats", WireOf(KingdomStats{}), "08 00 10 00 18 00"},
      {"kingdom", WireOf(KingdomInfoCropped{}), "08 00"},
      {"geography", WireOf(KingdomGeographyInfoCropped{}), ""},
      {"migrate", WireOf(UserMigrateRequest{}), ""},
      {"migrated", WireOf(MigrateToKingdomResult{}), "08 00 10 00"},
      {"marker", WireOf(KingdomMarker{}), "10 00 20 00"},
      {"marker request", WireOf(KingdomMarkerRequest{}), "10 00"},
      {"watch tower search", WireOf(WatchTowerRequest{}), "08 00"},
      {"watch tower object", WireOf(WatchTowerObject{}), "08 00 10 00"},
      {"watch tower page", WireOf(WatchTowerObjects{}), "10 00"},
      {"tile", WireOf(TileInfo{}), "08 00"},
      {"map request", WireOf(KingdomMapRequest{}), "08 00"},
      {"map cell", WireOf(KingdomMapCell{}), "10 00 18 00 40 00"},
      {"biome", WireOf(BiomeDescriptor{}), "08 00 10 00 18 00 20 00 28 00"},
  });
}

TEST(MapRecordsWire, SetFieldsGoWhereTheirPeersLookForThem) {
  JointAttackRequest joint;
  // The enum's number goes on the wire, not the hours: In8Hour is 5, in field 4. It has to be set,
  // as a fresh request cannot be written.
  joint.StartIn = JointAttackStartSpan::In8Hour;
  ReinforcementEntry joined;
  joined.IsParticipantOfJointAttack = true;
  KingdomResourceContainer gold;
  gold.ResourceType = ResourceType::Gold;
  // The greatest unsigned value shows that the full 64 bits are kept; the read further down must
  // return the same number and not -1.
  gold.StoredAtLocation = kMaxU64;
  SatelliteCheckResponse yes;
  yes.SatelliteId = 5;
  yes.Code = SatelliteCheckResponseCode::PositiveResponse;
  SatelliteCheckResponse no = yes;
  // The negative code is 0 and is still written as 10 00, so a peer sees an explicit refusal
  // rather than a missing answer.
  no.Code = SatelliteCheckResponseCode::NegativeResponse;
  RpcSatelliteData claimed;
  // A claim time of zero would be left out. At -1 the field follows the three that are written
  // anyway, under key 50, which is field 10.
  claimed.GoldLastClaimedAt = -1;
  KingdomGeographyInfoCropped place;
  place.X = 3;
  // Region is a plain integer in this record, so the enum value needs a cast. Field 2 is unset and
  // missing from the bytes, which go from field 1 straight to field 3.
  place.Region = static_cast<std::int32_t>(KingdomRegionKind::Centre);
  place.Level = 2;
  UserMigrateResponce refused;
  // Each reason gets a key of its own: 10 01, then 10 05.
  refused.CantMigrateReasons = {CantMigrateReason::MarchesPresentReason, CantMigrateReason::RecentlyMovedReason};
  MigrateToKingdomResult moved;
  moved.Success = true;
  KingdomEventDescriptor unnamed;
  // An empty id that is present is written as 0A 00.
  unnamed.Id = std::string{};
  WatchTowerRequest hideouts;
  hideouts.GeneratorIsMonsterHideout = true;
  WatchTowerObjects pages;
  pages.PagesCount = 3;
  TileDescriptor hostile;
  hostile.NpcCitadelState = NpcCitadelState::Hostile;
  KingdomMapCell cell;
  cell.TileConfiguration = 1;
  cell.TextureVersion = 2;
  // Key 35 is field 6 with four bytes, low byte first, so 0.5 appears as 00 00 00 3F.
  cell.DecoreOffsetX = 0.5f;
  cell.LockedToSpawn = true;
  KingdomMapCell decorated;
  decorated.DecorType = std::string("a");
  // An empty ground type is still written, as 4A 00. Fields go out by number and not in the order
  // they were set, so it comes before the decor type, key 52.
  decorated.GroundType = std::string{};
  KingdomMapCell signedZero;
  // Minus zero equals zero, so the offset is left out and a reader gets plain zero; the sign is
  // lost.
  signedZero.DecoreOffsetY = -0.0f;
  KingdomMapCell notANumber;
  // NaN is equal to no value, not even the default, so it is written under key 3D, field 7.
  notANumber.DecoreOffsetY = std::nanf("");
  ExpectWritten({
      {"joint attack in 8 hours", WireOf(joint), "18 00 20 05"},
      {"joint reinforcement", WireOf(joined), "28 01"},
      {"gold deposit", WireOf(gold), "08 " + kTen + " 10 06"},
      {"positive check", WireOf(yes), "08 05 10 01"},
      {"negative check", WireOf(no), "08 05 10 00"},
      {"claimed before the epoch", WireOf(claimed), "08 00 28 00 38 00 50 " + kTen},
      {"place", WireOf(place), "08 03 18 01 20 02"},
      {"refused", WireOf(refused), "10 01 10 05"},
      {"moved", WireOf(moved), "08 01 10 00"},
      {"unnamed event", WireOf(unnamed), "0A 00 18 00 20 00"},
      {"hideouts", WireOf(hideouts), "08 00 20 01"},
      {"pages", WireOf(pages), "10 00 50 03"},
      {"hostile tile", WireOf(hostile), "08 03"},
      {"cell", WireOf(cell), "10 01 18 02 35 00 00 00 3F 40 01"},
      {"decorated cell", WireOf(decorated), "10 00 18 00 40 00 4A 00 52 01 61"},
      {"signed zero offset", WireOf(signedZero), "10 00 18 00 40 00"},
      {"offset not a number", WireOf(notANumber), "10 00 18 00 3D 00 00 C0 7F 40 00"},
  });
  EXPECT_EQ(OurSerializer::Deserialize<KingdomResourceContainer>(OurSerializer::Serialize(gold))->StoredAtLocation,
            kMaxU64);
  // The payload carries field 1 alone, so the claim time has to come back as the zero that a write
  // leaves out.
  EXPECT_EQ(OurSerializer::Deserialize<RpcSatelliteData>(Hex("08 00"))->GoldLastClaimedAt, 0);

  // Reasons read one per field or packed append to those held.
  for (const char* bytes : {"10 01 10 05", "12 02 01 05"}) {
    UserMigrateResponce held;
    // Reading into a record that already holds a reason shows that lists grow and are not
    // replaced: the held one stays first. Code that reuses a record must clear its lists itself.
    held.CantMigrateReasons = {CantMigrateReason::InternalError};
    OurSerializer::DeserializeInto(held, Hex(bytes));
    EXPECT_EQ(held.CantMigrateReasons,
              (std::vector{CantMigrateReason::InternalError, CantMigrateReason::MarchesPresentReason,
                           CantMigrateReason::RecentlyMovedReason}))
        << bytes;
  }
  WatchTowerObjects page;
  page.Objects = {MakeRef<WatchTowerObject>()};
  // The incoming object becomes a second element and is not merged into the one already there, as
  // a single nested record would be.
  OurSerializer::DeserializeInto(page, Hex("0A 04 08 01 10 00"));
  EXPECT_EQ(page.Objects.size(), 2u);
}

TEST(MapRecordsWire, EnumFieldsRefuseWhatTheirEnumsDoNotDeclare) {
  // These fresh records hold 0 in an enum that does not declare it, so they cannot be written
  // until the field is set.
  EXPECT_THROW(OurSerializer::Serialize(JointAttackRequest{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(ReinforcementNotification{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(TileDescriptor{}), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Serialize(SatelliteLostData{}), ArgumentOutOfRangeError);
  KingdomMarker yellow;
  // A fresh marker can be written, so 0 is a valid type; the cast to 3 alone causes the refusal.
  yellow.Type = static_cast<KingdomMarkerType>(3);
  EXPECT_THROW(OurSerializer::Serialize(yellow), ArgumentOutOfRangeError);
  BiomeDescriptor beyond;
  beyond.ZoneId = static_cast<BiomeZoneEnum>(4);
  EXPECT_THROW(OurSerializer::Serialize(beyond), ArgumentOutOfRangeError);
  // Neither 0 nor 11 is a declared reason. Both fit in one byte, so key 10 and the number make a
  // complete message, and the element check must hold for writes and reads alike.
  for (const int odd : {0, 11}) {
    UserMigrateResponce refused;
    refused.CantMigrateReasons = {static_cast<CantMigrateReason>(odd)};
    EXPECT_THROW(OurSerializer::Serialize(refused), ArgumentOutOfRangeError) << odd;
    EXPECT_THROW(OurSerializer::Deserialize<UserMigrateResponce>(Bytes{0x10, static_cast<std::uint8_t>(odd)}),
                 DataError)
        << odd;
  }
  // Each read is stored as a function so that it runs inside the expected throw below, and a
  // failure names its case.
  const struct {
    const char* name;
    std::function<void()> read;
  } reads[] = {
      {"citadel state 4", [] { OurSerializer::Deserialize<TileDescriptor>(Hex("08 04")); }},
      {"joint attack state 3", [] { OurSerializer::Deserialize<JointAttackInfo>(Hex("28 03")); }},
      {"reinforcement action 4", [] { OurSerializer::Deserialize<ReinforcementNotification>(Hex("10 04")); }},
      {"marker type 3", [] { OurSerializer::Deserialize<KingdomMarker>(Hex("10 03")); }},
      {"zone 4", [] { OurSerializer::Deserialize<BiomeDescriptor>(Hex("08 04")); }},
      {"resource 7", [] { OurSerializer::Deserialize<KingdomResourceContainer>(Hex("10 07")); }},
  };
  for (const auto& r : reads) EXPECT_THROW(r.read(), DataError) << r.name;

  // Plain numbers carry any value.
  PassiveRuinsData ruins;
  // The state is a plain integer here, so a 7 survives a write and a read. Code that uses it must
  // handle numbers it does not know.
  ruins.PassiveRuinState = 7;
  EXPECT_EQ(OurSerializer::Deserialize<PassiveRuinsData>(OurSerializer::Serialize(ruins))->PassiveRuinState, 7);
  IncomingAttackData attack;
  attack.MarchKind = 9;
  EXPECT_EQ(OurSerializer::Deserialize<IncomingAttackData>(OurSerializer::Serialize(attack))->MarchKind, 9);
  KingdomGeographyInfoCropped far;
  // Region is filled from an enum above, yet nothing checks it on the wire: a 9 comes back
  // unchanged.
  far.Region = 9;
  EXPECT_EQ(OurSerializer::Deserialize<KingdomGeographyInfoCropped>(OurSerializer::Serialize(far))->Region, 9);
}

}  // namespace
}  // namespace orbisk
