// The kingdom map's model with a scripted server: the area channels, areas decoded out of order, pushes laid over a
// slow decode, the cell cache's events, visible marches and their progress, incoming attacks, own marches, owners,
// markers' requests, the kingdom table, the action queue and the tutorial's free cell.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "protocol/map_test_support.h"
#include "protocol/our_serializer.h"
#include "state/fake_state_switcher.h"
#include "state/map/action_node.h"
#include "state/map/map_bookmark_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_incoming_attack_manager.h"
#include "state/map/map_info_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_march_data_provider.h"
#include "state/map/map_marches_manager.h"
#include "state/map/map_request_manager.h"
#include "state/map/map_tutorial.h"
#include "state/map/map_user_data_provider.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/map/map_viewport_requests.h"
#include "state/map/map_war_state_manager.h"
#include "state/map/march_progress_provider.h"
#include "state/map/orbisk_context_provider.h"
#include "support/map_model_fixture.h"

namespace orbisk {
namespace {

using T = KingdomCellObjectType;

Ref<KingdomLocation> Cell(std::int32_t x, std::int32_t y) { return MakeRef<KingdomLocation>(At(x, y)); }

Ref<KingdomCellObjectRpc> Object(T type, std::int32_t level = 1) {
  auto object = MakeRef<KingdomCellObjectRpc>();
  object->ObjectType = static_cast<std::int32_t>(type);
  object->ObjectLevel = level;
  return object;
}

Ref<UserId> User(std::int64_t id) {
  auto user = MakeRef<UserId>();
  user->Id = id;
  return user;
}

// Marches are told apart by SecondPart together with the owner. A new object comes from each call,
// so managers that recognise a march again do it by value.
Ref<MarchId> March(std::int64_t n, std::int64_t owner = 5) {
  auto id = MakeRef<MarchId>();
  id->Id = MakeRef<ProtoGuid>();
  id->Id->SecondPart = n;
  id->UserId = User(owner);
  return id;
}

// The coordinates are those of the map, not of the area; Reply turns them into a row and a cell.
struct Placed {
  std::int32_t x, y;
  T type;
  std::int32_t level = 1;
};

// The compact reply of an area holding the given objects.
Ref<CompressedKingdomObjectsResponse> Reply(const KingdomArea& area, const std::vector<Placed>& objects) {
  // Rows run along y and cells along x, and empty cells are present too, so the reply has exactly
  // Height rows of Width cells. For an area at (50, 50), an object at (55, 55) lands in row 5,
  // cell 5. An object outside the area is left out without notice.
  auto reply = MakeRef<CompressedKingdomObjectsResponse>();
  for (std::int32_t i = 0; i < area.Height; ++i) {
    auto row = MakeRef<CompressedKingdomObjectsRow>();
    for (std::int32_t j = 0; j < area.Width; ++j) {
      auto cell = MakeRef<CompressedKingdomCellObject>();
      // These fields are places in a list of alliances, and -1 means none. The reply made here
      // carries no such list, so a value like the 4 in the damaged case points at nothing and
      // makes the whole reply invalid.
      cell->CityAllianceId = cell->MarchAllianceId = cell->AllianceHallConqueror = -1;
      for (const auto& o : objects) {
        if (o.x == area.X + j && o.y == area.Y + i)
          cell->ObjectType = static_cast<std::int32_t>(o.type), cell->ObjectLevel = o.level;
      }
      row->Cells.push_back(cell);
    }
    reply->Rows.push_back(row);
  }
  return reply;
}

struct MapModel : testing::MapModelFixture {
  MapModel() : MapModelFixture(800, 600) {}

