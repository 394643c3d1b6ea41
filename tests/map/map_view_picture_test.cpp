// The map's view over the sandbox's kingdom, signed in for real: the first look at the player's city, the area of
// 60 × 40 cells it asks for, the objects that arrive, and the pictures of the map at the PC's and the phone's size,
// in the middle of the kingdom and at its corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "assets/resources/resource_manager.h"
#include "engine/platform/window.h"
#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_batcher.h"
#include "engine/templates/template_library.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_draw_pass.h"
#include "engine/ui/ui_context.h"
#include "engine/world/world_context.h"
#include "engine/world/world_draw_pass.h"
#include "gamedata/game_data_storage.h"
#include "map/controllers/map_gui_cell_tooltip.h"
#include "map/controllers/map_gui_monster_healthbar.h"
#include "map/controllers/map_view_background_controller.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/controllers/map_view_march_controller.h"
#include "map/controllers/map_view_march_ship_component.h"
#include "map/controllers/map_view_shootback_controller.h"
#include "map/controllers/map_view_tooltip_controller.h"
#include "map/controllers/map_view_user_alliance_hall_controller.h"
#include "map/data/map_bit_area_loader.h"
#include "map/data/map_data_folder.h"
#include "map/data/map_decor_provider.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "map_view_fixture.h"
#include "model/localization/localization_service.h"
#include "protocol/map_test_support.h"
#include "state/map/map_bookmark_manager.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_marches_manager.h"
#include "state/map/map_sandbox_fixture.h"
#include "state/map/map_user_alliance_hall_manager.h"
#include "support/build_paths.h"
#include "support/game_data_fixture.h"
#include "ui/screen_catalogue.h"
#include "ui/theme/atlas_sprites.h"
#include "ui/theme/theme.h"

namespace orbisk {
namespace {

namespace fs = std::filesystem;

// The art kit's pictures of the map, packed into pages as the game's atlases hold them.
class MapArt {
 public:
  // Takes the pictures straight from the art folder, without its subfolders, and chooses them by
  // file name without extension. Of the generators only levels 1, 3 and 5 are packed, so a name
  // ending in "_generator2" needs one of the listed prefixes to get in, and "mountain" has to
  // match as a whole.
  MapArt() {
    engine::AtlasBuilder builder(8192);
    for (const auto& entry : fs::directory_iterator(test_paths::ArtDir())) {
      const std::string name = entry.path().stem().string();
      const bool wanted = name.starts_with("map_") || name.starts_with("tree_") || name.starts_with("user_city") ||
                          name.starts_with("npc_") || name.starts_with("monster_") ||
                          name.starts_with("passive_ruins") || name.starts_with("rg_") ||
                          name.starts_with("ah_preview_") || name.ends_with("_generator1") ||
                          name.ends_with("_generator3") || name.ends_with("_generator5") || name == "mountain";
      // The name is tested first, so pictures that are not wanted are never decoded. The extension
      // is compared exactly: a file ending in ".PNG" is passed over.
      if (wanted && entry.path().extension() == ".png") builder.Add(name, engine::Image::Load(entry.path().string()));
    }
    _atlas = builder.Build();
  }
  // A name that was not packed gives an empty result instead of reaching the atlas, so a caller
  // can ask for any name.
  std::optional<engine::Sprite> Find(std::string_view name) const {
    const std::string key(name);
    if (!_atlas.Contains(key)) return std::nullopt;
    return _atlas.Get(key);
  }

