// The map's geometry and the value semantics of map and march ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_set>

#include "map_test_support.h"
#include "protocol/map/kingdom_geometry.h"
#include "protocol/map/march_prerequisites.h"
#include "protocol/map/march_targets.h"
#include "protocol/map/march_visuals.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

// Goes through the same std::hash specialisations that unordered containers use. The result is a
// size_t, so where that is 64 bits wide a negative 32-bit hash must arrive zero-extended to match
// the expectations below.
template <class T>
std::size_t HashOf(const T& value) {
  return std::hash<T>{}(value);
}

// Hash, equality and text depend on the coordinates alone; bytes kept from unknown fields take no
// part in any of them.
TEST(MapValues, LocationsCompareHashAndPrintByCell) {
  struct Case {
    std::int32_t X, Y;
    std::uint32_t Hash;
  };
  // The figures fit X * 127 ^ Y in 32-bit arithmetic. For {1, 1} that is 127 ^ 1 = 126, where a
  // sum would give 128, and for {-1, 0} it is -127 reinterpreted as unsigned.
  const Case cases[] = {{0, 0, 0}, {1, 0, 127}, {1, 1, 126}, {0, 5, 5}, {-1, 0, static_cast<std::uint32_t>(-127)}};
  for (const auto& c : cases) {
    EXPECT_EQ(HashOf(At(c.X, c.Y)), c.Hash) << c.X << "," << c.Y;
  }
  auto withExtra = At(12, 345);
  // A varint field with tag 3 and value 1, as a location would keep it after reading a record with
  // a field it does not know.
  withExtra.UnknownFields = {0x18, 0x01};
  EXPECT_EQ(At(12, 345), withExtra);
  EXPECT_NE(At(12, 345), At(345, 12));
  // The cell 0,0 is a real place: a reference to it must not be taken for an absent location.
  EXPECT_FALSE(MakeRef<KingdomLocation>(At(0, 0)) == nullptr);
  EXPECT_EQ(ToString(withExtra), "X: 12, Y: 345");
  EXPECT_EQ(ToString(KingdomLocation{}), "X: 0, Y: 0");
  EXPECT_EQ(ToString(Area(100, 200, 60, 40)), "X: 100, Y: 200, Width: 60, Height: 40");
  // All four fields are written even at zero, as tags 1 to 4 with a one-byte value each.
  EXPECT_EQ(HexOf(OurSerializer::Serialize(KingdomArea{})), "08 00 10 00 18 00 20 00");
}

TEST(MapValues, DistanceIsEuclideanWithoutWrapping) {
  using KingdomGeometry::DistanceTo;
  EXPECT_EQ(DistanceTo(At(0, 0), At(3, 4)), 5.0);
  EXPECT_EQ(DistanceTo(At(3, 4), At(0, 0)), 5.0);
  // The map does not join at its sides: cells 0 and 511 of a row are 511 apart, not 1.
  EXPECT_EQ(DistanceTo(At(0, 5), At(511, 5)), 511.0);
  EXPECT_EQ(DistanceTo(At(7, 7), At(7, 7)), 0.0);
  const auto min = std::numeric_limits<std::int32_t>::min();
  const auto max = std::numeric_limits<std::int32_t>::max();
  // max - min is 2^32 - 1, which does not fit an int32; a difference held in 32 bits would come
  // out as -1 and give a distance of 1.
  EXPECT_EQ(DistanceTo(At(min, 0), At(max, 0)), 4294967295.0);
}

