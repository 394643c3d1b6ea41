// The kingdom map's popups, played on the map of a signed-in player: moving the city to a free cell (held back
// while an army is out), the popups of every kind of object, and a monster hunted until its cell is free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/world_draw_list.h"
#include "engine/world/world_sprite.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/geometry/map_converter.h"
#include "journeys/march_helpers.h"
#include "journeys/support/journey.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_gui_cell_tooltips.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_teleport_effect_controller.h"
#include "map/view/map_root.h"
#include "map/view/map_view_cells.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "protocol/messages.h"
#include "sandbox/account_store.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_table.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/methods.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_server.h"
#include "sandbox/sandbox_world.h"
#include "screens/kingdom/monster_screens.h"
#include "screens/kingdom/navigation_ui.h"
#include "state/kingdoms_map_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/navigation/kingdom_navigation.h"

namespace orbisk::journeys {
namespace {

using T = KingdomCellObjectType;

// Where a point on a drawn figure's middle line lands on the screen, `height` up from its bottom edge (0) to its top
// (1); nothing while the figure is not drawn.
std::optional<Vector2> PointUpTheFigure(engine::Stage& stage, const engine::Camera& camera,
                                        const engine::WorldSprite* figure, float height) {
  std::optional<Vector2> point;
  for (const auto& entry : engine::WorldDrawList::Drawn(stage, camera)) {
    if (entry.sprite != figure) continue;
    auto corners = entry.corners;
    std::ranges::sort(corners, [](const Vector3& a, const Vector3& b) { return a.y > b.y; });
    const Vector3 top = (corners[0] + corners[1]) * 0.5f, bottom = (corners[2] + corners[3]) * 0.5f;
    if (const auto at = camera.WorldToScreen(bottom + (top - bottom) * height)) point = Vector2{at->x, at->y};
  }
  return point;
}

class KingdomScreensJourney : public Journey {
 protected:
  // The map shown, the view it is drawn in and that view's camera, found once the map has loaded.
  struct ShownMap {
    engine::Handle<MapRoot> root;
    engine::Handle<MapViewTemplate> view;
    std::optional<engine::Camera> camera;

    explicit operator bool() const { return root && view && camera; }
    MapViewCell* Cell(const KingdomLocation& at) const {
      return root->ViewManager()->ViewContext()->Get<MapViewCellController>()->Get(MapPoint(at));
    }
  };

  static ShownMap MapShown(Player& player) {
    ShownMap map;
    map.root = player.Stage().FindObjectOfType<MapRoot>();
    if (!map.root || !map.root->ViewManager() || !map.root->ViewManager()->Loaded()) return map;
    map.view = map.root->ViewManager()->Template();
    if (map.view) map.camera = map.view->Camera();
    return map;
  }

  // Taps a figure `height` up its middle line with a real pointer and expects the popup that opens to give the cell's
  // coordinates and not `unseen`; Escape then closes it. Gives the point tapped, nothing while the figure is not drawn.
  static std::optional<Vector2> TapUpTheFigure(Player& player, const engine::Camera& camera,
                                               const engine::WorldSprite* figure, float height,
                                               const KingdomLocation& cell, std::string_view unseen) {
    const std::optional<Vector2> point = PointUpTheFigure(player.Stage(), camera, figure, height);
    if (!point) return point;
    engine::InputInjector(player.Stage()).Tap(*point);
    player.Frames(40);
    EXPECT_TRUE(player.Sees("X: " + std::to_string(cell.X) + ", Y: " + std::to_string(cell.Y)))
        << "the tap opens another cell";
    EXPECT_FALSE(player.Sees(unseen));
    player.Press(engine::keys::kEscape);
    player.Frames(30);
    return point;
  }

  // Puts an object on the cell at (dx, dy) from the first player's city, before the map is shown.
  void Place(std::int32_t dx, std::int32_t dy, Ref<KingdomCellObjectRpc> object) {
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      const auto& city = *owner->State->CityLocation;
      world.Kingdom().SetObject(city.X + dx, city.Y + dy, object);
    });
  }
  static Ref<KingdomCellObjectRpc> Object(T type, std::int32_t level) {
    auto object = MakeRef<KingdomCellObjectRpc>();
    object->ObjectType = static_cast<std::int32_t>(type);
    object->ObjectLevel = level;
    return object;
  }