 private:
  engine::Atlas _atlas;
};

// The sandbox's map with real drawing. A test calls Enter once, then Layout for each screen size,
// then Picture as often as it likes. Picture takes its size from the stage and its view from the
// camera, so both have to be set before it.
struct MapViewPicture : MapSandbox {
  // Needs the state that Start makes and the sprite lookups that Enter installs. The services
  // carry plain pointers into the state, the assets and the game data, which therefore have to
  // live longer than the view.
  void Show() {
    data = testing::LoadGameData("orbisk-map-gd");
    MapViewServices services;
    services.map = &state->MapManager();
    services.resources = &assets.resources;
    services.routines = &routines;
    services.data = data.get();

    services.bannerColors = {engine::Color{0.29f, 0.53f, 0.77f, 1}, engine::Color{0.78f, 0.31f, 0.25f, 1}};
    // Set before the view is made, as the view gets its decor and locked cells from the game
    // provider. The providers not named here stay unset.
    state->MapManager().Context().GameProvider().UseViewProviders({.Decor = &assets.decor, .LockCells = &assets.locks});
    view = std::make_unique<MapViewManager>(game.Lifetime(), services);
    view->Load();
  }
  // Each frame is 1/30 s of stage time, so 12 frames are 0.4 s. The dispatcher's queue runs after
  // the step, so what a frame queues is done before the next one.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      stage.Step(1.0 / 30);
      dispatcher.PumpActionQueue();
    }
  }
  // Runs a frame before each look at the condition, so the view keeps moving while replies come
  // in, and the condition is never judged on a view that has not stepped since the call.
  bool Settle(const std::function<bool()>& done) {
    return PumpUntil([&] {
      Frames(1);
      return done();
    });
  }
  // Draws one frame offscreen at the stage's present size and saves it as kind/name.png under the
  // screens folder. It steps no time, so the picture shows the state that the last Frames left.
  void Picture(const std::string& kind, const std::string& name) {
    engine::RenderTarget target(static_cast<int>(stage.Device().screenWidth),
                                static_cast<int>(stage.Device().screenHeight));
    batcher.Begin(target, engine::Color{0.31f, 0.45f, 0.24f, 1});
    // World and labels share one batch: the labels come second to lie over the map, and the draw
    // calls counted afterwards cover both.
    pass->Draw(*view->Camera());
    labels->Draw();
    batcher.End();
    const fs::path dir = fs::path(test_paths::ScreensRoot()) / kind;
    // Makes missing parent folders too, and is content when the folder is already there from an
    // earlier picture.
    fs::create_directories(dir);
    target.Read().SavePng((dir / (name + ".png")).string());
    // The sprite counts are those of the world pass alone, while the draw calls are those of the
    // whole batch, labels included.
    std::printf("%s/%s: %d sprites drawn of %d, %d culled, %d draw calls\n", kind.c_str(), name.c_str(),
                pass->LastStats().drawn, pass->LastStats().sprites, pass->LastStats().culled,
                batcher.LastFrame().drawCalls);
  }

  MapViewAssets assets{routines, dispatcher, game.Lifetime()};
  std::unique_ptr<GameDataStorage> data;
  std::unique_ptr<MapViewManager> view;
  // Made after the GL context, and kept with it to the end of the process.
  engine::SpriteBatcher& batcher = Batcher();
  std::unique_ptr<engine::WorldDrawPass> pass;
  // The labels' canvas, drawn over the world only for pictures.
  engine::TextRenderer text;
  std::unique_ptr<engine::ui::CanvasDrawPass> labels;
  std::unique_ptr<LocalizationService> texts = LocalizationService::Load(game.Lifetime(), test_paths::TextsDir());
  // Declared after the texts it refers to, so it ends before they are destroyed.
  LocalizationService::CurrentScope textsScope{*texts};
  AtlasSprites sprites{test_paths::ArtDir()};

  // Runs while the fixture's members are being initialised, before any test body, which is why the
  // GL context is made here and not left to Enter. Later fixtures in the process get the same
  // batcher.
  static engine::SpriteBatcher& Batcher() {
    KeepGlContext();
    static auto* shared = new engine::SpriteBatcher;
    return *shared;
  }