TEST(MapValues, AreasAreClippedAtTheRightAndBottomEdgesOnly) {
  struct Case {
    std::int32_t X, Y, Width, Height, WantWidth, WantHeight;
  };
  // Each wanted size is min(size, limit - origin), with limits of 512 across and 1024 down. X 453
  // leaves 512 - 453 = 59, and Y 1000 leaves 24. A negative origin removes nothing, an origin
  // beyond the edge gives a negative size (512 - 600 = -88), and a negative input size passes
  // through, so callers cannot assume the result is positive.
  const Case cases[] = {
      {452, 0, 60, 40, 60, 40},
      {453, 0, 60, 40, 59, 40},
      {500, 0, 60, 40, 12, 40},
      {0, 1000, 60, 40, 60, 24},
      {0, 984, 60, 40, 60, 40},
      {-10, -10, 60, 40, 60, 40},
      {600, 0, 10, 10, -88, 10},
      {0, 0, -5, 0, -5, 0},
      {10, 10, std::numeric_limits<std::int32_t>::max(), 5, 502, 5},  // no wrap past int32
  };
  for (const auto& c : cases) {
    const auto area = KingdomGeometry::ClippedArea(At(c.X, c.Y), c.Width, c.Height);
    EXPECT_EQ(area.X, c.X);
    EXPECT_EQ(area.Y, c.Y);
    EXPECT_EQ(area.Width, c.WantWidth) << c.X << "," << c.Y;
    EXPECT_EQ(area.Height, c.WantHeight) << c.X << "," << c.Y;
  }
}

TEST(MapValues, ContainmentIsInclusiveAtTheNearEdgesAndExclusiveAtTheFar) {
  using KingdomGeometry::Contains;
  const auto area = Area(10, 20, 5, 5);
  struct Case {
    std::int32_t X, Y;
    bool Inside;
  };
  // The area holds X 10 to 14 and Y 20 to 24; 15 and 25 are the first cells beyond it.
  const Case cases[] = {{10, 20, true},  {14, 24, true}, {15, 20, false},
                        {10, 25, false}, {9, 20, false}, {10, 19, false}};
  for (const auto& c : cases) {
    // The overload taking a location and the one taking plain coordinates must give the same
    // answer.
    EXPECT_EQ(Contains(area, At(c.X, c.Y)), c.Inside) << c.X << "," << c.Y;
    EXPECT_EQ(Contains(area, c.X, c.Y), c.Inside) << c.X << "," << c.Y;
  }
  // With no width the near and far edges coincide, so not even the area's own origin is inside.
  EXPECT_FALSE(Contains(Area(10, 20, 0, 5), At(10, 20)));
  EXPECT_TRUE(Contains(area, area));
  EXPECT_FALSE(Contains(area, Area(10, 20, 6, 5)));
  EXPECT_TRUE(Contains(area, Area(15, 25, 0, 0)));  // an empty area on the far corner
  // Edges near the int32 limits do not wrap around into containing everything.
  const auto max = std::numeric_limits<std::int32_t>::max();
  EXPECT_TRUE(Contains(Area(max - 1, 0, 10, 1), max, 0));
  // The inner area's right edge is 1 + 2147483647 = 2^31, one past the outer edge. Wrapped to 32
  // bits it would be negative and pass as inside.
  EXPECT_FALSE(Contains(Area(0, 0, max, 1), Area(1, 0, max, 1)));
}

Ref<ProtoGuid> Guid(std::int64_t first, std::int64_t second) {
  auto guid = MakeRef<ProtoGuid>();
  guid->FirstPart = first;
  guid->SecondPart = second;
  return guid;
}

Ref<UserId> User(std::int64_t id) {
  auto user = MakeRef<UserId>();
  user->Id = id;
  return user;
}

Ref<AllianceHallId> Hall(std::int32_t kingdom, std::int32_t id) {
  auto hall = MakeRef<AllianceHallId>();
  hall->KingdomId = kingdom;
  hall->Id = id;
  return hall;
}

// Takes the references by value and moves them in; a null argument stands for an absent part of
// the id.
MarchId March(Ref<ProtoGuid> id, Ref<UserId> user, Ref<AllianceHallId> hall) {
  MarchId march;
  march.Id = std::move(id);
  march.UserId = std::move(user);
  march.HallId = std::move(hall);
  return march;
}