  // The server changes the object on a cell and tells the client, as a fight or a capture would.
  void Change(const KingdomLocation& location, Ref<KingdomCellObjectRpc> object) {
    Server().Run([&](sandbox::SandboxWorld& world) { world.Kingdom().SetObject(location.X, location.Y, object); });
    KingomCellWithLocation changed;
    changed.KingdomId = 1;
    changed.Location = MakeRef<KingdomLocation>(location);
    changed.Object = object ? object : MakeRef<KingdomCellObjectRpc>();
    Server().Push<sandbox::push::KingdomCellChanged>(changed);
  }

  // Signs in, lets `before` place what the map should hold, and shows the kingdom map around the player's city.
  Player OnTheMap(const std::function<void()>& before = {}) {
    Player player = SignIn(GetParam());
    if (before) before();
    player.ShowKingdom();
    return player;
  }

  KingdomLocation City() const { return *Game::State().MapManager().Context().User().Location(); }
  KingdomLocation Near(std::int32_t dx, std::int32_t dy) const {
    KingdomLocation location = City();
    location.X += dx;
    location.Y += dy;
    return location;
  }

  void GiveItems(const std::string& id, std::uint64_t count) {
    InventoryItems changed;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      auto& items = owner->State->Inventory->Items;
      auto found = std::ranges::find_if(items, [&](const Ref<InventoryItem>& item) { return item->Itemid == id; });
      if (found == items.end()) {
        items.push_back(MakeRef<InventoryItem>());
        found = std::prev(items.end());
        (*found)->Itemid = id;
      }
      (*found)->Count = count;
      changed.Items.push_back(MakeRef<InventoryItem>(**found));
    });
    Server().Push<sandbox::push::InventoryChanged>(changed);
  }

  // Opens the popup of a cell the way a tap on the map does.
  void OpenCell(Player& player, const KingdomLocation& location) {
    ASSERT_TRUE(KingdomNavigation::OpenMapObject(location));
    player.Frames(12);
  }

  // The popup frame fades in over some frames: the picture is taken once it stands.
  void Look(Player& player, const std::string& id) {
    player.Frames(12);
    player.Picture(id);
  }

  // Sends an army of the player's city to a cell; it comes back at its troops' pace.
  void SendArmy(Player& player, const KingdomLocation& to) { SendOneUnit(player, to); }
};

TEST_P(KingdomScreensJourney, MovesTheCityToAFreeCellOnceNoArmyIsOut) {
  Player player = OnTheMap();
  GiveItems("CardTeleport", 2);
  player.Frames(2);
  const KingdomLocation target = Near(1, 2);

  SendArmy(player, Near(1, 1));
  ASSERT_TRUE(Game::State().MapManager().Context().UserMarches().Any());
  OpenCell(player, target);
  Look(player, "EmptyCellPopUp");
  EXPECT_TRUE(player.Sees("X: " + std::to_string(target.X) + ", Y: " + std::to_string(target.Y)));
  // The card's name and description are whole.
  int texts = 0;
  for (const auto& label : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (label->GetText() != "Moves the city to a chosen place." && label->GetText() != "Teleport") continue;
    const auto layout = label->CurrentLayout();
    ASSERT_TRUE(layout);
    ++texts;
    EXPECT_FALSE(layout->Truncated()) << "\"" << label->GetText() << "\" is cut";
  }
  EXPECT_EQ(texts, 2);
  player.Tap("Use");
  player.Frames(12);
  Look(player, "MoveCityRestrictionsPopUp");
  EXPECT_TRUE(player.Sees("No army of yours is out on the map"));
  EXPECT_EQ(player.CallsOf("TeleportCity"), 0);

  ASSERT_TRUE(WaitUntilHome(player));  // there and home again; the row turns fulfilled while the popup stays
  player.Tap("Move");
  player.Wait(1s);
  EXPECT_EQ(player.CallsOf("TeleportCity"), 1);
  EXPECT_EQ(City().X, target.X);
  EXPECT_EQ(City().Y, target.Y);
  EXPECT_FALSE(player.Sees("Moving the city"));
  // The city's label at its new place marks it as the player's own, as it did at the old one.
  const std::string name = Game::State().StartUserInfo()->CityName.Value();
  int labels = 0;
  for (const auto& label : player.Stage().FindObjectsOfType<MapGUICellCityTooltip>()) {
    if (!label->Object().ActiveInHierarchy() || !label->name || label->name->GetText() != name) continue;
    ++labels;
    ASSERT_TRUE(label->levelImage);
    EXPECT_EQ(label->levelImage->SpriteName(), label->icons.selfIcon) << "the moved city is marked as a stranger's";
  }
  EXPECT_EQ(labels, 1);
  // The teleport's rings go once the effect's two seconds are up.
  player.Wait(2s);
  const ShownMap map = MapShown(player);
  ASSERT_TRUE(map) << "the map is shown and loaded";
  MapViewCell* moved = map.Cell(target);
  ASSERT_TRUE(moved && moved->View());
  EXPECT_FALSE(moved->View()->FindChild(MapViewTeleportEffectController::TeleportVfxName))
      << "the teleport's rings still stand over the city";

  // With nothing out, the card asks once and moves.
  const KingdomLocation next = Near(0, 2);
  OpenCell(player, next);
  player.Tap("Use");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Move your city to this spot?"));
  player.Tap("Move");
  player.Wait(1s);
  EXPECT_EQ(City().Y, next.Y);
}