  void Load(Ref<KingdomLocation> city = Cell(100, 100)) { LoadPlayer(std::move(city)); }
  // Goes through serialized bytes and the push dispatcher, so a test also covers the reading of
  // the message and the choice of its handler by name.
  template <class Payload>
  void Push(std::string_view name, const Payload& payload) {
    pushes.Process(std::string(name), OurSerializer::Serialize(payload));
  }
  // A null object is sent as an empty one, which is how the server says that a cell is now free.
  // Kingdom 1 is the player's own; another number tests pushes from elsewhere.
  void PushCell(std::int32_t x, std::int32_t y, Ref<KingdomCellObjectRpc> object, std::int32_t kingdom = 1) {
    KingomCellWithLocation changed;
    changed.KingdomId = kingdom;
    changed.Location = Cell(x, y);
    changed.Object = object ? std::move(object) : MakeRef<KingdomCellObjectRpc>();
    Push("KingdomCellChanged", changed);
  }
  // True when the objects channel has no area outstanding. A reply frees the channel only after
  // its decoding, so tests pump until this holds instead of checking right after the answer.
  bool Idle() { return !Kingdom().Request().ObjectsChannel().SubscribeAreaRequested(); }
};

TEST_F(MapModel, StartUpAsksForTheCityCellAndTheMarkers) {
  Load();
  // Nothing has been answered yet. These two requests stay open in the tests below unless a test
  // answers them, which shifts the index of later requests of the same name.
  EXPECT_EQ(rpc.Sent(), (std::vector<std::string>{"GetKingdomCellInfo", "GetMarkers"}));
  EXPECT_EQ(rpc.RequestOf<KingdomLocation>("GetKingdomCellInfo")->X, 100);
  EXPECT_EQ(Map().User().KingdomId().Id, 1);
  EXPECT_TRUE(Map().User().IsPlayerCityCell(At(100, 100)));
}

// A, B and C in a row with A unanswered: C goes out once A is in, B never; C again while C is out only waits.
TEST_F(MapModel, AnObjectsChannelSendsOnlyTheNewestAreaThatWaited) {
  Load();
  auto& requests = Kingdom().Request();
  requests.RequestToSubscribeKingdomArea(Area(0, 0, 10, 10));
  requests.RequestToSubscribeKingdomArea(Area(20, 0, 10, 10));
  requests.RequestToSubscribeKingdomArea(Area(40, 0, 10, 10));
  ASSERT_EQ(rpc.Open("GetKingdomObjects"), 1u);
  rpc.Answer("GetKingdomObjects", 0, Reply(Area(0, 0, 10, 10), {}));
  // The answer is not applied in place: the area is decoded and handed back through the action
  // queue, so the test has to pump until the channel sends the waiting area.
  PumpUntil([&] { return rpc.Open("GetKingdomObjects") == 1; });
  EXPECT_EQ(rpc.RequestOf<KingdomArea>("GetKingdomObjects")->X, 40);
  requests.RequestToSubscribeKingdomArea(Area(40, 0, 10, 10));
  // The index counts the requests still unanswered. A has been answered, so C, the second one
  // sent, is now at 0.
  rpc.Answer("GetKingdomObjects", 0, Reply(Area(40, 0, 10, 10), {}));
  // Waits for both conditions, because an idle channel alone does not say that the grid has taken
  // over C.
  PumpUntil([&] { return Idle() && Kingdom().Grid().SubscribeArea()->X == 40; });
  EXPECT_EQ(rpc.Open("GetKingdomObjects"), 0u) << "the same area is not asked for twice";
}

// A second subscription frees the channel, so B goes out while A is still unanswered. B's reply comes and is
// applied first; A's, decoded later, is older and is dropped.
TEST_F(MapModel, AnAreaDecodedAfterANewerOneIsDropped) {
  Load();
  Kingdom().RequestArea(Area(0, 0, 10, 10));
  Kingdom().RequestArea(Area(50, 50, 10, 10));
  ASSERT_EQ(rpc.Open("GetKingdomObjects"), 2u);
  // Each new subscription first drops the one before it on the server, the first subscription
  // included, hence two calls for two areas.
  EXPECT_EQ(std::ranges::count(rpc.Sent(), "UbsubscibeVisualNotifications"), 2);
  // Index 1 is B, the later request. Its reply overtakes A's, which stays open at index 0.
  rpc.Answer("GetKingdomObjects", 1, Reply(Area(50, 50, 10, 10), {{55, 55, T::Monster}}));
  PumpUntil([&] { return Kingdom().Grid().SubscribeArea().has_value(); });
  rpc.Answer("GetKingdomObjects", 0, Reply(Area(0, 0, 10, 10), {{1, 1, T::UserCity}}));
  PumpUntil([&] { return Idle(); });
  // There is no event to wait for when something must not happen. The extra rounds give a late
  // area the time to come through the queue, so a wrongly applied A would show in the checks
  // below.
  for (int i = 0; i < 20; ++i) dispatcher.PumpActionQueue(), std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(Kingdom().Grid().SubscribeArea()->X, 50);
  EXPECT_TRUE(Kingdom().Grid().Get(55, 55));
  EXPECT_FALSE(Kingdom().Grid().Get(1, 1));
}

// Pushes that come after an area's reply are newer than it: they survive its decoding. One that came before the
// reply is older, and the reply's cells stand.
TEST_F(MapModel, PushesThatArriveWhileAnAreaIsDecodedAreLaidOverIt) {
  Load();
  Kingdom().RequestArea(Area(0, 0, 20, 20));
  // Sent before the reply, so it is older. The reply shows (7, 7) as empty, and that must win.
  PushCell(7, 7, Object(T::Monster));
  rpc.Answer("GetKingdomObjects", 0, Reply(Area(0, 0, 20, 20), {{5, 5, T::ResourceGenerator}, {6, 6, T::Monster}}));
  // Nothing is pumped yet, so the decoded area waits while these arrive.
  PushCell(5, 5, Object(T::UserCity, 9));
  // An empty push takes away the monster that the waiting reply still holds at (6, 6); laying
  // pushes over the area has to include removals.
  PushCell(6, 6, {});
  PushCell(8, 8, Object(T::ResourceGenerator, 3));
  // The area covers 0 to 19 on both axes. A push outside it is not carried into the new cache.
  PushCell(30, 30, Object(T::Monster));
  PumpUntil([&] { return Kingdom().Grid().SubscribeArea().has_value(); });
  auto& grid = Kingdom().Grid();
  ASSERT_TRUE(grid.Get(5, 5));
  EXPECT_EQ(grid.Get(5, 5)->Data->ObjectLevel, 9);
  EXPECT_FALSE(grid.Get(6, 6));
  EXPECT_TRUE(grid.Get(8, 8));
  EXPECT_FALSE(grid.Get(7, 7)) << "older than the reply";
  EXPECT_FALSE(grid.Get(30, 30)) << "outside the area";
  // What remains is (5, 5) at the pushed level and (8, 8), which the reply did not have at all.
  EXPECT_EQ(grid.Count(), 2u);
}

// An area reply is compared with what the cache holds when it lands: a cell that a push changed since the last
// reply, on its own or laid over a decoded area (here over a single cell's reply that came after it), is taken back
// to what the next reply says.
TEST_F(MapModel, AnAreaTakesBackACellThatAPushChanged) {
  Load();
  auto& grid = Kingdom().Grid();
  std::vector<std::int32_t> updated;
  grid.SubscribeOnCellUpdated(game.Lifetime(), [&](const Ref<MapCell>& c) { updated.push_back(c->Data->ObjectLevel); });
  const KingdomArea area = Area(0, 0, 20, 20);
  // Runs one whole round, from request to applied reply, and returns the level then held at (5,
  // 5), or -1 for an empty cell. The optional step runs after the reply has come but before it is
  // applied, which is where pushes get laid over it.
  const auto answer = [&](std::int32_t level, const std::function<void()>& beforeApplied = {}) {
    Kingdom().RequestArea(area);
    rpc.Answer("GetKingdomObjects", 0, Reply(area, {{5, 5, T::Monster, level}}));
    if (beforeApplied) beforeApplied();
    PumpUntil([&] { return Idle(); });
    return grid.Get(5, 5) ? grid.Get(5, 5)->Data->ObjectLevel : -1;
  };
  EXPECT_EQ(answer(1), 1);
  PushCell(5, 5, Object(T::Monster, 2));
  EXPECT_EQ(answer(1), 1) << "a push since the last reply";
  const auto pushAndAnswer = [&] {
    PushCell(5, 5, Object(T::Monster, 3));
    // The last argument says that this change is not a push. It alters the cell at once, but is
    // not laid over the waiting area: the level goes to 4 and then back to the pushed 3.
    grid.Update(MapPoint(5, 5), Object(T::Monster, 4), false);
  };
  EXPECT_EQ(answer(1, pushAndAnswer), 3) << "a push laid over the reply";
  EXPECT_EQ(answer(1), 1) << "after a push laid over a reply";
  EXPECT_EQ(answer(1), 1);
  // The first reply adds the cell and so is no update. Then come the push (2), the reply taking it
  // back (1), the push (3), the single cell (4), the area with the push laid over it (3) and the
  // next reply (1). The last reply changes nothing and tells nothing.
  EXPECT_EQ(updated, (std::vector<std::int32_t>{2, 1, 3, 4, 3, 1}));
}

// Sizes and places in a reply come from outside: any that does not fit the area asked for is logged, the cache keeps
// what it had and the channel is free for the next area.
TEST_F(MapModel, ADamagedAreaReplyIsLoggedAndFreesTheChannel) {
  Load();
  const auto area = Area(0, 0, 2, 2);
  struct Case {
    const char* what;
    std::function<void(CompressedKingdomObjectsResponse&)> damage;
  };
  const std::vector<Case> cases = {
      {"an alliance at no place", [](auto& r) { r.Rows[0]->Cells[0]->CityAllianceId = 4; }},
      {"a row too many", [](auto& r) { r.Rows.push_back(r.Rows[0]); }},
      {"a cell too many", [](auto& r) { r.Rows[1]->Cells.push_back(r.Rows[1]->Cells[0]); }},
  };
  // One error for each damaged reply. The checks at the end of each round show that the monster at
  // (0, 0), which is valid in itself, is not applied either: a reply is taken whole or not at all.
  log.ExpectErrors(cases.size());
  for (const auto& c : cases) {
    Kingdom().Request().RequestToSubscribeKingdomArea(area);
    // From the second round on this also proves that the failed reply before it freed the channel;
    // otherwise the new area would only wait.
    ASSERT_EQ(rpc.Open("GetKingdomObjects"), 1u) << c.what;
    auto damaged = Reply(area, {{0, 0, T::Monster}});
    c.damage(*damaged);
    rpc.Answer("GetKingdomObjects", 0, damaged);
    PumpUntil([&] { return Idle(); });
    EXPECT_FALSE(Kingdom().Grid().SubscribeArea()) << c.what;
    EXPECT_EQ(Kingdom().Grid().Count(), 0u) << c.what;
  }
}

TEST_F(MapModel, TheAreaAroundAViewportIsTheSubscribeSizeCutToTheMap) {
  Load();
  MapViewportRequests camera(Map());
  struct Case {
    MapViewport visible;
    std::array<std::int32_t, 4> area;
  };
  // The area is 60 by 40 around the middle of the viewport. Near zero its corner is moved to 0 and
  // the size stays whole. At the far edges it is cut: the middle x of 500 gives 470 and 512 - 470
  // = 42 columns, and the middle y of 1019 gives 999 and 1024 - 999 = 25 rows.
  for (const auto& c : std::vector<Case>{{{0, 0, 10, 10}, {0, 0, 60, 40}},
                                         {{495, 300, 10, 10}, {470, 285, 42, 40}},
                                         {{200, 1015, 10, 8}, {175, 999, 60, 25}}}) {
    const auto area = camera.AreaAround(c.visible);
    EXPECT_EQ((std::array{area.X, area.Y, area.Width, area.Height}), c.area);
  }
  camera.RequestViewport(MapViewport{10, 10, 20, 20});
  camera.RequestViewport(MapViewport{10, 10, 20, 20});
  EXPECT_EQ(rpc.Open("GetKingdomObjects"), 1u) << "the same viewport twice asks once";
}

TEST_F(MapModel, TheCellCacheTellsEachChangeInItsOrder) {
  Load();
  auto& grid = Kingdom().Grid();
  // Holds the events in the order they are told. The mark "!" stands for the flag that is set when
  // the change came as a push; replies leave it out.
  std::vector<std::string> told;
  const auto& life = game.Lifetime();
  grid.SubscribeOnCellAdded(life,
                            [&](const Ref<MapCell>& c, bool n) { told.push_back("add" + std::string(n ? "!" : "")); });
  grid.SubscribeOnCellRemove(
      life, [&](const Ref<MapCell>&, bool n) { told.push_back("remove" + std::string(n ? "!" : "")); });
  grid.SubscribeOnCellUpdated(life, [&](const Ref<MapCell>&) { told.push_back("update"); });
  grid.SubscribeOnCellRemoved(life, [&](const MapPoint&) { told.push_back("removed"); });
  grid.SubscribeOnCellChanged(life, [&](const MapPoint&) { told.push_back("changed"); });
  grid.SubscribeOnAreaUpdated(life, [&](const MapArea&) { told.push_back("area"); });
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> told;
  };
  Ref<KingdomCellObjectRpc> kept;
  // The cases build on each other and must run in this order: the cell at (3, 3) is added,
  // replaced and removed, and (9, 9) is carried from the sixth case to the last.
  const std::vector<Case> cases = {
      {"a push adds", [&] { PushCell(3, 3, Object(T::Monster)); }, {"add!", "changed"}},
      {"a push replaces", [&] { PushCell(3, 3, Object(T::Monster, 2)); }, {"update", "changed"}},
      {"an empty push removes", [&] { PushCell(3, 3, {}); }, {"remove!", "removed", "changed"}},
      {"an empty push on nothing", [&] { PushCell(4, 4, {}); }, {}},
      {"a cell off the map", [&] { grid.Update(MapPoint(512, 0), Object(T::Monster), true); }, {}},
      {"an area drops what it lacks",
       [&] {
         // This cell lies outside the area that follows. It is dropped all the same, because after
         // an area reply the cache holds that area and nothing else. The clear keeps the set-up's
         // own events out of the comparison.
         grid.Update(MapPoint(9, 9), Object(T::Monster), false);
         told.clear();
         grid.Update(Area(0, 0, 5, 5), {});
       },
       {"remove", "removed", "changed", "area"}},
      // A reply brings every cell of its area again: those as they were tell nothing and keep their object.
      {"an area with a cell as it was",
       [&] {
         grid.Update(MapPoint(9, 9), Object(T::Monster), false);
         // Remembers the object itself, not its contents, so the next case can tell a kept object
         // from an equal one put in its place.
         kept = grid.Get(9, 9)->Data;
         told.clear();
         // The object is new but equal in its fields. Comparing by reference would report an
         // update here for each unchanged cell of each reply.
         grid.Update(Area(0, 0, 10, 10), {{MapPoint(9, 9), Object(T::Monster)}});
       },
       {"area"}},
      {"an area with a cell changed in one field",
       [&] {
         EXPECT_TRUE(Same(grid.Get(9, 9)->Data, kept)) << "the cell as it was keeps its object";
         auto object = Object(T::Monster);
         // One differing field is enough to count as a change, whereupon the cell takes the new
         // object and gives up the kept one.
         object->MonsterHealth = 40;
         grid.Update(Area(0, 0, 10, 10), {{MapPoint(9, 9), object}});
       },
       {"update", "changed", "area"}},
  };
  for (const auto& c : cases) {
    told.clear();
    c.act();
    EXPECT_EQ(told, c.told) << c.what;
  }
  EXPECT_EQ(log.Warnings().size(), 1u) << "the cell off the map";
  EXPECT_FALSE(Same(grid.Get(9, 9)->Data, kept));
  EXPECT_EQ(grid.Get(9, 9)->Data->MonsterHealth, 40u);
  // The area reaches past the map, which ends at 512 by 1024, while both cells lie within it, one
  // of them in the last corner. The reply also drops (9, 9), which leaves the two cells counted
  // below.
  grid.Update(Area(500, 1000, 60, 40),
              {{MapPoint(511, 1023), Object(T::Monster)}, {MapPoint(505, 1001), Object(T::Monster)}});
  EXPECT_EQ(grid.GetArea(MapArea{500, 1000, 60, 40}).size(), 2u);
  // A query may begin below zero and end far past the map; it gives the cells that exist and does
  // not fail.
  EXPECT_EQ(grid.GetArea(MapArea{-5, -5, 600, 2000}).size(), 2u);
  // This viewport ends at 505 + 7 = 512 and 1001 + 23 = 1024, exactly at the map's corner, and
  // counts as inside. The next one ends at 565, past the area's own end at 560, and does not.
  EXPECT_TRUE(grid.InSubscribeArea(MapViewport{505, 1001, 7, 23}));
  EXPECT_FALSE(grid.InSubscribeArea(MapViewport{505, 1001, 60, 23}));
  grid.UnsubscribeArea();
  EXPECT_FALSE(grid.InSubscribeArea(At(505, 1001)));
  EXPECT_EQ(grid.Count(), 2u) << "forgetting the area keeps the cells";
}

TEST_F(MapModel, CellDetailsAreSharedWhilePendingAndReachEveryListenerOfTheCell) {
  Load();
  auto& requests = Kingdom().Request();
  const auto first = requests.RequestCellInfo(At(3, 4));
  // While a request for a cell is open, a second one for that cell gets the same task back and
  // nothing more is sent.
  EXPECT_EQ(first, requests.RequestCellInfo(At(3, 4)));
  int heard = 0;
  Kingdom().Info().Request(game.Lifetime(), MapPoint(3, 4), [&](const Ref<KingdomCellInfo>&) { ++heard; });
  auto info = MakeRef<KingdomCellInfo>();
  // Index 0 is still the start-up's request for the city cell, so the one for (3, 4) is at 1. Its
  // single reply also reaches the listener that joined later through Info.
  rpc.Answer("GetKingdomCellInfo", 1, info);
  EXPECT_EQ(heard, 1);
  EXPECT_THROW(Kingdom().Info().Request(game.Lifetime(), MapPoint(3, 4), {}), ArgumentNullError);

  requests.RequestCell(At(8, 8));
  // Fills the cell while its request is open. The reply, being an empty object, must clear it and
  // not be mistaken for no news.
  Kingdom().Grid().Update(MapPoint(8, 8), Object(T::Monster), false);
  rpc.Answer("GetSingleObject", 0, MakeRef<KingdomCellObjectRpc>());
  EXPECT_FALSE(Kingdom().Grid().Get(8, 8)) << "an empty object empties the cell";
}

TEST_F(MapModel, TheKingdomTableMakesEachKingdomOnceAndDropsPushesOfOthers) {
  Load();
  EXPECT_FALSE(Map().IsLoaded(2));
  PushCell(3, 3, Object(T::Monster), 2);
  EXPECT_FALSE(Map().IsLoaded(2)) << "a kingdom never looked at stays unmade";
  // Asking for a kingdom makes it, and asking again gives the same object. That is why IsLoaded
  // has to be used for a mere check: GetKingdom would change the answer.
  auto& second = Map().GetKingdom(2);
  EXPECT_EQ(&second, &Map().GetKingdom(2));
  second.UpdateCell(MapPoint(3, 3), Object(T::Monster), false);
  Map().DisposeKingdom(2);
  EXPECT_FALSE(Map().IsLoaded(2));
  // After the disposal this call makes a new kingdom 2, without the cell set above. References
  // taken before, such as `second`, must not be used from here on.
  EXPECT_EQ(Map().GetKingdom(2).Grid().Count(), 0u);
  Map().SetCurrentKingdomId(2);
  EXPECT_EQ(Map().CurrentKingdom().Id().Id, 2);
  // Zero means no choice, and the map goes back to the player's own kingdom, 1.
  Map().SetCurrentKingdomId(0);
  EXPECT_EQ(Map().CurrentKingdom().Id().Id, 1);
}

TEST_F(MapModel, ARefusedTeleportLeavesTheCityWhereItWas) {
  Load();
  int moved = 0;
  Map().User().SubscribeOnMove(game.Lifetime(), [&] { ++moved; });
  Kingdom().Grid().Update(MapPoint(100, 100), Object(T::UserCity), false);
  const auto task = Kingdom().MoveCity(At(120, 120));
  // A refusal is an ordinary result and not an exception: the task finishes with Result false. The
  // caller has to read it, and the move is neither told nor drawn.
  rpc.Answer("TeleportCity", 0,
             MakeRef<BoolAck>(BoolAck{.Result = false, .ErrorMessageId = ErrorMessageId::CannotTeleportCity}));
  ASSERT_TRUE(task->Finished());
  EXPECT_FALSE(task->Result()->Result);
  EXPECT_EQ(moved, 0);
  EXPECT_TRUE(Kingdom().Grid().Get(100, 100));
}

TEST_F(MapModel, VisibleMarchesTellRemovalsThenAdditionsThenUpdates) {
  Load();
  auto& marches = Kingdom().Marches();
  std::vector<std::string> told;
  marches.SubscribeOnMarchAdded(game.Lifetime(), [&](const Ref<MarchVisualData>& m) {
    told.push_back("add " + std::to_string(m->MarchId->Id->SecondPart));
  });
  marches.SubscribeOnMarchUpdated(game.Lifetime(), [&](const Ref<MarchVisualData>& m) {
    told.push_back("update " + std::to_string(m->MarchId->Id->SecondPart));
  });
  marches.SubscribeOnMarchRemoved(
      game.Lifetime(), [&](const Ref<MarchId>& id) { told.push_back("remove " + std::to_string(id->Id->SecondPart)); });
  const auto visual = [](std::int64_t n) {
    auto march = MakeRef<MarchVisualData>();
    march->MarchId = March(n);
    return march;
  };
  Push("MarchAppeared", *visual(1));
  Push("MarchAppeared", *visual(2));
  // Appearing again is treated as an update of the known march. The two pushes for march 9, which
  // is not known, tell nothing at all.
  Push("MarchAppeared", *visual(2));
  Push("MarchUpdated", *visual(9));
  Push("MarchDisappeared", *March(9));
  // The list replaces what is held: of 1 and 2, march 1 is missing and goes, 3 is new and 2 is
  // updated. Removals come first and updates last, whatever the order in the list.
  marches.Update(std::vector{visual(3), visual(2)});
  EXPECT_EQ(told, (std::vector<std::string>{"add 1", "add 2", "update 2", "remove 1", "add 3", "update 2"}));
  // One leaving from among the others keeps their order.
  Push("MarchAppeared", *visual(4));
  Push("MarchDisappeared", *March(3));
  std::vector<std::int64_t> held;
  for (const auto& march : marches.GetMarches()) held.push_back(march->MarchId->Id->SecondPart);
  // March 2 was known before 3, so the list's order of 3 before 2 did not move it. March 4 joined
  // at the end, and taking out 3 leaves 2 and 4.
  EXPECT_EQ(held, (std::vector<std::int64_t>{2, 4}));
  told.clear();
  marches.RemoveAll();
  EXPECT_EQ(told, (std::vector<std::string>{"remove 2", "remove 4"})) << "in the order they became known";
}

TEST(MarchProgress, SpeedUpsCutTheTimeLeftFromTheirMoment) {
  MarchVisualData march;
  march.TimerInfo = MakeRef<SharedTimerInfo>();
  march.TimerInfo->StartTime = 0;
  march.TimerInfo->FinishTime = 1000;
  const auto boost = [](std::int64_t at, std::int32_t percent) {
    return MakeRef<MarchBoostRecord>(MarchBoostRecord{.OccuredAt = at, .SpeedUpPercent = percent});
  };
  // The march runs from 0 to 1000. At 400 there are 600 left, which 50 percent cuts to 300, so it
  // ends at 700. At 550 half of the remainder is done: 0.4 + 0.6 * 150 / 300 = 0.7. The entry at
  // -50 lies before the start and changes nothing.
  march.AppliedBoosts = {boost(-50, 90), boost(400, 50)};
  std::int64_t now = -100;
  MarchProgressProvider progress;
  progress.Set(march, [&] { return LocalTicks(now); });
  EXPECT_DOUBLE_EQ(progress.Progress(), 0.0) << "before the start";
  EXPECT_DOUBLE_EQ(progress.GetProgress(400), 0.4) << "the speed-up before the start is ignored";
  EXPECT_DOUBLE_EQ(progress.GetProgress(550), 0.7);
  EXPECT_DOUBLE_EQ(progress.GetProgress(700), 1.0);
  // The clock is read through the callback at the time of asking, so moving `now` is enough. Far
  // past the finish the progress stays at 1.
  now = 5000;
  EXPECT_DOUBLE_EQ(progress.Progress(), 1.0);
  EXPECT_DOUBLE_EQ(MarchVisualDataEx::GetProgress(march, 550), 0.7);

  // With 100 percent the time left is 0, and dividing by it would give no usable number. The march
  // must count as arrived at the moment of the speed-up.
  march.AppliedBoosts = {boost(400, 100)};
  progress.Set(march, [&] { return LocalTicks(now); });
  EXPECT_DOUBLE_EQ(progress.GetProgress(400), 1.0) << "no time left: there at the speed-up";
}

TEST(MarchProgress, TimesAtTheEndsOfTheRangeGiveAProgressWithinIt) {
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  MarchVisualData march;
  march.TimerInfo = MakeRef<SharedTimerInfo>();
  // From the least to the greatest value the length is 2^64 - 1, which a signed 64-bit subtraction
  // cannot hold. The differences must be formed in a way that does not overflow.
  march.TimerInfo->StartTime = kLeast;
  march.TimerInfo->FinishTime = kMost;
  march.AppliedBoosts = {MakeRef<MarchBoostRecord>(MarchBoostRecord{.OccuredAt = kMost, .SpeedUpPercent = 50})};
  for (const std::int64_t now : {kLeast, std::int64_t{-1}, std::int64_t{0}, kMost}) {
    const double progress = MarchVisualDataEx::GetProgress(march, now);
    // Both comparisons are false for a value that is not a number, so this also rejects a progress
    // of nan.
    EXPECT_TRUE(progress >= 0 && progress <= 1) << now << ": " << progress;
  }
  // From -1 to the greatest value the length is 2^63, one more than the signed type can hold. At
  // time 0 just one tick of it has passed.
  march.TimerInfo->StartTime = -1;
  march.AppliedBoosts.clear();
  MarchProgressProvider provider;
  provider.Set(march, [] { return LocalTicks(0); });
  EXPECT_NEAR(provider.Progress(), 0.0, 1e-9) << "a march of the range's whole length has barely begun";
  provider.Set(march, [] { return LocalTicks(kMost); });
  EXPECT_EQ(provider.Progress(), 1.0) << "a game clock at the range's end has reached the finish";
}

TEST_F(MapModel, IncomingAttacksFollowThePushesAndTheReload) {
  Load();
  auto& incoming = Map().IncomingAttack();
  std::vector<std::string> told;
  incoming.SubscribeOnAdd(game.Lifetime(),
                          [&](const Ref<MarchId>&, const Ref<IncomingAttackData>&) { told.push_back("add"); });
  incoming.SubscribeOnUpdate(game.Lifetime(),
                             [&](const Ref<MarchId>&, const Ref<IncomingAttackData>&) { told.push_back("update"); });
  incoming.SubscribeOnRemoved(game.Lifetime(), [&](const Ref<MarchId>&) { told.push_back("remove"); });
  incoming.SubscribeOnChanged(game.Lifetime(), [&](const Ref<MarchId>&, IncomingAttackChangeAction a) {
    told.push_back("changed " + std::to_string(static_cast<int>(a)));
  });
  // The id is set on the push and again in its data. For the same number both are separate objects
  // with equal values.
  const auto notice = [](IncomingAttackChangeAction action, std::int64_t n, MarchKind kind) {
    IncomingAttackNotification push;
    push.ChangeAction = action;
    push.ChangedAttack = March(n);
    push.Data = MakeRef<IncomingAttackData>();
    push.Data->IncomingMarchId = March(n);
    push.Data->MarchKind = static_cast<std::int32_t>(kind);
    return push;
  };
  using A = IncomingAttackChangeAction;
  // An update for an unknown march takes it in but is told as an update. Appearing afterwards is
  // again an update, since it is known by then. The trade convoy tells nothing, and 3 is a true
  // addition, which leaves 1 and 3.
  Push("IncomingAttackChanged", notice(A::IncomingAttackUpdated, 1, MarchKind::SpyMarch));
  Push("IncomingAttackChanged", notice(A::IncomingAttackAppeared, 1, MarchKind::ArmyMarch));
  Push("IncomingAttackChanged", notice(A::IncomingAttackAppeared, 2, MarchKind::TradeConvoyMarch));
  Push("IncomingAttackChanged", notice(A::IncomingAttackAppeared, 3, MarchKind::JoinAttackMarch));
  EXPECT_EQ(told, (std::vector<std::string>{"update", "changed 2", "update", "changed 2", "add", "changed 1"}));
  EXPECT_EQ(incoming.Count(), 2u);
  EXPECT_TRUE(Map().MapWarManager().IsInWarState());

  // The reload keeps 3, adds nothing of another kind and lets 1 go.
  told.clear();
  incoming.GetIncomingMarches();
  auto list = MakeRef<IncomingAttacksList>();
  // March 1 is in the list under a kind that is not taken as an attack. It is therefore not
  // updated, but it is not dropped either, and the count stays 2.
  list->IncomingAttacks = {notice(A::IncomingAttackAppeared, 3, MarchKind::JoinAttackMarch).Data,
                           notice(A::IncomingAttackAppeared, 1, MarchKind::HeroMarch).Data};
  rpc.Answer("GetIncomingMarches", 0, list);
  EXPECT_EQ(told, (std::vector<std::string>{"update", "changed 2"}));
  EXPECT_EQ(incoming.Count(), 2u) << "an entry of another kind neither adds nor removes";
  told.clear();
  // A disappearance goes by the id alone: the kind sent with it is one that would be ignored on
  // appearing, and the march is removed nevertheless.
  Push("IncomingAttackChanged", notice(A::IncomingAttackDisappeared, 1, MarchKind::TradeConvoyMarch));
  EXPECT_EQ(told, (std::vector<std::string>{"remove", "changed 3"}));
}

TEST_F(MapModel, OwnMarchesKeepTheirTimersAndCountByStateAndKind) {
  Load();
  auto& marches = Map().UserMarches();
  int told = 0;
  marches.SubscribeOnChanged(game.Lifetime(), [&](const Ref<MarchInfo>&) { ++told; });
  // The timer's id is built from the march's number, so another push for that march names the same
  // timer. The destination differs by march, (n, 1), while all of them set out from the city.
  const auto info = [](std::int64_t n, MarchKind kind, MarchState state, std::int64_t start = 0,
                       std::int64_t end = 10) {
    auto march = MakeRef<MarchInfo>();
    march->MarchId = March(n, kPlayer);
    march->MarchKind = static_cast<std::int32_t>(kind);
    march->MarchState = static_cast<std::int32_t>(state);
    march->TimerInfo = MakeRef<TimerInfo>();
    march->TimerInfo->Id = MakeRef<TimerId>();
    march->TimerInfo->Id->Id = "march-" + std::to_string(n);
    march->TimerInfo->StartTime = start;
    march->TimerInfo->FinishTime = end;
    march->DestinationLocation = Cell(static_cast<std::int32_t>(n), 1);
    march->SourceLocation = Cell(100, 100);
    return march;
  };
  Push("MarchStatusChanged", *info(1, MarchKind::TradeConvoyMarch, MarchState::MovingForward));
  Push("MarchStatusChanged", *info(2, MarchKind::HeroMarch, MarchState::FightingMonster));
  Push("MarchStatusChanged", *info(3, MarchKind::ArmyMarch, MarchState::Gathering));
  Push("MarchStatusChanged", *info(4, MarchKind::ArmyMarch, MarchState::MovingBackward));
  EXPECT_EQ(told, 4);
  EXPECT_EQ(marches.ResourceMarchesCount(), 1);
  EXPECT_EQ(marches.MarchesCount(), 2);
  EXPECT_EQ(marches.GarrisonsCount(), 1);
  EXPECT_EQ(timers.GetAllTimers().size(), 4u);
  // The limit comes from a boost that this snapshot lacks. It is 0, and 0 - 4 gives -4; the result
  // is not held at zero, so callers must expect negative numbers.
  EXPECT_EQ(marches.AvailableMarchesCount(), -4) << "no marches boost: every march is over the limit";
  // The destinations are (1, 1) to (4, 1), so nothing is bound for the city's cell. The match
  // comes from the source of march 4, which is on its way back.
  EXPECT_TRUE(marches.GetPlayerMarchToLocation(At(100, 100))) << "the returning one, by where it left";
  // The id is built afresh here, so the search has to compare its value.
  EXPECT_TRUE(
      marches.GetMarchWithTimer(*info(2, MarchKind::HeroMarch, MarchState::FightingMonster)->TimerInfo->Id, true));
  EXPECT_FALSE(Map().MapWarManager().HasWarMarches()) << "none moves forward with a destination";

  // The start equals the finish, so the push is not taken over and not told, and the march stays.
  // Its former timer has already been removed by then, leaving 3 timers for 4 marches.
  Push("MarchStatusChanged", *info(3, MarchKind::ArmyMarch, MarchState::Gathering, 5, 5));
  EXPECT_EQ(told, 4) << "a timer that ends as it starts is ignored";
  EXPECT_EQ(marches.Count(), 4u);
  EXPECT_EQ(timers.GetAllTimers().size(), 3u) << "but the old timer went";
  Push("MarchStatusChanged", *info(1, MarchKind::TradeConvoyMarch, MarchState::Returned));
  // Once the first push has removed the march, a repeated return finds nothing to remove and tells
  // nothing.
  Push("MarchStatusChanged", *info(1, MarchKind::TradeConvoyMarch, MarchState::Returned));
  EXPECT_EQ(told, 5);
  EXPECT_EQ(marches.Count(), 3u);
}

TEST_F(MapModel, OwnersOfCellsAndMarchesAsThePlayerSeesThem) {
  Load();
  const auto& users = Map().UserData();
  // The cells lie at y = 5, away from the player's city at (100, 100). The callback fills in what
  // sets a case apart, such as the march that holds a field.
  const auto cell = [](std::int32_t x, T type, const std::function<void(KingdomCellObjectRpc&)>& more = {}) {
    auto object = Object(type);
    if (more) more(*object);
    return MapCell(x, 5, object);
  };
  struct Case {
    const char* what;
    MapCell cell;
    MapMarchOwnerType owner;
  };
  const std::vector<Case> cases = {
      {"the player's city", MapCell(100, 100, Object(T::UserCity)), MapMarchOwnerType::Self},
      {"another city", cell(1, T::UserCity), MapMarchOwnerType::Enemy},
      {"a free field", cell(2, T::ResourceGenerator), MapMarchOwnerType::None},
      {"a field of the player's march", cell(3, T::ResourceGenerator, [](auto& o) { o.MarchId = March(1, kPlayer); }),
       MapMarchOwnerType::Self},
      {"a field of another's march", cell(4, T::ResourceGenerator, [](auto& o) { o.MarchId = March(1, 9); }),
       MapMarchOwnerType::Enemy},
      {"a monster", cell(5, T::Monster), MapMarchOwnerType::None},
      {"another alliance's hall", cell(6, T::AllianceHall), MapMarchOwnerType::None},
  };
  for (const auto& c : cases) EXPECT_EQ(users.GetOwnerType(c.cell), c.owner) << c.what;

  MarchVisualData mine, theirs;
  mine.MarchId = March(1, kPlayer);
  mine.From = Cell(100, 100);
  theirs.MarchId = March(2, 9);
  theirs.To = Cell(100, 100);
  EXPECT_EQ(Map().MarchData().GetOwnerType(mine), MapMarchOwnerType::Self);
  EXPECT_EQ(Map().MarchData().GetOwnerType(theirs), MapMarchOwnerType::Enemy);
  EXPECT_EQ(Map().MarchData().GetMoveType(1, mine), MarchMoveType::MoveFromSelf);
  EXPECT_EQ(Map().MarchData().GetMoveType(1, theirs), MarchMoveType::MoveToSelf);
  // The same march and the same coordinates, but seen in kingdom 2. The player's city stands in
  // kingdom 1, so (100, 100) is an ordinary cell there.
  EXPECT_EQ(Map().MarchData().GetMoveType(2, theirs), MarchMoveType::Move);
}

TEST_F(MapModel, AReplacedMarkerIsDeletedBeforeItIsSetAndAnEmptyCellIsAnAdd) {
  Load();
  // The start-up's request for markers is answered with an empty list, so the bookmarks start from
  // nothing known and the first Update is a plain addition.
  rpc.Answer("GetMarkers", 0, MakeRef<KingdomMarkersList>());
  auto& bookmarks = Map().Bookmark();
  const auto before = rpc.Sent().size();
  bookmarks.Update(MakeRef<Bookmark>(Bookmark{MapPoint(1, 1), KingdomMarkerType::Red, "a"}));
  bookmarks.Update(MakeRef<Bookmark>(Bookmark{MapPoint(1, 1), KingdomMarkerType::Blue, "b"}));
  // There is no marker at (2, 2), and removing it sends no request. The list below would otherwise
  // hold a second DeleteMarker.
  bookmarks.Remove(MapPoint(2, 2));
  const auto sent = rpc.Sent();
  EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
            (std::vector<std::string>{"SetMarker", "DeleteMarker", "SetMarker"}));
  EXPECT_EQ(rpc.RequestOf<KingdomMarkerRequest>("SetMarker", 1)->Type, KingdomMarkerType::Blue);
  // The two updates of (1, 1) leave one bookmark. The buffer passed in is a temporary that lives
  // to the end of the whole expression, long enough for the size to be read.
  EXPECT_EQ(bookmarks.GetArea(MapViewport{0, 0, 2, 2}, *std::make_unique<MapBookmarkManager::Bookmarks>()).size(), 1u);
}

