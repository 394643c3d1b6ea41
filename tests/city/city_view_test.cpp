// The city view over a sandbox player's starting city: the views that the state asks for, a push that upgrades a
// building, taps on places and buildings, and the picture of the whole scene at the phone's and the PC's size.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "city/scene/building_component.h"
#include "city/scene/building_level_icon_component.h"
#include "city/scene/city_building.h"
#include "city/scene/city_building_tooltip_manager.h"
#include "city/scene/city_collider.h"
#include "city/scene/city_root.h"
#include "city/scene/city_root_buildings_manager.h"
#include "city/scene/city_scene.h"
#include "city/scene/city_viewport.h"
#include "city/scene/i_city_host.h"
#include "city/scene/place_component.h"
#include "engine/platform/window.h"
#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/templates/template_library.h"
#include "engine/world/world_context.h"
#include "engine/world/world_draw_pass.h"
#include "engine/world/world_raycaster.h"
#include "engine/world/world_sprite.h"
#include "state/client_city_manager.h"
#include "support/build_paths.h"
#include "support/city_cells.h"
#include "support/city_scene_fixture.h"

namespace orbisk {
namespace {

using testing::Cell;
using testing::CellId;

namespace fs = std::filesystem;
using engine::Handle;

// Records what the city asked of the game.
struct Host final : ICityHost {
  bool windowOpen = false, constructionCurrent = false;
  std::vector<int> constructions;
  std::vector<std::pair<BuildingType, bool>> infos;
  int tutorialActions = 0, sounds = 0;
  bool IsWindowOpen() const override { return windowOpen; }
  bool IsConstructionTabCurrent() const override { return constructionCurrent; }
  void OpenConstruction(int placeId) override { constructions.push_back(placeId); }
  void OpenBuildingInfo(BuildingType type, int, bool underConstruction) override {
    infos.emplace_back(type, underConstruction);
  }
  bool IsBuildingTapLocked(BuildingType) const override { return false; }
  void NotifyTutorialAction(const std::any&) override { ++tutorialActions; }
  void PlaySound(const assets::AudioItemProp&) override { ++sounds; }
};

// The pictures of the art kit's build, packed into one page as the game's atlases would hold them.
class ArtSprites {
 public:
  ArtSprites() {
    engine::AtlasBuilder builder(8192);
    for (const auto& entry : fs::directory_iterator(test_paths::ArtDir())) {
      std::string name = entry.path().stem().string();
      bool wanted = name.starts_with("building_") || name.starts_with("city_") || name.starts_with("wall_") ||
                    name.starts_with("tree_") || name == "terrain_road" || name == "icon_build";
      if (wanted && entry.path().extension() == ".png") builder.Add(name, engine::Image::Load(entry.path().string()));
    }
    _atlas = builder.Build();
  }
  std::optional<engine::Sprite> Find(std::string_view name) const {
    std::string key(name);
    if (!_atlas.Contains(key)) return std::nullopt;
    return _atlas.Get(key);
  }

 private:
  engine::Atlas _atlas;
};

// A GL context for the pictures' textures, kept to the end of the process: closing the last GL window unloads the
// driver, whose leftovers the leak checker then cannot name.
void KeepGlContext() {
  static auto* window = new engine::Window(engine::WindowOptions{.title = "city", .width = 64, .height = 64});
  (void)window;
}

struct CityView : ::testing::Test, testing::CitySceneFixture<Host> {
  void SetUp() override {
    BuildCity("orbisk-city-gd");
    Frames(3);
  }