// A monster's figure stands up from its cell, so its upper half is drawn over the cells behind it: a tap there, with a
// real pointer, opens the monster and not the free land behind.
TEST_P(KingdomScreensJourney, ATapOnAMonstersFigureOpensTheMonster) {
  Player player = OnTheMap();
  auto monster = Object(T::Monster, 1);
  monster->MonsterKindId = 1;
  monster->MonsterHealth = Game::Data().GetMonsterDescriptor(1, 1)->Health;
  const KingdomLocation troll = Near(2, 3);
  Change(troll, monster);
  player.Frames(30);
  const ShownMap map = MapShown(player);
  ASSERT_TRUE(map) << "the map is shown and loaded";
  MapViewCell* cell = map.Cell(troll);
  ASSERT_TRUE(cell && cell->View());
  auto figure = cell->View()->GetComponentInChildren<engine::WorldSprite>();
  ASSERT_TRUE(figure);
  // High on the figure, well above the cell it wanders in: halfway between its middle and its top edge.
  const std::optional<Vector2> middle = PointUpTheFigure(player.Stage(), *map.camera, figure.Get(), 0.75f);
  ASSERT_TRUE(middle) << "the troll's figure is drawn";
  const auto ground = map.view->TryGetWorldPositionByCameraPixel(*middle);
  ASSERT_TRUE(ground);
  EXPECT_NE(map.root->ViewManager()->ViewContext()->Converter().WorldToMap(*ground), MapPoint(troll))
      << "the figure's upper half lies over another cell";

  engine::InputInjector(player.Stage()).Tap(*middle);
  player.Frames(40);
  EXPECT_TRUE(player.Sees("Troll"));
  EXPECT_FALSE(player.Sees("Free land"));
  EXPECT_TRUE(player.Sees("X: " + std::to_string(troll.X) + ", Y: " + std::to_string(troll.Y)));
}

// One's own city stands up from its cell, so the walls above its foot are drawn over the free cells behind it: a tap
// low on the walls, halfway up or high on them, with a real pointer, opens the city and not the land behind.
TEST_P(KingdomScreensJourney, ATapOnOnesOwnCityAboveItsFootOpensTheCity) {
  Player player = OnTheMap();
  player.Frames(30);
  const ShownMap map = MapShown(player);
  ASSERT_TRUE(map) << "the map is shown and loaded";
  const KingdomLocation home = City();
  MapViewCell* cell = map.Cell(home);
  ASSERT_TRUE(cell && cell->View());
  auto figure = cell->View()->GetComponentInChildren<engine::WorldSprite>();
  ASSERT_TRUE(figure);
  bool overAnotherCell = false;
  // Heights on the figure's middle line, from its bottom edge (0) to its top (1); its foot is at about a quarter.
  for (const float height : {0.35f, 0.45f, 0.6f}) {
    SCOPED_TRACE(height);
    const std::optional<Vector2> point = TapUpTheFigure(player, *map.camera, figure.Get(), height, home, "Free land");
    ASSERT_TRUE(point) << "the city's figure is drawn";
    const auto ground = map.view->TryGetWorldPositionByCameraPixel(*point);
    ASSERT_TRUE(ground);
    overAnotherCell |= map.root->ViewManager()->ViewContext()->Converter().WorldToMap(*ground) != MapPoint(home);
  }
  EXPECT_TRUE(overAnotherCell) << "the walls are drawn over the cells behind the city";
}