TEST(MapActions, EachNestedStepIsProcessedOnceAndTheWalkStopsAtAnUnfinishedOne) {
  LifetimeDefinition life = Lifetimes::Define(Lifetime::Eternal(), "actions");
  // Counts its calls in a variable of the test and returns a fixed result, so the test can see
  // which steps the walk reached and how often.
  struct Step final : ActionNode {
    Step(const orbisk::Lifetime& l, bool result, int& processed)
        : ActionNode(l), _result(result), _processed(processed) {}
    bool Process() override {
      ++_processed;
      return _result;
    }
    bool _result;
    int& _processed;
  };
  int a = 0, b = 0, c = 0;
  ActionManager root(life.Lifetime());
  Step first(life.Lifetime(), true, a), second(life.Lifetime(), false, b), third(life.Lifetime(), true, c);
  root.Add(first), root.Add(second), root.Add(third);
  // This call sets the walk going. The first step returns true and is complete, the second returns
  // false and halts the walk, and the third is not reached.
  root.Fail();
  EXPECT_EQ(std::tie(a, b, c), std::make_tuple(1, 1, 0));
  EXPECT_TRUE(first.IsComplete());
  EXPECT_FALSE(second.IsComplete());
  root.Fail();
  EXPECT_EQ(std::tie(a, b, c), std::make_tuple(1, 1, 0)) << "the walk stops at the first processed step";
  int terminated = 0;
  root.SubscribeOnTerminate(life.Lifetime(), [&](ActionNode* const&) { ++terminated; });
  // Ending a nested step travels up to the root, and the listener on the root hears it once.
  second.Terminate();
  EXPECT_EQ(terminated, 1) << "a nested step's end ends its parent";
  root.Success();
  life.Terminate();
}

