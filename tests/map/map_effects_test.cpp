// Effects on map cells: the marks of gathering and sieges, the teleport of a city moved by a push, a city shooting
// back at an army in the last seconds of its march, and the outline of an alliance hall's territory.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/motion/animator.h"
#include "engine/scene/transform.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_cell_effects.h"
#include "map/controllers/map_view_shootback_controller.h"
#include "map/controllers/map_view_teleport_effect_controller.h"
#include "map/controllers/map_view_user_alliance_hall_controller.h"
#include "map/view/map_view_context.h"
#include "map_view_fixture.h"
#include "state/map/map_marches_manager.h"

namespace orbisk {
namespace {

using T = KingdomCellObjectType;

struct MapEffectsTest : MapViewTest {
  template <class C>
  C& Controller() {
    return *view->ViewContext()->Get<C>();
  }
  Ref<KingdomCellObjectRpc> City(std::int64_t owner) {
    auto city = MakeRef<KingdomCellObjectRpc>();
    city->ObjectType = static_cast<std::int32_t>(T::UserCity);
    city->ObjectLevel = 3;
    city->CityOwnerId = MakeRef<UserId>();
    city->CityOwnerId->Id = owner;
    return city;
  }
  MapViewCell* CellView(MapPoint point) { return Controller<MapViewCellController>().Get(point); }
};

TEST_F(MapEffectsTest, GatheringAndSiegeMarksFollowTheirCells) {
  SignIn(100, 200);
  Show();
  const MapPoint deposit{102, 201}, satellite{98, 199};
  Place(deposit.x, deposit.y, T::ResourceGenerator, 2);
  auto sieged = MakeRef<KingdomCellObjectRpc>();
  sieged->ObjectType = static_cast<std::int32_t>(T::NPC_Village);
  sieged->ObjectLevel = 2;
  Kingdom().Grid().Update(satellite, sieged, true);
  Frames(2);
  auto& deposits = Controller<MapViewActiveDepositEffectController>();
  auto& sieges = Controller<MapViewSatelliteSiegeController>();
  EXPECT_EQ(deposits.Get(deposit), nullptr);
  EXPECT_EQ(sieges.Get(satellite), nullptr);

  // A march starts gathering; any object under siege gets the swords.
  auto gathered = MakeRef<KingdomCellObjectRpc>(*Kingdom().Grid().Get(deposit)->Data);
  gathered->MarchId = MakeMarch(1, 5, {}, {}, 0, 0)->MarchId;
  Kingdom().Grid().Update(deposit, gathered, true);
  auto besieged = MakeRef<KingdomCellObjectRpc>(*sieged);
  besieged->SatelliteData = MakeRef<CompressedSatelliteData>();
  besieged->SatelliteData->SiegeData = MakeRef<SatelliteSiegeData>();
  Kingdom().Grid().Update(satellite, besieged, true);
  Frames(2);
  ASSERT_NE(deposits.Get(deposit), nullptr);
  EXPECT_EQ(deposits.Get(deposit)->RequestedName(), "element_active_deposit");
  ASSERT_TRUE(deposits.Get(deposit)->View());
  EXPECT_EQ(deposits.Get(deposit)->View()->Parent(), view->TransformProvider().ElementsTransform());
  ASSERT_NE(sieges.Get(satellite), nullptr);
  EXPECT_EQ(sieges.Get(satellite)->RequestedName(), "element_swords");

  // The march leaves and the siege ends.
  auto left = MakeRef<KingdomCellObjectRpc>(*gathered);
  left->MarchId = {};
  Kingdom().Grid().Update(deposit, left, true);
  Kingdom().Grid().Update(satellite, sieged, true);
  Frames(1);
  EXPECT_EQ(deposits.Get(deposit), nullptr);
  EXPECT_EQ(sieges.Get(satellite), nullptr);
  // A deposit that became something else keeps its mark until its cell leaves the view.
  Kingdom().Grid().Update(deposit, gathered, true);
  Kingdom().Grid().Update(deposit, sieged, true);
  Frames(1);
  EXPECT_NE(deposits.Get(deposit), nullptr);
  Jump({300, 600});
  Frames(2);
  EXPECT_EQ(deposits.Get(deposit), nullptr);
  EXPECT_EQ(deposits.Count(), 0u);
}

TEST_F(MapEffectsTest, ThePlayersSatelliteShowsItsRunningEventWithoutAMapUpdateAndLosesItWithTheSatellite) {
  SignIn(100, 200);
  Show();
  const auto satellite = [&](MapPoint cell, std::int32_t id) {
    auto object = MakeRef<KingdomCellObjectRpc>();
    object->ObjectType = static_cast<std::int32_t>(T::SatelliteCity);
    object->ObjectLevel = 2;
    object->SatelliteData = MakeRef<CompressedSatelliteData>();
    object->SatelliteData->SatelliteId = id;
    Kingdom().Grid().Update(cell, object, false);
  };
  const MapPoint mine{102, 199}, theirs{98, 201};
  satellite(mine, 7);
  satellite(theirs, 8);
  Frames(2);
  auto& events = Controller<MapViewSatelliteEventController>();
  EXPECT_EQ(events.Count(), 0u);
  const auto record = [&](std::int32_t id, std::int64_t owner, bool running) {
    auto data = MakeRef<RpcSatelliteData>();
    data->SatelliteId = id;
    data->Owner = MakeRef<UserId>();
    data->Owner->Id = owner;
    if (running) data->CurrentEvent = MakeRef<CurrentSatelliteEventData>();
    return data;
  };
  auto& satellites = state.SatelliteManager();
  satellites.OnSatelliteChanged(record(7, kPlayer, true));
  ASSERT_NE(events.Get(mine), nullptr);
  EXPECT_EQ(events.Get(mine)->SatelliteId, 7);
  EXPECT_EQ(events.Get(mine)->RequestedName(), "element_satellite_event");
  EXPECT_EQ(events.Get(theirs), nullptr);
  // Taken by another player: the satellite leaves the player's list and its mark goes.
  satellites.OnSatelliteChanged(record(7, kPlayer + 1, true));
  EXPECT_EQ(events.Get(mine), nullptr);
}

TEST_F(MapEffectsTest, ACityMovedByAPushTeleportsOutOfItsOldCellAndIntoItsNewOne) {
  SignIn(100, 200);
  Show();
  const MapPoint from{103, 202}, to{97, 198};
  Kingdom().Grid().Update(from, City(500), false);
  Frames(3);
  ASSERT_NE(CellView(from), nullptr);
  auto& teleports = Controller<MapViewTeleportEffectController>();

  Kingdom().Grid().Remove(from, true);
  Kingdom().Grid().Update(to, City(500), true);
  Frames(3);
  EXPECT_EQ(CellView(from), nullptr);
  EXPECT_EQ(teleports.Departures(), 1u);
  // The copy at the old cell plays the departure, the city at the new cell the arrival.
  const auto copies = view->TransformProvider().CellTransform()->Children();
  const auto playing = [&](const char* state) {
    return std::ranges::count_if(copies, [&](const auto& object) {
      auto animator = object->template GetComponent<engine::Animator>();
      return animator && animator->IsInState(state) && object->FindChild("TeleportVFX");
    });
  };
  EXPECT_EQ(playing(MapViewTeleportEffectController::TeleportOutAnimationName), 1);
  EXPECT_EQ(playing(MapViewTeleportEffectController::TeleportInAnimationName), 1);
  ASSERT_NE(CellView(to), nullptr);
  EXPECT_TRUE(CellView(to)->View()->FindChild("TeleportVFX"));

  // Two seconds on, the copy and its effect are gone.
  Frames(70);
  EXPECT_EQ(teleports.Departures(), 0u);

  // Cities that come and go with an area play nothing.
  Kingdom().Grid().Update({104, 204}, City(501), false);
  Frames(3);
  ASSERT_NE(CellView({104, 204}), nullptr);
  EXPECT_FALSE(CellView({104, 204})->View()->FindChild("TeleportVFX"));
}

TEST_F(MapEffectsTest, ACityThatLeavesWithoutItsEffectLeavesNoCopyBehind) {
  log.ExpectErrors(1);
  assets.library.AddSource(MapViewTeleportEffectController::TeleportVfxPath, "<NotATemplate");
  SignIn(100, 200);
  Show();
  const MapPoint from{103, 202};
  Kingdom().Grid().Update(from, City(500), false);
  Frames(3);
  ASSERT_NE(CellView(from), nullptr);
  auto& teleports = Controller<MapViewTeleportEffectController>();

  Kingdom().Grid().Remove(from, true);
  Frames(3);
  EXPECT_EQ(teleports.Departures(), 1u);
  Frames(70);
  EXPECT_EQ(teleports.Departures(), 0u);
}

TEST_F(MapEffectsTest, ACityShootsBackAtAnArmyOfAnotherPlayerInItsLastFiveSeconds) {
  SignIn(100, 200);
  Show();
  const MapPoint city{101, 201};
  Kingdom().Grid().Update(city, City(500), false);
  SetClock(0);
  Frames(2);
  auto& marches = Kingdom().Marches();
  marches.Add(MakeMarch(1, 900, {110, 206}, city, 0, 20));
  marches.Add(MakeMarch(2, 500, {112, 204}, city, 0, 20));
  marches.Add(MakeMarch(3, 901, {96, 196}, city, 0, 20, MarchKind::SpyMarch));
  marches.Add(MakeMarch(4, 902, {95, 206}, city, 0, 40));
  Frames(2);
  auto& shootback = Controller<MapViewShootbackController>();
  auto* cell = shootback.Get(city);
  ASSERT_NE(cell, nullptr);
  // The owner's own army and the spy are not recorded against the city.
  EXPECT_EQ(cell->Marches().size(), 2u);
  const auto id = [&](std::int64_t n, std::int64_t owner) { return *MakeMarch(n, owner, {}, {}, 0, 0)->MarchId; };
  SetClock(13.5);
  Frames(2);
  EXPECT_FALSE(cell->Effect(id(1, 900)));
  SetClock(15.2);
  Frames(2);
  const auto effect = cell->Effect(id(1, 900));
  ASSERT_TRUE(effect);
  EXPECT_FALSE(cell->Effect(id(4, 902)));
  EXPECT_EQ(effect->Parent(), view->TransformProvider().ShootBackTransform());
  const auto world = DVector3Ex::ToVector3(Map().Converter().MapToWorld(city));
  EXPECT_NEAR(effect->Transform().LocalPosition().x, world.x, 1e-4);
  EXPECT_NEAR(effect->Transform().LocalPosition().z, world.z, 1e-4);

  // A reply that repeats the march as it was leaves its effect playing; a march on a new way starts it again.
  marches.Update(MakeMarch(1, 900, {110, 206}, city, 0, 20));
  EXPECT_EQ(cell->Effect(id(1, 900)), effect);
  Frames(2);
  EXPECT_EQ(cell->Effect(id(1, 900)), effect);
  EXPECT_EQ(effect->Parent(), view->TransformProvider().ShootBackTransform());
  marches.Update(MakeMarch(1, 900, {111, 206}, city, 0, 20));
  EXPECT_FALSE(cell->Effect(id(1, 900)));
  Frames(2);
  ASSERT_TRUE(cell->Effect(id(1, 900)));

  // A speed-up re-evaluates the march: the slower one now has its effect; removing the first stops only its own.
  auto faster = MakeMarch(4, 902, {95, 206}, city, 0, 40);
  faster->TimerInfo->FinishTime = 18 * 10'000'000LL;
  marches.Update(faster);
  Frames(2);
  EXPECT_TRUE(cell->Effect(id(4, 902)));
  marches.Remove(MakeMarch(1, 900, {}, {}, 0, 0)->MarchId);
  Frames(1);
  EXPECT_EQ(effect->Parent(), view->TransformProvider().PoolTransform());
  EXPECT_TRUE(cell->Effect(id(4, 902)));
}

TEST_F(MapEffectsTest, AMarchToACityOutOfViewShootsWhenTheCityComesIntoView) {
  SignIn(100, 200);
  Show();
  const MapPoint city{300, 600};
  SetClock(0);
  Kingdom().Marches().Add(MakeMarch(1, 900, {100, 200}, city, 0, 10));
  Frames(2);
  auto& shootback = Controller<MapViewShootbackController>();
  EXPECT_EQ(shootback.MarchesTo(city).size(), 1u);
  EXPECT_EQ(shootback.Get(city), nullptr);
  Kingdom().Grid().Update(city, City(500), false);
  SetClock(6);
  Jump(city);
  Frames(3);
  ASSERT_NE(shootback.Get(city), nullptr);
  EXPECT_TRUE(shootback.Get(city)->Effect(*MakeMarch(1, 900, {}, {}, 0, 0)->MarchId));
}

TEST(MapTerritoryOutline, OneColumnAtAnEvenColumnAndTheCornersOfOddAndEvenLeftColumns) {
  const MapConverter converter(2.0f);
  const auto count = [](const auto& pieces, const std::string& path) {
    return std::ranges::count_if(pieces, [&](const auto& p) { return p.path == path; });
  };
  // One column (4) three rows high: two outer pieces a row (left and right), an inner after every row but the
  // last on both sides, one outer on the top row and none on the bottom row.
  Region column;
  column.SetTo(4, 10, 1, 3);
  const auto pieces = MapViewUserAllianceHallController::Outline(converter, column, "outer", "inner", "corner");
  EXPECT_EQ(count(pieces, "outer"), 3 + 3 + 1);
  EXPECT_EQ(count(pieces, "inner"), 2 + 2);

  const auto world = [&](int c, int r) { return DVector3Ex::ToVector3(converter.MapToWorld(MapPoint(c, r))); };
  Region odd;
  odd.SetTo(5, 10, 4, 3);
  const auto oddFirst = MapViewUserAllianceHallController::Outline(converter, odd, "o", "i", "c").front();
  EXPECT_EQ(oddFirst.path, "c");
  EXPECT_FLOAT_EQ(oddFirst.angle, 135);
  EXPECT_EQ(oddFirst.position, world(5, 10));
  Region even;
  even.SetTo(4, 10, 4, 3);
  const auto evenFirst = MapViewUserAllianceHallController::Outline(converter, even, "o", "i", "c").front();
  EXPECT_FLOAT_EQ(evenFirst.angle, 45);
  EXPECT_EQ(evenFirst.position, world(4, 12) + Vector3({0.5f, 0, -0.5f}));
}

}  // namespace
}  // namespace orbisk
