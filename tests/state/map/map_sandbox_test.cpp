// The kingdom map's model against the sandbox: areas, camera moves, marches, incoming attacks, teleport and
// invalidation, markers, and the map of all kingdoms.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "map_sandbox_fixture.h"
#include "protocol/map_test_support.h"
#include "sandbox/alliance_book.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/starter_city.h"
#include "state/map/map_bookmark_manager.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_incoming_attack_manager.h"
#include "state/map/map_marches_manager.h"
#include "state/map/map_request_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/map/map_viewport_requests.h"
#include "state/map/map_war_state_manager.h"
#include "state/map/march_progress_provider.h"

namespace orbisk {
namespace {

// The size the map asks for around the camera.
KingdomArea AreaAt(std::int32_t x, std::int32_t y) { return Area(x, y, 60, 40); }

// Both the player's own march and the second player's attack use this, so the attacking army is
// also made up from the first player's snapshot. It needs `Start` to have filled the snapshot.
Ref<ArmyState> CityTroops(const UserFullState& snapshot) {
  auto army = MakeRef<ArmyState>();
  army->Troops = snapshot.UserArmy->CityTroops;
  return army;
}

Ref<KingdomLocation> Cell(std::int32_t x, std::int32_t y) { return MakeRef<KingdomLocation>(At(x, y)); }

// Covers the whole path of an area: the request, the decoding, the cell cache and the update
// event. The cached cells are then compared with what the sandbox placed around the city.
TEST_F(MapSandbox, AnAreaAroundTheCityFillsTheCellCacheWithTheCityAndItsNeighbours) {
  Start();
  auto& kingdom = Map().CurrentKingdom();
  EXPECT_EQ(kingdom.Id().Id, sandbox::StarterCity::Kingdom);
  const auto city = City();
  // The area starts half its 60 by 40 size before the city, which puts the city in the middle. For
  // a city at (100, 100) it starts at (70, 80).
  const auto area = AreaAt(city.X - 30, city.Y - 20);
  int areas = 0;
  // Subscribed before the request so that the update cannot be missed. The reply comes back
  // through the dispatcher, so the count changes while the test pumps.
  kingdom.Grid().SubscribeOnAreaUpdated(game.Lifetime(), [&](const MapArea&) { ++areas; });
  kingdom.RequestArea(area);
  ASSERT_TRUE(PumpUntil([&] { return areas == 1; }));

  const auto& placements = sandbox::KingdomMap::AroundCity();
  // The 1 stands for the city itself. The comparison is strict, so the city and its placements
  // alone would not satisfy it.
  EXPECT_GT(kingdom.Grid().Count(), 1 + placements.size()) << "and the kingdom's own objects around them";
  const auto home = kingdom.Grid().Get(city.X, city.Y);
  ASSERT_TRUE(home);
  EXPECT_EQ(home->ObjectType(), static_cast<std::int32_t>(KingdomCellObjectType::UserCity));
  EXPECT_EQ(home->Data->CityName, snapshot->CityName.Value());
  for (const auto& placement : placements) {
    const auto cell = kingdom.Grid().Get(city.X + placement.Dx, city.Y + placement.Dy);
    ASSERT_TRUE(cell) << placement.Dx << "," << placement.Dy;
    EXPECT_EQ(cell->ObjectType(), static_cast<std::int32_t>(placement.Type));
  }
  EXPECT_TRUE(kingdom.Grid().InSubscribeArea(city));
  // The 3 by 3 square has the city in its centre and yields one cell, so the eight cells around
  // the city have no entry in the cache.
  EXPECT_EQ(kingdom.Grid().GetArea(MapArea{city.X - 1, city.Y - 1, 3, 3}).size(), 1u);

  // The figure for the report: decoding a full area of the sandbox.
  const auto reply = Await(client->GetKingdomObjects(MakeRef<KingdomArea>(area)));
  ASSERT_TRUE(reply);
  // The clock starts after the reply has been awaited, so the figure covers the conversion to
  // cells and not the round trip. It is printed and not asserted, so a slow machine cannot fail
  // the test.
  const auto started = std::chrono::steady_clock::now();
  const auto cells = MapRequestManager::ToCellData(area, reply);
  const auto spent = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
  // The same area decoded by hand must give as many cells as the cache took from its own request,
  // so none was dropped or added on the way into the grid.
  EXPECT_EQ(cells.size(), kingdom.Grid().Count());
  std::cout << "[ figures  ] 60 x 40 area: " << reply->Rows.size() << " rows decoded in " << spent << " us, "
            << cells.size() << " cells cached\n";
}

// A city of an alliance carries it on the map, by its place in the area's alliance lists, so the popup can tell an
// ally's city.
TEST_F(MapSandbox, ACityOfAnAllianceCarriesItsAllianceInTheArea) {
  // The change runs after sign-in, when the player exists, and before the snapshot is fetched.
  // Both the loaded state and the later area reply therefore come from a player who is already in
  // the alliance.
  Start([](sandbox::SandboxWorld& world) {
    auto alliance = MakeRef<AllianceInfoCropped>();
    alliance->AllianceId = MakeRef<AllianceId>();
    alliance->AllianceId->Id = 4242;
    alliance->AllianceName = std::string("Wardens");
    world.FindPlayer(sandbox::AccountStore::FirstId)->State->UserInfo->AllianceInfo = alliance;
  });
  auto& kingdom = Map().CurrentKingdom();
  const auto city = City();
  int areas = 0;
  kingdom.Grid().SubscribeOnAreaUpdated(game.Lifetime(), [&](const MapArea&) { ++areas; });
  kingdom.RequestArea(AreaAt(city.X - 30, city.Y - 20));
  ASSERT_TRUE(PumpUntil([&] { return areas == 1; }));
  const auto home = kingdom.Grid().Get(city.X, city.Y);
  // The city and its alliance id are both asserted here because the next line dereferences them;
  // an EXPECT would let the test run on into a null reference.
  ASSERT_TRUE(home && home->Data->CityAllianceId);
  EXPECT_EQ(home->Data->CityAllianceId->Id, 4242);
  ASSERT_TRUE(home->Data->ContextAllianceInfoCropped);
  EXPECT_EQ(home->Data->ContextAllianceInfoCropped->AllianceName.Value(), "Wardens");
  // The cell three to the right and one down from the city holds a deposit. The march test gathers
  // there, and the teleport test counts on it being taken.
  const auto beside = kingdom.Grid().Get(city.X + 3, city.Y + 1);
  ASSERT_TRUE(beside);
  EXPECT_FALSE(beside->Data->CityAllianceId) << "a deposit belongs to no alliance";
}

// The members that the sandbox plays in its own alliance have cities on the map, with the alliance and their names,
// and a city's details name the member.
TEST_F(MapSandbox, TheSandboxsAllianceMembersHaveCitiesOfTheirOwn) {
  Ref<UserInfoCropped> member;
  Start([&](sandbox::SandboxWorld& world) {
    // `at` throws if the sandbox plays fewer than two members, so a smaller fellowship shows up
    // here and not as a bad read later.
    member = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Played.at(1);
  });
  auto& kingdom = Map().CurrentKingdom();
  int areas = 0;
  kingdom.Grid().SubscribeOnAreaUpdated(game.Lifetime(), [&](const MapArea&) { ++areas; });
  kingdom.RequestArea(AreaAt(member->UserLocation->X - 30, member->UserLocation->Y - 20));
  ASSERT_TRUE(PumpUntil([&] { return areas == 1; }));
  // Where the map has put the city, on a free cell next to its record's when that one is locked.
  KingdomLocation where;
  // The location is read again once the area has arrived, since the record may have changed by
  // then. The area was centred on the earlier location, so a city moved to a neighbouring cell is
  // still inside it.
  server->Run([&](sandbox::SandboxWorld&) { where = *member->UserLocation; });
  const auto city = kingdom.Grid().Get(where.X, where.Y);
  ASSERT_TRUE(city);
  EXPECT_EQ(city->ObjectType(), static_cast<std::int32_t>(KingdomCellObjectType::UserCity));
  EXPECT_EQ(city->Data->CityName, member->UserName.Value());
  ASSERT_TRUE(city->Data->CityAllianceId);
  EXPECT_EQ(city->Data->CityAllianceId->Id, member->AllianceInfo->AllianceId->Id);

  // Cell details are a request of their own, so this checks the server's answer for the cell and
  // not the entry in the grid.
  const auto info = Await(client->GetKingdomCellInfo(MakeRef<KingdomLocation>(where)));
  ASSERT_TRUE(info && info->CityOwnerInfo);
  EXPECT_EQ(info->CityOwnerInfo->UserId->Id, member->UserId->Id);
}

// The camera glides for three seconds, one viewport every 100 ms, and stops: one round of requests a second while
// it moves, one when it stops, and the area around the last viewport is what the cache holds.
TEST_F(MapSandbox, AMovingCameraAsksOncePerSecondAndOnceOnStoppingAndTheNewestAreaWins) {
  Start();
  auto& kingdom = Map().CurrentKingdom();
  int rounds = 0;
  kingdom.Request().SubscribeOnSubscribeNotifications(game.Lifetime(), [&] { ++rounds; });
  MapViewportRequests camera(Map());
  const auto city = City();
  // A viewport of 50 by 30 centred on the city, smaller than the 60 by 40 area asked for around
  // it. The spare cells are what lets small moves pass without a new request.
  MapViewport visible{city.X - 25, city.Y - 15, 50, 30};
  LocalTicks at = Now();
  // The steps fall at 0, 0.1 and so on up to 2.9 s, so steps 0, 10 and 20 are the ones that open a
  // new second. Time is passed to `Move` as an argument; the sandbox's clock stays where it is.
  for (int step = 0; step < 30; ++step) {
    camera.Move(visible, at);
    visible.X += 4;
    at = at.Add(TimeSpan::FromMilliseconds(100));
  }
  // The loop shifts the viewport once more after its last `Move`. Stepping back gives the one the
  // camera saw last, at city.X - 25 + 29 * 4 = city.X + 91.
  visible.X -= 4;
  EXPECT_EQ(rounds, 3) << "at 0, 1 and 2 s";
  // The last round was sent at step 20 and the camera has since moved nine steps, or 36 cells.
  // Stopping has to ask once more, or the cache would stay behind the final view.
  camera.Stop();
  EXPECT_EQ(rounds, 4);
  const auto wanted = camera.AreaAround(visible);
  // Several rounds are answered one after another, so an area being held is not enough: it must be
  // the newest one, with no area request still waiting.
  ASSERT_TRUE(PumpUntil([&] {
    const auto& held = kingdom.Grid().SubscribeArea();
    return held && held->X == wanted.X && !kingdom.Request().ObjectsChannel().SubscribeAreaRequested();
  }));
  EXPECT_TRUE(kingdom.Grid().InSubscribeArea(visible));
  EXPECT_FALSE(kingdom.Grid().Get(city.X, city.Y)) << "the city has left the area";

  visible.X += 2;
  // At this point `at` is 3 s after the start, so this move comes at 8 s. The one-second interval
  // is long over, and the unchanged count must come from the viewport still lying within the held
  // area.
  camera.Move(visible, at.Add(TimeSpan::FromSeconds(5)));
  camera.Stop();
  EXPECT_EQ(rounds, 4) << "a camera that stays within the area asks nothing";
}

// The server says the map is stale while the camera rests: the held area is asked for again all the same.
TEST_F(MapSandbox, AnInvalidatedMapIsAskedForAgainWhileTheCameraRests) {
  Start();
  auto& kingdom = Map().CurrentKingdom();
  const auto city = City();
  int areas = 0;
  kingdom.Grid().SubscribeOnAreaUpdated(game.Lifetime(), [&](const MapArea&) { ++areas; });
  kingdom.RequestArea(AreaAt(city.X - 30, city.Y - 20));
  ASSERT_TRUE(PumpUntil([&] { return areas == 1; }));
  int invalidated = 0;
  Map().SubscribeInvalidateKingdom(game.Lifetime(), [&] { ++invalidated; });
  // The test makes no second `RequestArea` call. The count can reach 2 only if the map reacts to
  // the push by itself, and the area it asks for must start at the same X as before.
  server->Push<sandbox::push::KingdomMapInvalidated>(Void{});
  ASSERT_TRUE(PumpUntil([&] { return areas == 2; }));
  EXPECT_EQ(invalidated, 1);
  EXPECT_EQ(kingdom.Grid().SubscribeArea()->X, city.X - 30);
}

// Follows one march through its three stages, the way out, the gathering and the way home, and
// checks the player's own list, the kingdom's visible marches and the timer table against each
// other.
TEST_F(MapSandbox, AMarchMovesAlongItsTimerArrivesAndLeavesTheMap) {
  Start();
  auto& kingdom = Map().CurrentKingdom();
  const auto city = City();
  kingdom.RequestArea(AreaAt(city.X - 30, city.Y - 20));
  ASSERT_TRUE(PumpUntil([&] { return kingdom.Grid().SubscribeArea().has_value(); }));
  std::vector<std::string> seen;
  kingdom.Marches().SubscribeOnMarchAdded(game.Lifetime(),
                                          [&](const Ref<MarchVisualData>&) { seen.push_back("appeared"); });
  kingdom.Marches().SubscribeOnMarchRemoved(game.Lifetime(), [&](const Ref<MarchId>&) { seen.push_back("gone"); });
  auto& marches = Map().UserMarches();
  const auto field = Cell(city.X + 3, city.Y + 1);  // the food field beside the city: three cells of way
  const auto ack = Await(marches.StartMarch(MarchKind::ArmyMarch, CityTroops(*snapshot), field, false, {}));
  ASSERT_TRUE(ack && ack->Result);
  // The player's marches and the kingdom's visible marches are separate collections, so the test
  // waits until both hold the march before it reads either.
  ASSERT_TRUE(PumpUntil([&] { return marches.Count() == 1 && kingdom.Marches().Count() == 1; }));
  EXPECT_EQ(marches.MarchesCount(), 1);
  EXPECT_TRUE(marches.GetMarchInfoAt(*field));
  EXPECT_EQ(timers.GetAllTimers().size(), 1u) << "the march's timer is known to the timer table";

  // The way takes what the army's slowest troop needs for it.
  const auto timer = marches.GetMarchInfoAt(*field)->TimerInfo;
  ASSERT_TRUE(timer);
  const auto leg = TimeSpan::FromTicks(timer->FinishTime - timer->StartTime);
  MarchProgressProvider progress;
  // The provider gets the time through a callback, so its progress follows the sandbox's clock
  // without being set again.
  progress.Set(*kingdom.Marches().GetMarches().front(), [this] { return Now(); });
  EXPECT_DOUBLE_EQ(progress.Progress(), 0.0);
  // Speed is the share of the way covered in a second: a leg of 20 s would give 0.05.
  EXPECT_NEAR(progress.Speed(), 1.0 / leg.TotalSeconds(), 1e-9) << "the whole way over the leg's time";
  // This moves the clock without a server tick, so progress is read halfway while the sandbox has
  // not yet handled the march.
  clock.Advance(TimeSpan::FromTicks(leg.Ticks() / 2));
  EXPECT_NEAR(progress.Progress(), 0.5, 1e-6);
  // The second half is the remainder and not another leg / 2, which would lose a tick on an odd
  // length: 7 ticks split into 3 and 4. The march would otherwise end one tick short of its
  // arrival.
  Advance(TimeSpan::FromTicks(leg.Ticks() - leg.Ticks() / 2));
  EXPECT_DOUBLE_EQ(progress.Progress(), 1.0);
  // At the field it gathers for a minute, then takes the same way home.
  ASSERT_TRUE(PumpUntil([&] {
    const auto march = marches.GetMarchInfoAt(*field);
    return march && march->MarchState == static_cast<std::int32_t>(MarchState::Gathering);
  }));
  // The minute and the way home are advanced separately, with a server tick after each, so the
  // gathering ends at its own time and the return leg is counted from there.
  Advance(TimeSpan::FromSeconds(60));
  Advance(leg);
  ASSERT_TRUE(PumpUntil([&] { return marches.IsEmpty() && kingdom.Marches().Count() == 0; }));
  // One pair of events for the whole trip: the change to gathering and the turn for home update
  // the march and do not remove and add it again.
  EXPECT_EQ(seen, (std::vector<std::string>{"appeared", "gone"}));
  EXPECT_TRUE(timers.GetAllTimers().empty());
}

// A second player sends an army at the city: the attack is known by its push, by a reload, and goes when it lands.
TEST_F(MapSandbox, AnIncomingAttackAppearsAndEndsWhenTheArmyLands) {
  Start();
  auto& incoming = Map().IncomingAttack();
  std::vector<IncomingAttackChangeAction> changes;
  incoming.SubscribeOnChanged(
      game.Lifetime(), [&](const Ref<MarchId>&, IncomingAttackChangeAction action) { changes.push_back(action); });

  // The second client shares the test's dispatcher, so the same pumping delivers replies for both
  // players.
  auto enemy = std::make_unique<RpcClient2>(owner.Lifetime(), dispatcher);
  // The enemy's connection has a lifetime of its own beneath the owner's, so the test can end it
  // on its last line without touching the first player's connection.
  auto enemyConnection = Lifetimes::Define(owner.Lifetime(), "Enemy");
  enemy->Connect(enemyConnection.Lifetime(), server->Address());
  ASSERT_TRUE(PumpUntil([&] { return enemy->Connected(); }));
  auto registration = MakeRef<RegistrationRequest>();
  registration->UserName = "device-2";
  const auto registered = Await(enemy->Register(registration));
  auto login = MakeRef<LoginRequest>();
  login->Token = registered->Token;
  ASSERT_TRUE(Await(enemy->Login(login)));
  auto army = MakeRef<StartArmyMarchRequest>();
  army->ArmyChars = MakeRef<MarchArmyCharacteristics>();
  army->ArmyChars->Army = CityTroops(*snapshot);
  army->ArmyChars->Destination = MakeRef<KingdomLocation>(City());
  ASSERT_TRUE(Await(enemy->StartArmyMarch(army))->Result);

  ASSERT_TRUE(PumpUntil([&] { return incoming.Count() == 1; }));
  EXPECT_TRUE(Map().MapWarManager().IsInWarState());
  const auto attack = incoming.GetDatas().front();
  EXPECT_EQ(attack->MarchKind, static_cast<std::int32_t>(MarchKind::ArmyMarch));
  ASSERT_TRUE(attack->IncomingMarchTiming);

  // A reload finds the same attack: an update, not a second one.
  Await(incoming.GetIncomingMarches());
  EXPECT_EQ(incoming.Count(), 1u);

  // The clock has not moved since the army set out, so advancing by the full length of its timer
  // brings it exactly to the finish.
  Advance(TimeSpan::FromTicks(attack->IncomingMarchTiming->FinishTime - attack->IncomingMarchTiming->StartTime));
  ASSERT_TRUE(PumpUntil([&] { return incoming.IsEmpty(); }));
  EXPECT_EQ(changes, (std::vector<IncomingAttackChangeAction>{IncomingAttackChangeAction::IncomingAttackAppeared,
                                                              IncomingAttackChangeAction::IncomingAttackUpdated,
                                                              IncomingAttackChangeAction::IncomingAttackDisappeared}));
  EXPECT_FALSE(Map().MapWarManager().IsInWarState());
  enemyConnection.Terminate();
}

TEST_F(MapSandbox, ATeleportMovesTheCityOnTheMapAndTheIncomingAttacksAreReloaded) {
  Start([](sandbox::SandboxWorld& world) {
    // The card is added before the snapshot is taken, so the loaded state already contains what
    // the move costs.
    InventoryItems changed;
    sandbox::ChangeInventory(world.PlayerOf(world.Accounts().Accounts().front()), "CardTeleport", 1, world.Now(),
                             changed);
  });
  auto& kingdom = Map().CurrentKingdom();
  const auto city = City();
  kingdom.RequestArea(AreaAt(city.X - 30, city.Y - 20));
  // The old city cell must be in the grid first. Otherwise its absence at the end of the test
  // would prove nothing.
  ASSERT_TRUE(PumpUntil([&] { return static_cast<bool>(kingdom.Grid().Get(city.X, city.Y)); }));
  int moved = 0;
  Map().User().SubscribeOnMove(game.Lifetime(), [&] { ++moved; });

  const auto refused = Await(kingdom.MoveCity(*Cell(city.X + 3, city.Y + 1)));
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->Result) << "the field is taken";
  EXPECT_EQ(moved, 0);