// The lord's own orc camp and village beside the city stand clear of the kingdom's other objects, so a tap on their
// tents or houses opens them, with the attack or the troops to send, and not a settlement of another lord in front.
TEST_P(KingdomScreensJourney, ATapOnTheLordsOwnSettlementsOpensThemAndNoNeighbour) {
  Player player = OnTheMap();
  player.Frames(30);
  const ShownMap map = MapShown(player);
  ASSERT_TRUE(map) << "the map is shown and loaded";
  for (const T type : {T::NPC_Orcs, T::NPC_Village}) {
    SCOPED_TRACE(static_cast<int>(type));
    std::optional<KingdomLocation> own;
    Server().Run([&](sandbox::SandboxWorld& world) {
      own = world.Kingdom().OwnPlacement(sandbox::AccountStore::FirstId, type);
    });
    ASSERT_TRUE(own) << "the city has its own settlement";
    MapViewCell* cell = map.Cell(*own);
    ASSERT_TRUE(cell && cell->View());
    for (auto& figure : cell->View()->GetComponentsInChildren<engine::WorldSprite>()) {
      if (figure->Facing() == engine::WorldFacing::Ground) continue;
      for (const float height : {0.3f, 0.4f, 0.5f}) {
        SCOPED_TRACE(height);
        ASSERT_TRUE(
            TapUpTheFigure(player, *map.camera, figure.Get(), height, *own, "This settlement answers to another lord."))
            << "the settlement's figure is drawn";
      }
    }
  }
}

// The cell that the popup open on the screen names, "X: 12, Y: 34"; none while no popup names one.
std::optional<MapPoint> NamedCell(const Player& player) {
  for (const auto& text : player.Screen()) {
    int x = 0, y = 0;
    if (std::sscanf(text.c_str(), "X: %d, Y: %d", &x, &y) == 2) return MapPoint(x, y);
  }
  return std::nullopt;
}

// A tap on the ground opens the cell under the finger, wherever the camera looks and however near it is: over a grid
// of cells across the middle of the view (even and odd columns, their centres and points a quarter cell off them),
// at the nearest, the first and the farthest zoom, beside the city and far from it. The server clears the land
// about each place looked at, so that no figure stands over the cells tapped.
TEST_P(KingdomScreensJourney, ATapOnTheGroundOpensTheCellUnderIt) {
  std::vector<MapPoint> places;
  Player player = OnTheMap([&] {
    Server().Run([&](sandbox::SandboxWorld& world) {
      const auto& city = *world.FindPlayer(sandbox::AccountStore::FirstId)->State->CityLocation;
      places = {MapPoint(city.X + 30, city.Y + 20), MapPoint(city.X + 160, city.Y + 420), MapPoint(470, 990)};
      for (const MapPoint& place : places)
        for (int y = place.y - 30; y <= place.y + 30; ++y)
          for (int x = place.x - 24; x <= place.x + 24; ++x) world.Kingdom().SetObject(x, y, {});
    });
  });
  player.Frames(30);
  ShownMap map = MapShown(player);
  ASSERT_TRUE(map) << "the map is shown and loaded";
  auto* context = map.root->ViewManager()->ViewContext();
  const MapConverter& converter = context->Converter();
  const auto* locks = context->Get<MapGridLockCellsController>();
  ASSERT_TRUE(locks && locks->Loaded());
  const float zooms[] = {map.view->MinZoom(), map.view->Zoom(), map.view->MaxZoom()};
  engine::InputInjector input(player.Stage());
  int tapped = 0;
  for (const MapPoint place : places) {
    for (const float zoom : zooms) {
      SCOPED_TRACE(testing::Message() << "looking at " << place.x << "," << place.y << " at zoom " << zoom);
      map.root->ViewManager()->MoveToImmediately(place);
      map.view->SetZoom(zoom);
      player.Wait(2s);
      player.Frames(10);
      const engine::Camera camera = *map.view->Camera();
      const Vector2 viewport = camera.Viewport();
      for (int dy = -9; dy <= 9; dy += 2) {
        for (int dx = -8; dx <= 8; dx += 3) {
          const MapPoint cell(place.x + dx, place.y + dy);
          if (locks->IsLocked(cell)) continue;
          // The centre, or a point a quarter cell east or north of it, in turn.
          const Vector3 offsets[] = {{0, 0, 0}, {0.45f, 0, 0}, {0, 0, -0.45f}};
          const Vector3 off = offsets[(dx + dy + 30) % 3];
          const DVector3 centre = converter.MapToWorld(cell);
          const Vector3 world{static_cast<float>(centre.x) + off.x, 0, static_cast<float>(centre.z) + off.z};
          const auto screen = camera.WorldToScreen(MapViewTemplate::ToEngine(world));
          ASSERT_TRUE(screen);
          const float u = screen->x / viewport.x, v = screen->y / viewport.y;
          // The middle of the view, clear of the HUD in both layouts.
          if (u < 0.34f || u > 0.78f || v < 0.32f || v > 0.68f) continue;
          input.Tap({screen->x, screen->y});
          player.WaitUntil([&] { return NamedCell(player).has_value(); }, 5s);
          const auto named = NamedCell(player);
          ASSERT_TRUE(named) << "a tap on " << cell.x << "," << cell.y << " opened nothing";
          EXPECT_EQ(*named, cell) << "a tap on " << cell.x << "," << cell.y << " opened " << named->x << ","
                                  << named->y;
          player.Press(engine::keys::kEscape);
          player.WaitUntil([&] { return !NamedCell(player); }, 5s);
          // The map takes no tap for half a second after it opened a popup.
          player.Wait(600ms);
          ++tapped;
        }
      }
    }
  }
  EXPECT_GT(tapped, 15);
}