TEST(MapValues, MarchIdsCompareEveryPartAndAbsentOnlyEqualsAbsent) {
  const auto base = March(Guid(1, 2), User(5), nullptr);
  EXPECT_EQ(base, March(Guid(1, 2), User(5), nullptr));
  // Each entry departs from base in a single part. The last one matters most: Hall(0, 0) hashes to
  // 0 just as an absent hall does, so only the equality check can tell them apart.
  const MarchId different[] = {
      March(Guid(1, 3), User(5), nullptr), March(nullptr, User(5), nullptr),       March(Guid(1, 2), User(6), nullptr),
      March(Guid(1, 2), nullptr, nullptr), March(Guid(1, 2), User(5), Hall(0, 0)),
  };
  for (const auto& other : different) {
    EXPECT_NE(base, other) << ToString(other);
  }
  // The numbers the peers compute: ((h(Id) * 397) ^ h(UserId)) * 397 ^ h(HallId), absent parts 0.
  EXPECT_EQ(HashOf(March(Guid(1, 2), User(7), nullptr)), 62886388u);
  // Traced: h(Id) = 1 * 397 ^ 2 = 399, and 399 * 397 = 158403 stays as it is because the user is
  // absent. Multiplying by 397 gives 62885991, and XOR with the hall's 3 * 397 ^ 8 = 1199 gives
  // 62887112.
  EXPECT_EQ(HashOf(March(Guid(1, 2), nullptr, Hall(3, 8))), 62887112u);
  EXPECT_EQ(HashOf(March(nullptr, nullptr, Hall(3, 12))), static_cast<std::size_t>(3u * 397u ^ 12u));
  EXPECT_EQ(HashOf(MarchId{}), 0u);
  // The two ids hold separately allocated parts, so the set collapses them only if hashing and
  // equality follow the references to their values.
  std::unordered_set<MarchId> set = {base, March(Guid(1, 2), User(5), nullptr)};
  EXPECT_EQ(set.size(), 1u);
}

TEST(MapValues, MarchIdsPrintTheirOwner) {
  // A user takes precedence over a hall when both are present. Without a user the text falls to
  // the hall form, which shows the hall's Id but not its kingdom.
  EXPECT_EQ(ToString(March(Guid(1, 2), User(5), Hall(3, 12))), "User:5, March:1_2");
  EXPECT_EQ(ToString(March(Guid(1, 2), nullptr, Hall(3, 12))), "AllianceHall:12, March:1_2");
  EXPECT_EQ(ToString(March(nullptr, User(5), nullptr)), "User:5, March:");
  EXPECT_EQ(ToString(MarchId{}), "AllianceHall:, March:");  // no owner is shown as none, never a crash
}

TEST(MapValues, NpcAndSatelliteIdsCompareByValue) {
  NpcCitadelId citadel;
  citadel.KingdomId = 3;
  citadel.Id = 12;
  NpcCitadelId other = citadel;
  other.Id = 13;
  EXPECT_EQ(citadel, NpcCitadelId(citadel));
  EXPECT_NE(citadel, other);
  EXPECT_EQ(HashOf(citadel), static_cast<std::size_t>(3u * 397u ^ 12u));
  EXPECT_EQ(ToString(citadel), "KingdomId: 3, CitadelId: 12");

  NpcId npc;
  npc.Id = Guid(1, 2);
  npc.UserId = User(7);
  NpcId userless = npc;
  // Clearing the copy's reference leaves npc with its own user, so the pair differs only in
  // whether a user is present.
  userless.UserId = nullptr;
  EXPECT_EQ(npc, NpcId(npc));
  EXPECT_NE(npc, userless);
  EXPECT_EQ(HashOf(npc), static_cast<std::size_t>(((1u * 397u) ^ 2u) * 397u ^ 7u));
  EXPECT_EQ(ToString(npc), "Npc_1_2:User_Id: 7");
  // The user's own text follows "User_", so an absent user leaves nothing after the underscore.
  EXPECT_EQ(ToString(userless), "Npc_1_2:User_");

  SatelliteId satellite;
  satellite.Id = -4;
  EXPECT_EQ(satellite, SatelliteId(satellite));
  // -4 must hash to 4294967292; sign extension to a 64-bit size_t would give a different number.
  EXPECT_EQ(HashOf(satellite), static_cast<std::size_t>(static_cast<std::uint32_t>(-4)));
}