  // Signs in, shows the map with the built art and waits for the first area.
  void Enter() {
    // Changes nothing by now, as the batcher's member has already made the window.
    KeepGlContext();
    Start();
    art = std::make_unique<MapArt>();
    // The lookup reads the art at each call, so the art is made first. Names not found here are
    // not recorded; only the interface's lookup below does that.
    engine::WorldContext::Of(stage).SetSprites([this](std::string_view name) { return art->Find(name); });
    pass = std::make_unique<engine::WorldDrawPass>(stage, batcher);
    Theme::Install(stage);
    engine::ui::UiContext::Of(stage).SetSprites([this](std::string_view name) {
      auto found = sprites.Find(name);
      // Remembers each interface picture that the kit lacks, once per name, and still returns the
      // empty result, so that drawing goes on and the test can name the picture later.
      if (!found) missing.insert(std::string(name));
      return found;
    });
    labels = std::make_unique<engine::ui::CanvasDrawPass>(stage, batcher, text);
    // The labels' pass stays switched off, and Picture draws it by an explicit call.
    labels->enabled = false;
    // Comes after both lookups and passes, so that pictures asked for while the view loads already
    // go through them.
    Show();
    auto& grid = Map().CurrentKingdom().Grid();
    // The subscribed area shows that the request went out, the count that objects have arrived. A
    // failure here does not stop the test, so the tests check the area again before they read it.
    EXPECT_TRUE(Settle([&] { return grid.SubscribeArea().has_value() && grid.Count() > 0; }));
  }
  // The screen, the canvas and the camera of a layout, looking at the player's city.
  void Layout(const std::string& kind, int width, int height) {
    // The stage, the interface's viewport and the labels' canvas each hold a screen size of their
    // own, and all three have to agree before a picture is taken.
    stage.SetScreenSize(width, height);
    engine::ui::UiContext::Of(stage).SetViewport({static_cast<float>(width), static_cast<float>(height)});
    // Every kind other than "pc" gets the phone's layout. The same word names the picture's
    // folder.
    const BuildKind layout = kind == "pc" ? BuildKind::Pc : BuildKind::Phone;
    auto canvas = view->ViewContext()->Get<MapViewTooltipController>()->Canvas();
    canvas->scaleMode =
        layout == BuildKind::Pc ? engine::ui::CanvasScaleMode::FixedHeight : engine::ui::CanvasScaleMode::FixedWidth;
    canvas->referenceUnits = Theme::CanvasUnits(layout);
    // Applied only after the scale mode and the units are set, so that the canvas is laid out with
    // the new values.
    canvas->ApplyScreen();
    // The viewport kept for the cells is renewed by a move, not by a new screen size, so the jump
    // also makes the map see the ground of this layout.
    view->MoveToUserImmediately();
  }

  std::unique_ptr<MapArt> art;
  // Interface pictures asked for and not found since Enter. It is not cleared between layouts, so
  // one missing name fails each later check too.
  std::set<std::string> missing;

  // The view goes first by hand: the art, the sprites, the texts and the passes are declared after
  // it and would otherwise be destroyed while it still lives.
  ~MapViewPicture() override { view.reset(); }
};