TEST_P(KingdomScreensJourney, HuntsAMonsterUntilItsPopupTurnsIntoTheFreeCells) {
  // The hero's march and its fight belong to the marches; here the server takes the hit and the journey deals it.
  Server().AddHandlers([](sandbox::HandlerTable& table) {
    table.On<sandbox::rpc::StartHeroMarch>([](sandbox::CallContext&, const StartHeroMarchRequest&) {
      BoolAck ack;
      ack.Result = true;
      return ack;
    });
  });
  Player player = OnTheMap();
  const auto full = Game::Data().GetMonsterDescriptor(1, 1)->Health;
  auto monster = Object(T::Monster, 1);
  monster->MonsterKindId = 1;
  monster->MonsterHealth = full;
  const KingdomLocation troll = Near(2, 3);
  Change(troll, monster);
  GiveItems("Energy", 100);
  player.Frames(2);
  OpenCell(player, troll);
  // The troll moves in its popup: its preview has come in place of the still picture, and it breathes.
  player.Frames(6);
  auto description = player.Stage().FindObjectOfType<MonsterBigDescription>();
  ASSERT_TRUE(description);
  EXPECT_TRUE(description->ShowAnimation());
  ASSERT_TRUE(description->_previewContent && description->_previewContent->ChildCount() == 1);
  auto figure = description->_previewContent->Child(0);
  const float before = figure->Transform().LocalScale().x;
  player.Wait(700ms);
  EXPECT_NE(figure->Transform().LocalScale().x, before);
  Look(player, GetParam() == BuildKind::Pc ? "Monster" : "MonsterPopUp");
  EXPECT_TRUE(player.Sees("Troll"));
  EXPECT_TRUE(player.Sees("100%"));
  // Its details tell the kind's story; closing them comes back to the hunt.
  player.Tap("details");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("A hulking brute of the forests. It hits hard, but it is slow to turn."));
  EXPECT_TRUE(player.Sees("May drop"));
  Look(player, "MonsterInfoPopUp");
  player.Press(27);
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Hit"));
  player.Tap("Hit");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("StartHeroMarch"), 1);
  EXPECT_FALSE(player.Sees("On the way:")) << "a hit sent closes the screens";

  // The first hit took half of its health: the popup stays and shows it.
  OpenCell(player, troll);
  auto wounded = Object(T::Monster, 1);
  wounded->MonsterKindId = 1;
  wounded->MonsterHealth = full / 2;
  Change(troll, wounded);
  player.Frames(6);
  EXPECT_TRUE(player.Sees("50%"));

  // The second one kills it: the free cell's popup takes its place at once.
  Change(troll, nullptr);
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Free land"));
  EXPECT_FALSE(player.Sees("On the way:"));
}