TEST(MapValues, TargetFactoriesKeepWhatTheyAreGiven) {
  const auto user = User(5);
  const auto byUser = MarchTargets::FromUserId(user);
  EXPECT_TRUE(Same(byUser->UserId, user));
  // A factory fills only the target it is named for and leaves the alternatives empty.
  EXPECT_FALSE(byUser->HallId || byUser->Location || byUser->CitadelId || byUser->IsNpc);
  const auto hall = Hall(1, 2);
  const auto byHall = MarchTargets::FromAllianceHallId(hall);
  EXPECT_TRUE(Same(byHall->HallId, hall));
  EXPECT_FALSE(byHall->UserId);
  const auto info = MakeRef<UserInfoCropped>();
  const auto target = MarchTargets::FromUserInfo(info);
  // The record stores the kind as a plain int32, hence the cast before comparing.
  EXPECT_EQ(target->MarchTargetKind, static_cast<std::int32_t>(MarchTargetKind::UserTargetKind));
  EXPECT_TRUE(Same(target->UserInfo, info));
  EXPECT_FALSE(target->AllianceHallInfo || target->NpcCitadelInfo);
}

TEST(MapValues, OwnMarchesAreDrawnWithTheirTimersSpan) {
  MarchInfo march;
  march.MarchId = MakeRef<MarchId>(March(Guid(1, 2), User(7), nullptr));
  march.MarchKind = 99;  // carried unchecked
  march.SourceLocation = MakeRef<KingdomLocation>(At(1, 2));
  march.DestinationLocation = MakeRef<KingdomLocation>(At(3, 4));
  march.TimerInfo = MakeRef<TimerInfo>();
  march.TimerInfo->StartTime = 10;
  march.TimerInfo->FinishTime = 20;
  march.TimerInfo->BoostSeconds = 3;
  const auto alliance = MakeRef<AllianceId>();
  const auto visual = MarchVisuals::FromOwnMarch(march, alliance);
  EXPECT_TRUE(Same(visual->MarchId, march.MarchId));
  EXPECT_EQ(visual->MarchKind, 99);
  EXPECT_TRUE(Same(visual->From, march.SourceLocation));
  EXPECT_TRUE(Same(visual->To, march.DestinationLocation));
  EXPECT_TRUE(Same(visual->MarchAllianceId, alliance));
  ASSERT_TRUE(visual->TimerInfo);
  EXPECT_EQ(visual->TimerInfo->StartTime, 10);
  EXPECT_EQ(visual->TimerInfo->FinishTime, 20);
  EXPECT_EQ(visual->TimerInfo->BoostSeconds, 3u);
  march.TimerInfo = nullptr;
  // A march without a timer still gets a visual, only with no timer in it, and the alliance may be
  // null as well.
  EXPECT_FALSE(MarchVisuals::FromOwnMarch(march, nullptr)->TimerInfo);
}

TEST(MapValues, SatisfiedPrerequisitesAreOneSharedAnswer) {
  EXPECT_TRUE(Same(MarchPrerequisites::Satisfied(), MarchPrerequisites::Satisfied()));
  EXPECT_TRUE(MarchPrerequisites::Satisfied()->Result);
  EXPECT_TRUE(MarchPrerequisites::Satisfied()->FailedPrerequisitesID.empty());
  // A refusal carries its reasons in the order given, whereas the satisfied answer has an empty
  // list.
  const auto failed = MarchPrerequisites::Failed({FailedMarchPrerequisitesId::HeroAway});
  EXPECT_FALSE(failed->Result);
  EXPECT_EQ(failed->FailedPrerequisitesID, std::vector{FailedMarchPrerequisitesId::HeroAway});
  EXPECT_FALSE(Same(failed, MarchPrerequisites::Failed({})));
}

}  // namespace
}  // namespace orbisk