// For each of the two layouts it saves five pictures: the city, a drag, a lake and two opposite
// corners of the map.
TEST_F(MapViewPicture, EntersTheMapAndSeesTheGroundTheCityAndWhatStandsAroundIt) {
  Enter();
  auto& grid = Map().CurrentKingdom().Grid();
  ASSERT_TRUE(grid.SubscribeArea());
  const auto area = *grid.SubscribeArea();
  // The full width holds only while the city lies far enough from the map's right edge, where an
  // area may be cut narrower.
  EXPECT_EQ(area.Width, 60);
  EXPECT_EQ(area.Height, 40);
  Frames(3);
  auto& cells = *view->ViewContext()->Get<MapViewCellController>();
  EXPECT_TRUE(cells.Get(MapPoint(City()))) << "the player's city is drawn";
  EXPECT_GE(cells.Cells(), 5u) << "with what the sandbox puts around it";
  EXPECT_GT(view->ViewContext()->Get<MapViewBackgroundController>()->Tiles(), 0u);

  for (const auto& [kind, width, height] : {std::tuple{"pc", 1600, 900}, std::tuple{"phone", 720, 1280}}) {
    Layout(kind, width, height);
    // The cell is looked up before its view is asked for, since the jump in Layout may leave the
    // city without a cell for a while, and a cell can exist before its view does.
    ASSERT_TRUE(Settle([&] { return cells.Get(MapPoint(City())) && cells.Get(MapPoint(City()))->View(); }))
        << kind << " looking at " << view->Position().ToString() << " holding "
        << (grid.SubscribeArea() ? MapArea{grid.SubscribeArea()->X, grid.SubscribeArea()->Y, 0, 0}.ToString() : "none")
        << " city " << MapPoint(City()).ToString() << " cached " << (grid.Get(MapPoint(City())) ? 1 : 0);
    Frames(3);
    Picture(kind, "Map");
    // The name is read only when the check fails, so an empty set is never dereferenced.
    EXPECT_TRUE(missing.empty()) << *missing.begin();
    // Reads the batch that Picture has just ended, so no other drawing may come between the two.
    EXPECT_LE(batcher.LastFrame().drawCalls, 12) << kind;
    // Where a big lake lies: its water covers the cells that the lake locks.
    MapPoint lake;
    for (const auto& decor : view->ViewContext()->Get<MapViewGridDecorController>()->ToArray()) {
      // A decor may have no template, hence the test before the comparison. Both coordinates must
      // exceed 60: a lake at (60, 300) is passed over, one at (61, 300) is taken, and the first
      // match ends the search.
      if (decor->Template && *decor->Template == "Decor/Lake_02" && decor->X > 60 && decor->Y > 60) {
        lake = MapPoint(decor->Position());
        break;
      }
    }
    // Dragging shows the cells' grid once it has faded in.
    for (int frame = 0; frame < 20; ++frame) {
      // A column is one world unit and a row two, downwards along negative z. For a city at (100,
      // 200) the targets run from x 100 to 103.8 in steps of 0.2, at z -400.
      view->Template()->TouchCamera()->SetTarget(MapViewTemplate::ToEngine(
          {static_cast<float>(City().X) + 0.2f * static_cast<float>(frame), 0, -2.0f * static_cast<float>(City().Y)}));
      Frames(1);
    }
    Picture(kind, "MapDragging");
    // The picture above is taken with the drag still going on. These 40 frames, about 1.3 s
    // without a new target, let it end before the jumps.
    Frames(40);
    for (const auto& [corner, cell] : {std::pair{"MapLake", lake}, std::pair{"MapCornerTopLeft", MapPoint(0, 0)},
                                       std::pair{"MapCornerBottomRight", MapPoint(511, 1023)}}) {
      // Three frames do not wait for the new area's reply, so objects may still be absent from
      // these pictures.
      view->MoveToImmediately(cell);
      Frames(3);
      Picture(kind, corner);
      if (std::string_view(corner) == "MapLake") {
        // Checked while the camera is still at the lake, before the loop jumps on to a corner. The
        // collider is asked in engine coordinates, on the ground's x and z.
        const DVector3 at = view->Converter().MapToWorld(lake);
        const Vector3 water = MapViewTemplate::ToEngine({static_cast<float>(at.x), 0, static_cast<float>(at.z)});
        EXPECT_TRUE(std::ranges::any_of(MapLakeCollider::Active(), [&](const MapLakeCollider* collider) {
          return collider->Contains({water.x, water.z});
        })) << "the lake's water lies where marches take to their ships";
      }
    }
  }
}