TEST_P(KingdomScreensJourney, AShieldedCityCannotBeAttackedOrScouted) {
  Player player = OnTheMap([&] {
    auto city = Object(T::UserCity, 9);
    city->CityName = "Shieldhold";
    city->ShouldShowCityShield = true;
    Place(-2, 4, city);
  });
  OpenCell(player, Near(-2, 4));
  Look(player, "UserCityPopUp");
  EXPECT_TRUE(player.Sees("Shieldhold"));

  player.Tap("Scout");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("under a shield"));
  player.Press(engine::keys::kEscape);  // declined: back on the city
  player.Frames(12);
  EXPECT_FALSE(player.Sees("under a shield"));
  EXPECT_TRUE(player.Sees("Shieldhold"));

  player.Tap("Attack");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("under a shield"));
  player.Tap("Ok");
  player.Frames(12);
  EXPECT_FALSE(player.Sees("under a shield"));
  EXPECT_EQ(player.CallsOf("StartArmyMarch"), 0);
}

TEST_P(KingdomScreensJourney, EveryKindOfObjectOpensItsPopupAndClosesBeforeItsReply) {
  Player player = OnTheMap([&] {
    Place(-5, 0, Object(T::NPC_Orcs, 2));
    Place(5, 5, Object(T::NpcCitadel, 10));
    auto camp = Object(T::ResourceGenerator, 3);
    camp->GeneratorKind = static_cast<std::int32_t>(KingdomCellGeneratorType::WoodGenerator);
    camp->MonsterKindId = 1;
    Place(-5, 5, camp);
    // A player's ruins keep the city's name as the player wrote it, braces and all.
    auto ruins = Object(T::PassiveRuins, 1);
    ruins->CityName = "{0} Old {1}";
    Place(0, 6, ruins);
    auto satellite = Object(T::SatelliteCity, 2);
    Place(0, -6, satellite);
  });
  // The compact areas leave out whose NPC a village is, and the ruins' and the satellite's data; a single cell's
  // change carries them.
  auto ruins = Object(T::PassiveRuins, 1);
  ruins->CityName = "{0} Old {1}";
  ruins->RuinsData = MakeRef<CompressedRuinsData>();
  ruins->RuinsData->PassiveRuinState = static_cast<std::int32_t>(PassiveRuinState::GeneratingReinforcements);
  Change(Near(0, 6), ruins);
  auto satellite = Object(T::SatelliteCity, 2);
  satellite->SatelliteData = MakeRef<CompressedSatelliteData>();
  satellite->SatelliteData->SatelliteId = 7;
  satellite->SatelliteData->SiegeData = MakeRef<SatelliteSiegeData>();
  satellite->SatelliteData->SiegeData->StartedBy = MakeRef<MarchId>();
  satellite->SatelliteData->SiegeData->StartedBy->UserId = Game::State().StartUserInfo()->UserId;
  Change(Near(0, -6), satellite);
  auto village = Object(T::NPC_Village, 1);
  village->IsMyNpc = true;
  Change(Near(5, 0), village);
  player.Frames(2);

  struct Case {
    std::int32_t dx, dy;
    const char* picture;
    const char* shows;
    // The labels of the siege's two sides, as a battle's sides read.
    std::vector<const char*> alsoShows = {};
  };
  const Case cases[] = {
      {0, 0, "UserCityPopUp", "This is your city."}, {3, 1, "MineCellPopUp", "Food"},
      {5, 0, "NpcVillagePopup", "Send troops"},      {-5, 0, "NpcOrcsPopup", "Orc camp"},
      {5, 5, "NpcCitadelPopup", "Joint attack"},     {-5, 5, "MonsterCampPopUp", "Monster camp"},
      {0, 6, "RuinsPopUp", "Ruins of {0} Old {1}"},  {0, -6, "SatellitePopUp", "Satellite city", {"Attack", "Defence"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    OpenCell(player, Near(c.dx, c.dy));
    Look(player, c.picture);
    EXPECT_TRUE(player.Sees(c.shows));
    for (const char* also : c.alsoShows) EXPECT_TRUE(player.Sees(also)) << also;
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }

  // Closed before the details or the citadel's stance come: the late replies find nothing to fill.
  Server().Delay("GetKingdomCellInfo");
  Server().Delay("GetTileDescriptor");
  Server().Delay("GetUserInfo");
  for (const auto& c : cases) {
    OpenCell(player, Near(c.dx, c.dy));
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }
  Server().Release("GetKingdomCellInfo");
  Server().Release("GetTileDescriptor");
  Server().Release("GetUserInfo");
  player.Frames(6);
  EXPECT_FALSE(player.Sees("Monster camp"));
}

// A free field has nobody to fight: it is gathered at or scouted, and only an army standing on it is attacked, alone
// or together; the held one names who holds it. The button to send troops there says what they go to do, as the
// tutorial and the army chooser say it: it said "Capture".
TEST_P(KingdomScreensJourney, OnlyAFieldWithAnArmyOnItOffersAnAttack) {
  Player player = OnTheMap();
  auto held = Object(T::ResourceGenerator, 3);
  held->GeneratorKind = static_cast<std::int32_t>(KingdomCellGeneratorType::StoneGenerator);
  held->MarchId = MakeRef<MarchId>();
  held->MarchId->UserId = MakeRef<UserId>();
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto holder = world.Accounts().Register("Wren of Ashvale", "en");
    world.PlayerOf(holder.Account).State->UserInfo->UserName = "Wren of Ashvale";
    held->MarchId->UserId->Id = holder.Account.Id;
  });
  Change(Near(-3, 2), held);
  player.Frames(2);

  struct Case {
    KingdomLocation at;
    bool attacked;
  };
  for (const Case& c : {Case{Near(3, 1), false}, Case{Near(-3, 2), true}}) {
    SCOPED_TRACE(c.attacked ? "held" : "free");
    OpenCell(player, c.at);
    Look(player, c.attacked ? "MineCellPopUpHeld" : "MineCellPopUpFree");
    EXPECT_TRUE(player.Sees("Gather"));
    EXPECT_FALSE(player.Sees("Capture"));
    EXPECT_EQ(player.Sees("Attack"), c.attacked);
    EXPECT_EQ(player.Sees("Joint attack"), c.attacked);
    EXPECT_EQ(player.Sees("Wren of Ashvale"), c.attacked) << "the holder's name";
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }
}