  CityRootBuildingsManager& Manager() { return *root->BuildingsManager(); }
  std::string SpriteAt(int placeId) {
    auto view = root->GetBuildingComponent(placeId);
    return view ? view->SpriteName() : "";
  }
};

TEST_F(CityView, ShowsTheBuildingsOfTheStateOnTheirPlaces) {
  for (const auto& place : Manager().Places()) {
    const Ref<CityCell>& cell = city.Cells()[static_cast<size_t>(place->PlaceID)];
    bool built = cell && cell->Building;
    EXPECT_EQ(static_cast<bool>(root->GetBuildingComponent(place->PlaceID)), built) << place->PlaceID;
    // A place under a building takes no taps of its own; the building does.
    EXPECT_EQ(place->Collider(), !built) << place->PlaceID;
  }
  EXPECT_EQ(SpriteAt(0), "city_building_citadel2");
  EXPECT_EQ(SpriteAt(26), "city_building_farm1");
  EXPECT_TRUE(root->IsBuildingAlreadyExist(BuildingType::Farm));
  EXPECT_FALSE(root->IsLastBuilding(BuildingType::Farm));
  EXPECT_TRUE(root->IsLastBuilding(BuildingType::Citadel));
  EXPECT_THROW(root->GetPlaceComponent(99), KeyNotFoundError);

  // Views lower on the screen are drawn after the ones above them.
  auto citadel = root->GetBuildingComponent(0), farm = root->GetBuildingComponent(26);
  ASSERT_LT(farm->YPosition(), citadel->YPosition());
  EXPECT_GT(farm->Order(), citadel->Order());
}

TEST_F(CityView, PushesSwapViewsAcrossBandsAndShowTheHammerWhileBusy) {
  auto before = root->GetBuildingComponent(3);
  int upgraded = 0, started = 0, removed = 0;
  Manager().SubscribeOnBuildingUpgraded(Lifetime::Eternal(), [&] { ++upgraded; });
  Manager().SubscribeOnBuildingStarted(Lifetime::Eternal(), [&] { ++started; });
  Manager().SubscribeOnRemove(Lifetime::Eternal(), [&](int) { ++removed; });

  // Inside a band: same view, a level change all the same.
  city.SetCell(CellId(3), Cell(BuildingType::Barracks, 4, BuildingCellState::Normal), BuildAction::Builded);
  EXPECT_TRUE(root->GetBuildingComponent(3) == before);
  EXPECT_EQ(root->GetBuilding(3)->Level(), 4);

  city.SetCell(CellId(3), Cell(BuildingType::Barracks, 4, BuildingCellState::Upgrading), BuildAction::Started);
  Frames(2);
  EXPECT_TRUE(root->GetBuilding(3)->IsBuildAnimationShown());

  // The upgrade lands in the next band: a new picture, and the hammer goes.
  city.SetCell(CellId(3), Cell(BuildingType::Barracks, 5, BuildingCellState::Normal), BuildAction::Builded);
  Frames(2);
  EXPECT_EQ(SpriteAt(3), "city_building_barracks2");
  EXPECT_FALSE(root->GetBuilding(3)->IsBuildAnimationShown());
  EXPECT_EQ(upgraded, 2);

  // A new building on an empty place starts once; a demolished one leaves the place open and tappable.
  city.SetCell(CellId(7), Cell(BuildingType::StoreHouse, 0, BuildingCellState::Upgrading), BuildAction::Started);
  Frames(2);
  EXPECT_EQ(started, 2);
  EXPECT_TRUE(root->GetBuilding(7)->IsBuildAnimationShown());
  city.SetCell(CellId(7), Cell(BuildingType::EmptyBuilding, 0, BuildingCellState::EmptyCell), BuildAction::Destroyed);
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(root->GetBuilding(7));
  EXPECT_TRUE(root->GetPlaceComponent(7)->Collider());
  EXPECT_EQ(root->GetPlaceComponent(7)->placeState, PlaceState::Open);
}

TEST_F(CityView, FreeCellsForANewBuildingFollowTheSlotsFromTheLastPlaceDown) {
  struct Case {
    BuildingType type;
    int id;
  };
  // Fields outside, plates inside, and a unique building only on the place reserved for it.
  for (const auto& c : {Case{BuildingType::Farm, 51}, Case{BuildingType::Barracks, 25}, Case{BuildingType::Market, 8},
                        Case{BuildingType::Forge, 12}}) {
    auto id = root->GetFreeCellIdForBuild(c.type);
    ASSERT_TRUE(id) << EnumName(c.type);
    EXPECT_EQ(id->Id, c.id) << EnumName(c.type);
  }
  city.SetCell(CellId(51), Cell(BuildingType::Farm, 1, BuildingCellState::Normal), BuildAction::Builded);
  Frames(2);
  EXPECT_EQ(root->GetFreeCellIdForBuild(BuildingType::Farm)->Id, 50);
}

TEST_F(CityView, ABuildStartedWhileTheViewLoadsShowsTheHammerOnceItIsShown) {
  city.SetCell(CellId(24), Cell(BuildingType::Staff, 0, BuildingCellState::Upgrading), BuildAction::Started);
  CityBuilding* building = root->GetBuilding(24);
  ASSERT_TRUE(building);
  EXPECT_FALSE(building->Loaded()) << "a template not loaded before answers in a later frame";
  EXPECT_FALSE(building->IsBuildAnimationShown());
  Frames(3);
  EXPECT_TRUE(building->Loaded());
  EXPECT_TRUE(building->IsBuildAnimationShown());

  // Back to Normal at the same level: the hammer goes, no level change.
  int levels = 0;
  building->SubscribeOnLevelChanged(Lifetime::Eternal(), [&] { ++levels; });
  city.SetCell(CellId(24), Cell(BuildingType::Staff, 0, BuildingCellState::Normal), BuildAction::Builded);
  EXPECT_FALSE(building->IsBuildAnimationShown());
  EXPECT_EQ(levels, 0);

  // A tap on it while it is still at level 0 opens the general information.
  engine::PointerEvent event;
  root->GetBuildingComponent(24)->OnPointerClick(event);
  Frames(12, 0.05);
  ASSERT_EQ(host.infos.size(), 1u);
  EXPECT_EQ(host.infos[0], std::make_pair(BuildingType::Staff, true));
}

TEST_F(CityView, ATapOnAnEmptyPlaceOpensTheConstructionListASecondLater) {
  auto place = root->GetPlaceComponent(20);
  ASSERT_EQ(place->State(), BuildingCellState::EmptyCell);
  auto viewport = root->Viewport;
  viewport->SetPosition(place->Transform().WorldPosition());
  auto screen = viewport->Camera().WorldToScreen(place->Transform().WorldPosition());
  Vector2 at{screen->x, screen->y};
  ASSERT_TRUE(viewport->Raycast(at) == place->GetComponent<CityCollider>());

  viewport->OnRaycast2DHit(viewport->Raycast(at), at);
  EXPECT_TRUE(place->IsHighlighted());
  Frames(10, 0.1);
  viewport->OnRaycast2DHit(viewport->Raycast(at), at);  // within 1.5 s of the first: dropped
  Frames(5, 0.1);
  EXPECT_EQ(host.constructions, std::vector<int>{20});
  EXPECT_FALSE(place->IsHighlighted());
  EXPECT_EQ(root->LastActivePlaceID(), 20);

  // While a window is open a tap is dropped at once.
  Frames(20, 0.1);
  host.windowOpen = true;
  viewport->OnRaycast2DHit(viewport->Raycast(at), at);
  Frames(15, 0.1);
  EXPECT_EQ(host.constructions.size(), 1u);
}

TEST_F(CityView, ATapOnABuildingFlashesItAndOpensItsInformation) {
  auto view = root->GetBuildingComponent(3);
  engine::PointerEvent event;
  view->OnPointerClick(event);
  Frames(4, 0.05);
  EXPECT_GT(view->Light(), 0);
  Frames(10, 0.05);
  EXPECT_FLOAT_EQ(view->Light(), 0);
  ASSERT_EQ(host.infos.size(), 1u);
  EXPECT_EQ(host.infos[0], std::make_pair(BuildingType::Barracks, false));
  EXPECT_EQ(host.tutorialActions, 1);
}

// The city's pictures are drawn by the world layer, but its taps stay with its colliders: the world raycaster passes
// through every piece of it, plates and buildings alike.
TEST_F(CityView, TheWorldLayerLeavesTheCitysTapsToItsColliders) {
  KeepGlContext();
  ArtSprites sprites;
  engine::WorldContext& world = engine::WorldContext::Of(stage);
  world.SetSprites([&sprites](std::string_view name) { return sprites.Find(name); });
  auto viewport = root->Viewport;
  world.SetCamera([viewport] { return std::optional<engine::Camera>(viewport->Camera()); });
  auto place = root->GetPlaceComponent(20);
  auto building = root->GetBuildingComponent(3);
  for (const Handle<engine::SceneObject>& object : {place->ObjectHandle(), building->ObjectHandle()}) {
    viewport->SetPosition(object->Transform().WorldPosition());
    auto screen = viewport->Camera().WorldToScreen(object->Transform().WorldPosition() + Vector3{0, 0.3f, 0});
    Vector2 at{screen->x, screen->y};
    EXPECT_TRUE(viewport->Raycast(at) == object->GetComponent<CityCollider>())
        << object->Name() << " under " << (viewport->Raycast(at) ? viewport->Raycast(at)->Object().Name() : "-");
    EXPECT_FALSE(engine::WorldRaycaster::FrontMost(stage, at)) << object->Name();
  }
  EXPECT_TRUE(building->Picture());
}

// A building pushed before the city's first frame is laid again when the city loads: its place gets a new view and a
// new level flag, and the flag it had goes back to the pool, then and when the game ends.
struct CityFlags : ::testing::Test, testing::CitySceneFixture<> {};

TEST_F(CityFlags, ABuildingPushedBeforeTheCityLoadsCarriesOneFlag) {
  KeepGlContext();
  data = testing::LoadGameData("orbisk-city-flags-gd");
  city.SetState(testing::StarterCityState()->Buildings);
  root = CityScene::Build({.lifetime = lifetime.Lifetime(),
                           .city = &city,
                           .data = data.get(),
                           .templates = &templates,
                           .routines = &routines,
                           .host = &host,
                           .levelFlags = true});
  ASSERT_TRUE(root->TooltipManager());
  city.SetCell(CellId(7), Cell(BuildingType::StoreHouse, 2, BuildingCellState::Normal), BuildAction::Builded);
  Frames(3);
  const CityTooltip* flag = root->TooltipManager()->Find(7);
  ASSERT_TRUE(flag && flag->Instance());
  int shown = 0, levels = 0;
  for (const auto& shownFlag : root->LevelFlags->GetComponentsInChildren<BuildingLevelIconComponent>()) {
    ++shown;
    if (shownFlag == flag->Instance()) ++levels;
  }
  int built = 0;
  for (const auto& place : root->BuildingsManager()->Places())
    if (const CityBuilding* building = root->GetBuilding(place->PlaceID); building && building->Level() > 0) ++built;
  EXPECT_EQ(levels, 1);
  EXPECT_EQ(shown, built) << "a flag for every building, and no flag left over";
  lifetime.Terminate();
}

TEST_F(CityView, PictureAtBothSizes) {
  KeepGlContext();
  static auto* shared = new engine::SpriteBatcher;
  engine::SpriteBatcher& batcher = *shared;
  ArtSprites sprites;
  engine::WorldContext::Of(stage).SetSprites([&sprites](std::string_view name) { return sprites.Find(name); });
  engine::WorldDrawPass pass(stage, batcher);
  struct Size {
    const char* kind;
    int width, height;
  };
  for (const Size& size : {Size{"pc", 1600, 900}, Size{"phone", 720, 1280}}) {
    stage.SetScreenSize(size.width, size.height);
    root->Viewport->SetSize(size.height > size.width ? 13 : 9);
    root->Viewport->SetPosition({0, -1.5f, 0});
    engine::RenderTarget target(size.width, size.height);
    double paintMs = 0;
    auto draw = [&] {
      batcher.Begin(target, engine::Color{0.3f, 0.45f, 0.25f, 1});
      auto paintStart = std::chrono::steady_clock::now();
      pass.Draw(root->Viewport->Camera());
      int drawn = pass.LastStats().drawn;
      paintMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - paintStart).count();
      auto stats = batcher.End();
      return std::make_pair(drawn, stats);
    };
    draw();
    paintMs = 0;
    constexpr int kFrames = 20;
    auto start = std::chrono::steady_clock::now();
    std::pair<int, engine::FrameStats> last;
    for (int i = 0; i < kFrames; ++i) last = draw();
    engine::Image picture = target.Read();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
    fs::path dir = fs::path(test_paths::ScreensRoot()) / size.kind;
    fs::create_directories(dir);
    picture.SavePng((dir / "City.png").string());
    std::printf(
        "%s: %d sprites drawn (%d culled), %d quads in %d draw calls, %.2f ms a frame (%.2f ms of it in the world "
        "pass)\n",
        size.kind, last.first, pass.LastStats().culled, last.second.quads, last.second.drawCalls, ms,
        paintMs / kFrames);
    // Every piece of the city has its picture; what lies off the screen is culled.
    EXPECT_GT(pass.LastStats().sprites, 500);
    EXPECT_GT(last.first, 150);
    EXPECT_LE(last.second.drawCalls, 2);
  }
}

}  // namespace
}  // namespace orbisk