TEST(MapTutorialCells, TheFreeCellNearestTheCityInsideTheGrid) {
  const MapTutorial::LockGrid grid{10, 10, [](Point p) { return p.x == 1 && p.y == 0; }};
  // Around (0, 0) the cells with a negative coordinate are off the grid and (1, 0) is locked. Of
  // the remaining (0, 1) and (1, 1), the row is read from the left and (0, 1) is taken.
  EXPECT_EQ(MapTutorial::FindAvailable(grid, {0, 0}), (Point{0, 1})) << "in a corner, around the locked cell";
  // An empty callback means that no cell is locked; it must not be called as it stands.
  const MapTutorial::LockGrid open{10, 10, {}};
  EXPECT_EQ(MapTutorial::FindAvailable(open, {5, 5}), (Point{4, 4})) << "the top row of a ring comes first";
  const MapTutorial::LockGrid locked{3, 3, [](Point) { return true; }};
  // When nothing is free the city's own cell comes back. There is no separate sign of failure, so
  // a caller has to compare the result with the city.
  EXPECT_EQ(MapTutorial::FindAvailable(locked, {1, 1}), (Point{1, 1}));
}

// The map's provider answers the game's state from the state manager and switches through it; without a manager
// no state shows and a switch does nothing. The connection's signals need the request client of a real
// connection: over another client nothing is subscribed.
TEST_F(MapModel, TheProvidersStateFollowsTheStateManagerAndItsConnectionTheRequestClient) {
  auto& states = Map().GameProvider().StateProvider();
  EXPECT_EQ(states.CurrentState(), GameState::None);
  // No manager is set yet, so the switch must pass without effect and without an error.
  states.SwitchState(GameState::Kingdom);
  EXPECT_EQ(states.CurrentState(), GameState::None);
  auto manager = std::make_shared<FakeStateSwitcher>(game.Lifetime());
  Game::Internal::SetManager(manager);
  EXPECT_EQ(states.CurrentState(), GameState::City);
  states.SwitchState(GameState::Kingdom);
  EXPECT_EQ(manager->shown, GameState::Kingdom);
  EXPECT_EQ(states.CurrentState(), GameState::Kingdom);
  // The manager is held in a static place that outlasts this test. It is taken out again, or a
  // later test would find it there.
  Game::Internal::SetManager(nullptr);

  auto& connection = Map().GameProvider().ConnectionProvider();
  EXPECT_NE(dynamic_cast<OrbiskConnectionProvider*>(&connection), nullptr);
  // The scripted client still counts as connected. What is lacking over it is the signals, so
  // subscribing is allowed and leaves the counter alone.
  EXPECT_TRUE(connection.Connected());
  int told = 0;
  connection.SubscribeOnConnect(game.Lifetime(), [&] { ++told; });
  connection.SubscribeOnClose(game.Lifetime(), [&] { ++told; });
  EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace orbisk