  const auto to = Cell(city.X + 5, city.Y + 5);
  const auto done = Await(kingdom.MoveCity(*to));
  ASSERT_TRUE(done && done->Result);
  // Checked straight after the awaited reply with no further pumping, so the move event must have
  // been raised by the time the call completes. The grid is different: its cells may change later,
  // hence the wait below.
  EXPECT_EQ(moved, 1);
  EXPECT_TRUE(Map().User().IsPlayerCityCell(*to));
  ASSERT_TRUE(PumpUntil(
      [&] { return static_cast<bool>(kingdom.Grid().Get(to->X, to->Y)) && !kingdom.Grid().Get(city.X, city.Y); }));
}

// Marker changes are applied locally at once and undone if the server refuses them. The event list
// shows both halves, which a look at the final markers alone would miss.
TEST_F(MapSandbox, RefusedMarkerChangesAreUndoneAndRefusedWriteBacksKeepTheLoadedMarker) {
  Start([](sandbox::SandboxWorld& world) {
    auto marker = MakeRef<KingdomMarker>();
    marker->Location = Cell(5, 6);
    marker->Type = KingdomMarkerType::Blue;
    marker->Comment = std::string("home");
    world.Kingdom().Markers(world.Accounts().Accounts().front().Id).push_back(marker);
  });
  auto& bookmarks = Map().Bookmark();
  // `Start` returns before the markers are sure to have arrived, so the test waits for the one
  // placed in the sandbox. Subscribing after that keeps its loading out of the event list.
  ASSERT_TRUE(PumpUntil([&] { return bookmarks.Count() == 1; }));
  EXPECT_EQ(bookmarks.Get(MapPoint(5, 6))->Comment, "home");

  std::vector<std::string> events;
  bookmarks.SubscribeOnAdded(game.Lifetime(), [&](const Ref<Bookmark>& b) { events.push_back("added " + b->Comment); });
  bookmarks.SubscribeOnUpdate(game.Lifetime(),
                              [&](const Ref<Bookmark>& b) { events.push_back("updated " + b->Comment); });
  bookmarks.SubscribeOnRemoved(game.Lifetime(),
                               [&](const MapPoint& p) { events.push_back("removed " + p.ToString()); });
  const auto mark = [](std::int32_t x, std::string comment) {
    return MakeRef<Bookmark>(Bookmark{MapPoint(x, 7), KingdomMarkerType::Green, std::move(comment)});
  };

  // Replies come in the order of the calls, so one more round trip means every earlier change has its answer.
  const auto settled = [&] { Await(client->GetMarkers(MakeRef<Void>())); };
  bookmarks.Add(mark(10, "kept"));
  settled();
  // The refusal stays in force until `ClearFaults`, so it covers the add at (11, 7) and the update
  // at (10, 7) below.
  server->Refuse("SetMarker", ErrorMessageId::InvalidRequest);
  bookmarks.Add(mark(11, "refused"));
  settled();
  EXPECT_FALSE(bookmarks.Get(MapPoint(11, 7)));
  bookmarks.Update(mark(10, "changed"));
  settled();
  EXPECT_EQ(bookmarks.Get(MapPoint(10, 7))->Comment, "kept");
  server->ClearFaults();
  server->Refuse("DeleteMarker", ErrorMessageId::InvalidRequest);
  bookmarks.Remove(MapPoint(10, 7));
  settled();
  EXPECT_TRUE(bookmarks.Get(MapPoint(10, 7)));
  server->ClearFaults();
  // Each refused change leaves a pair: the add is followed by a removal, the update by an update
  // back to the old comment, and the removal by an add. The first add was accepted and stands
  // alone.
  EXPECT_EQ(events, (std::vector<std::string>{"added kept", "added refused", "removed (11:7)", "updated changed",
                                              "updated kept", "removed (10:7)", "added kept"}));
  EXPECT_EQ(bookmarks.Count(), 2u) << "the loaded marker and the kept one";
}

TEST_F(MapSandbox, TheMapOfKingdomsIsFilledAtStartUpAndAMoveRestartsTheGame) {
  constexpr std::int64_t kMoved = 638'000'000'000'000'000;
  Start([](sandbox::SandboxWorld& world) {
    auto& state = *world.PlayerOf(world.Accounts().Accounts().front()).State;
    // Set before the snapshot is fetched, so the kingdoms manager can be checked to have taken the
    // value from the loaded state.
    state.LastMovedToDifferentKingdomUTCTicks = kMoved;
    // A move costs a card.
    auto card = MakeRef<InventoryItem>();
    card->Itemid = "CardMoveToDifferentKingdom";
    card->Count = 1;
    state.Inventory->Items.push_back(card);
  });
  auto& kingdoms = state->KingdomsMapManager();
  EXPECT_EQ(kingdoms.LastMigrationUTCTicks(), kMoved);
  const auto list = Await(kingdoms.GetKingdomsList());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->List.size(), 4u);

  kingdoms.MoveToDifferentKingdom(list->List[0]);  // the player's own: refused before it is sent
  // Nothing is expected to happen, so there is no condition to wait for. The test pumps for a
  // fixed time to give a wrongly triggered restart the chance to show.
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(restarts, 0);
  kingdoms.MoveToDifferentKingdom(list->List[1]);
  // The restart is the callback given in `Start`, which counts calls and leaves the test's own
  // state running.
  ASSERT_TRUE(PumpUntil([&] { return restarts == 1; }));
}

}  // namespace
}  // namespace orbisk