// What moves on the map around the player's city: an enemy army nearly there, with its red line, and the city
// shooting back; the player's own march out; a monster with its health bar; a deposit being gathered and a village
// under siege; a bookmark; a city teleporting in; the player's burning city; a tapped cell; and, at an alliance
// hall, its territory.
TEST_F(MapViewPicture, TheMapsLifeAroundTheCity) {
  Enter();
  auto& kingdom = Map().CurrentKingdom();
  auto& grid = kingdom.Grid();
  ASSERT_TRUE(grid.SubscribeArea());
  Frames(3);
  const MapPoint city(City());
  const auto at = [&](int dx, int dy) { return MapPoint(city.x + dx, city.y + dy); };
  // Empties the cell first, so that the new object does not meet what the sandbox put there, and
  // fills the object in before the grid gets it, so that whoever hears of it sees it whole.
  const auto place = [&](MapPoint cell, KingdomCellObjectType type, int level, bool push,
                         const std::function<void(KingdomCellObjectRpc&)>& fill = {}) {
    auto object = MakeRef<KingdomCellObjectRpc>();
    object->ObjectType = static_cast<std::int32_t>(type);
    object->ObjectLevel = level;
    object->GeneratorKind = static_cast<std::int32_t>(KingdomCellGeneratorType::GoldGenerator);
    if (fill) fill(*object);
    grid.Remove(cell, false);
    grid.Update(cell, object, push);
  };
  // Adds a march that left `since` seconds ago and arrives in `left` seconds, in ticks of
  // 10,000,000 a second. With 40 and 4 it started 400,000,000 ticks ago and has 40 of its 44
  // seconds, about 91%, behind it. The ids 9001 to 9003 keep the three marches apart.
  const auto march = [&](std::int64_t n, std::int64_t owner, MapPoint from, MapPoint to, double since, double left,
                         MarchKind kind) {
    auto visual = MakeRef<MarchVisualData>();
    visual->MarchId = MakeRef<MarchId>();
    visual->MarchId->Id = MakeRef<ProtoGuid>();
    visual->MarchId->Id->SecondPart = 9000 + n;
    visual->MarchId->UserId = MakeRef<UserId>();
    visual->MarchId->UserId->Id = owner;
    visual->From = MakeRef<KingdomLocation>(At(from.x, from.y));
    visual->To = MakeRef<KingdomLocation>(At(to.x, to.y));
    visual->TimerInfo = MakeRef<SharedTimerInfo>();
    visual->TimerInfo->StartTime = Now().Ticks() - static_cast<std::int64_t>(since * 10'000'000);
    visual->TimerInfo->FinishTime = Now().Ticks() + static_cast<std::int64_t>(left * 10'000'000);
    visual->MarchKind = static_cast<std::int32_t>(kind);
    kingdom.Marches().Add(visual);
  };
  // The other owners are counted up from this id, so that their marches cannot pass for the
  // player's own.
  const std::int64_t player = snapshot->UserInfo->UserId->Id;
  march(1, player + 1000, at(12, 7), city, 40, 4, MarchKind::ArmyMarch);
  march(2, player, city, at(-9, -6), 20, 30, MarchKind::ArmyMarch);
  march(3, player + 1001, at(-12, 8), at(-6, 8), 10, 10, MarchKind::TradeConvoyMarch);
  // Three fifths of the full health, say 600 of 1000, leaves the bar partly filled. Without a
  // descriptor for kind 1 at level 3 the health keeps its default.
  place(at(6, 3), KingdomCellObjectType::Monster, 3, false, [&](KingdomCellObjectRpc& monster) {
    monster.MonsterKindId = 1;
    if (auto descriptor = data->GetMonsterDescriptor(1, 3)) monster.MonsterHealth = descriptor->Health * 3 / 5;
  });
  // An empty march id is enough: its presence marks the deposit as being gathered, as the empty
  // siege data does for the village's siege.
  place(at(-5, 3), KingdomCellObjectType::ResourceGenerator, 3, false,
        [](KingdomCellObjectRpc& deposit) { deposit.MarchId = MakeRef<MarchId>(); });
  place(at(-7, -2), KingdomCellObjectType::NPC_Village, 2, false, [](KingdomCellObjectRpc& village) {
    village.SatelliteData = MakeRef<CompressedSatelliteData>();
    village.SatelliteData->SiegeData = MakeRef<SatelliteSiegeData>();
  });
  auto bookmark = MakeRef<Bookmark>();
  bookmark->Cell = at(3, -3);
  bookmark->Index = KingdomMarkerType::Orange;
  Map().Bookmark().Add(bookmark);
  // Changes a copy, so that the grid is handed a new object and the cached one is not altered
  // behind its back. The shield is taken off and the attack dated now.
  if (auto own = grid.Get(city); own && own->Data) {
    auto burning = MakeRef<KingdomCellObjectRpc>(*own->Data);
    burning->ShouldShowCityShield = false;
    burning->LastAttackData = MakeRef<LastAttackData>();
    burning->LastAttackData->TimeTicks = Now().Ticks();
    burning->LastAttackData->AttackGrade = 1;
    grid.Update(city, burning, true);
  }
  // Pushed, unlike the monster, the deposit and the village, so that it comes as news and the city
  // is seen teleporting in.
  place(at(4, 6), KingdomCellObjectType::UserCity, 7, true);
  Frames(12);

  auto* marches = view->ViewContext()->Get<MapViewMarchController>();
  ASSERT_NE(marches, nullptr);
  // Exactly the three marches added above, so the sandbox must bring none of its own into view.
  EXPECT_EQ(marches->Count(), 3u);
  // A monster's bar reaches the name of a monster close by: the names draw over the bars.
  auto* labels = view->ViewContext()->Get<MapViewTooltipController>();
  ASSERT_TRUE(labels && labels->Canvas());
  // Keeps the last bar and the first label among the children that show. With bars at 0 and 1 and
  // labels at 2 and 3 it compares 1 with 2, which proves that every bar comes before every label.
  std::optional<size_t> lastBar, firstLabel;
  for (const auto& child : labels->Canvas()->Object().Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->GetComponent<MapGUIMonsterHealthbarTooltip>()) lastBar = child->SiblingIndex();
    if (child->GetComponent<MapGUICellTooltip>() && !firstLabel) firstLabel = child->SiblingIndex();
  }
  ASSERT_TRUE(lastBar && firstLabel) << "the monster's bar and the labels show";
  EXPECT_LT(*lastBar, *firstLabel);
  auto* shootback = view->ViewContext()->Get<MapViewShootbackController>();
  ASSERT_NE(shootback, nullptr);
  ASSERT_NE(shootback->Get(city), nullptr) << "the player's city is attacked";
  auto* cells = view->ViewContext()->Get<MapViewCellController>();
  ASSERT_NE(cells->Get(city), nullptr);
  // The same as a fire level above 0: level 0 gives 1 and fails.
  EXPECT_GT(cells->Get(city)->FireLevel() + 1, 1) << "and burns";

  for (const auto& [kind, width, height] : {std::tuple{"pc", 1600, 900}, std::tuple{"phone", 720, 1280}}) {
    Layout(kind, width, height);
    Frames(4);
    // The tapped cell is two columns left of the city and four rows below it, turned into world
    // coordinates for the template.
    view->Template()->Select(DVector3Ex::ToVector3(Map().Converter().MapToWorld(at(-2, 4))), 0.4f);
    Frames(6);
    Picture(kind, "MapLife");
    EXPECT_TRUE(missing.empty()) << *missing.begin();
    EXPECT_TRUE(shootback->Get(city)->Effect(*kingdom.Marches().GetMarches().front()->MarchId) ||
                !shootback->Get(city)->IsEmpty());
  }

  // The territory of the first alliance hall of the kingdom.
  auto& hallList = Map().UserAllianceHall();
  // The list may already have been asked for, so the routine starts only when it is still missing;
  // the frames in Settle then carry it on.
  if (!hallList.Initialized()) routines.StartRoutine(hallList.Initialize());
  Settle([&] { return hallList.Initialized(); });
  const auto halls = hallList.Collection();
  std::printf("%zu alliance halls\n", halls.size());
  auto* territory = view->ViewContext()->Get<MapViewUserAllianceHallController>();
  // A kingdom without halls, or a first hall without a location, skips the territory's pictures
  // and does not fail.
  if (!halls.empty() && halls.front()->Location) {
    ASSERT_TRUE(Settle([&] { return !territory->Pieces().empty(); }));
    for (const auto& [kind, width, height] : {std::tuple{"pc", 1600, 900}, std::tuple{"phone", 720, 1280}}) {
      Layout(kind, width, height);
      // A corner of the territory, where two of its sides meet.
      const auto& region = territory->Regions().at(MapPoint(*halls.front()->Location)).Region;
      // The narrow phone screen looks closer to the corner: for a region at (200, 300) the PC
      // looks at (206, 304) and the phone at (202, 304).
      const MapPoint target(region.x + (width > height ? 6 : 2), region.y + 4);
      view->MoveToImmediately(target);
      // The area around the territory comes in a reply; frames alone do not wait for it.
      auto& grid = Map().CurrentKingdom().Grid();
      // The far edges are exclusive: an area at X 200 with width 60 holds columns 200 to 259. The
      // count of cells is asked as well, because the area is known before its objects are.
      EXPECT_TRUE(Settle([&] {
        const auto area = grid.SubscribeArea();
        return area && target.x >= area->X && target.x < area->X + area->Width && target.y >= area->Y &&
               target.y < area->Y + area->Height && cells->Cells() > 0;
      }));
      Frames(4);
      Picture(kind, "MapTerritory");
    }
  }
}

}  // namespace
}  // namespace orbisk