TEST_P(KingdomScreensJourney, ACitadelShowsItsActionsOnlyOnceItsOwnStanceHasCome) {
  Player player = OnTheMap([&] {
    Place(5, 5, Object(T::NpcCitadel, 10));
    Place(-5, 5, Object(T::NpcCitadel, 10));
  });
  OpenCell(player, Near(5, 5));
  EXPECT_TRUE(player.Sees("Joint attack")) << "hostile to a player of citadel 5";
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  // The same popup on another citadel: until that one's answer comes, the last one's stance does not carry over.
  Server().Delay("GetTileDescriptor");
  OpenCell(player, Near(-5, 5));
  EXPECT_FALSE(player.Sees("Joint attack"));
  EXPECT_TRUE(player.Sees("The citadel does not stand against you now."));
  Server().Release("GetTileDescriptor");
  player.Frames(3);
  EXPECT_TRUE(player.Sees("Joint attack"));
}

TEST_P(KingdomScreensJourney, TheNavigationShowsWhereTheCameraLooksAndJumpsToTypedCoordinates) {
  Player player = OnTheMap();
  // The navigation is the HUD's, under the popups.
  player.Frames(2);
  const auto openCoordinates = [&] {
    player.Tap("MapCoordinates");
    player.Frames(12);
  };
  const KingdomLocation city = City();
  EXPECT_TRUE(player.Sees("X:" + std::to_string(city.X) + " Y:" + std::to_string(city.Y)));
  player.Picture(GetParam() == BuildKind::Pc ? "KingdomNavigationPc" : "KingdomNavigation");

  openCoordinates();
  player.Tap("CoordinateX");
  player.Type("600");
  player.Tap("CoordinateY");
  player.Type("40");
  player.Frames(2);
  Look(player, "KingdomMoveByCoordinatesPopUp");
  EXPECT_TRUE(player.Sees("X runs from 0 to 511"));
  player.Tap("Go");
  player.Frames(6);
  EXPECT_TRUE(player.Sees("X runs from 0 to 511")) << "nothing moves off the map";
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  openCoordinates();
  EXPECT_FALSE(player.Sees("X runs from 0 to 511")) << "a new showing starts clean";
  player.Tap("CoordinateX");
  player.Type("200");
  player.Press(engine::keys::kReturn);  // on to Y
  player.Type("300");
  player.Press(engine::keys::kReturn);  // and go
  player.Wait(3s);
  player.Frames(2);
  EXPECT_TRUE(player.Sees("X:200 Y:300"));
  EXPECT_TRUE(player.Sees("cells")) << "away from home the distance shows";
  {
    const auto navigation = player.Stage().FindObjectOfType<NavigationUI>();
    ASSERT_TRUE(navigation);
    const std::string distance = std::to_string(navigation->DistanceToCity()) + " cells";
    EXPECT_TRUE(player.Sees(distance)) << "the distance reads as a number and its unit: " << distance;
  }

  // A single cell from home reads as one.
  openCoordinates();
  player.Tap("CoordinateX");
  player.Type(std::to_string(city.X + 1));
  player.Press(engine::keys::kReturn);
  player.Type(std::to_string(city.Y));
  player.Press(engine::keys::kReturn);
  player.Wait(3s);
  player.Frames(2);
  {
    const auto screen = player.Screen();
    EXPECT_NE(std::ranges::find(screen, "1 cell"), screen.end()) << ::testing::PrintToString(screen);
  }

  // Tab leads from X to Y as well.
  openCoordinates();
  player.Tap("CoordinateX");
  player.Type("210");
  player.Press(engine::keys::kTab);
  player.Type("310");
  player.Press(engine::keys::kReturn);
  player.Wait(3s);
  player.Frames(2);
  EXPECT_TRUE(player.Sees("X:210 Y:310"));

  // Enter held down in a filled X goes on to Y once; its repeats move nothing, a new press moves.
  openCoordinates();
  player.Tap("CoordinateY");
  player.Type("320");
  player.Tap("CoordinateX");
  player.Type("220");
  player.Hold(engine::keys::kReturn, 5);
  player.Wait(3s);
  EXPECT_FALSE(player.Sees("X:220 Y:320"));
  player.Press(engine::keys::kReturn);
  player.Wait(3s);
  player.Frames(2);
  EXPECT_TRUE(player.Sees("X:220 Y:320"));

  player.Tap("MapGoHome");
  player.Wait(5s);
  EXPECT_TRUE(player.Sees("X:" + std::to_string(city.X) + " Y:" + std::to_string(city.Y)));

  // The halls open on the fourth, and a tab shows another.
  player.Tap("MapHalls");
  Look(player, "AllianceHallPopUp");
  EXPECT_TRUE(player.Sees("Hall of the East Crags"));
  player.Tap("II");
  player.Frames(3);
  EXPECT_TRUE(player.Sees("Hall of the Midwest Crags"));
}

TEST_P(KingdomScreensJourney, TheMarchBadgeCountsTheArmiesOnTheirWay) {
  Player player = OnTheMap();
  player.Frames(2);
  SendArmy(player, Near(1, 1));
  player.Frames(3);
  player.Picture(GetParam() == BuildKind::Pc ? "KingdomMarchBadgePc" : "KingdomMarchBadge");
  const auto before = player.Screen();
  EXPECT_NE(std::ranges::find(before, "1"), before.end());
  EXPECT_TRUE(WaitUntilHome(player));
}

TEST_P(KingdomScreensJourney, AnotherKingdomTellsWhetherTheCityMayMoveThere) {
  Player player = OnTheMap();
  auto kingdom = MakeRef<KingdomInfoCropped>();
  kingdom->KingdomId = 2;
  kingdom->Stats = MakeRef<KingdomStats>();
  kingdom->Stats->KingdomPopulation = 1200;
  kingdom->GeographyInfo = MakeRef<KingdomGeographyInfoCropped>();
  kingdom->GeographyInfo->Region = 1;
  Game::State().KingdomsMapManager().ShowKingdomInfo(kingdom);
  Look(player, "KingdomInfoPopup");
  EXPECT_TRUE(player.Sees("Kingdom 2"));
  EXPECT_TRUE(player.Sees("1 200") || player.Sees("1,200") || player.Sees("1\u2005200"));
  EXPECT_FALSE(player.Sees("Move (test)")) << "the cheat shows only on a server that grants cheats";
}

ORBISK_JOURNEY_KINDS(KingdomScreensJourney);

}  // namespace
}  // namespace orbisk::journeys
