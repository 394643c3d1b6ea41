// The small components of the map's templates: a burning city's fires, the banner, the tree's shadow, the grid's
// and the selection's fades, decor footprints, the camera's zoom reading and the renderer report.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "core/random.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/scene/vector_math.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "engine/world/world_sprite.h"
#include "game/game.h"
#include "game/settings_manager.h"
#include "map/controllers/map_art_components.h"
#include "map/controllers/map_background_cell_template.h"
#include "map/controllers/map_citadel_fire_component.h"
#include "map/controllers/map_decor_component.h"
#include "map/controllers/map_grid_shader_component.h"
#include "map/controllers/map_select_cell_component.h"
#include "map/controllers/map_tree_shadow_component.h"
#include "map/controllers/map_view_citadel_banner_color_controller.h"
#include "map/controllers/map_view_city_banner_component.h"
#include "map/controllers/map_view_grid_look_controller.h"
#include "map/controllers/map_view_march_animation_component.h"
#include "map/controllers/map_view_march_ship_component.h"
#include "map/controllers/renderer_info_logger.h"
#include "map/view/map_view_marches.h"
#include "support/build_paths.h"
#include "support/log_capture.h"
#include "ui/behaviours/small_behaviours.h"

namespace orbisk {
namespace {

using engine::Handle;
using engine::SceneObject;

// Every test gets its own stage, and nothing on it moves until Frames steps it. The log is
// declared before the stage, so it is built first and still there while the stage is torn down.
struct MapComponents : ::testing::Test {
  // At the default step 30 frames make one second, and the frame counts in the timed tests are
  // worked out from that. A test that wants coarser steps passes its own seconds.
  void Frames(int count, double seconds = 1.0 / 30) {
    for (int i = 0; i < count; ++i) stage.Step(seconds);
  }
  LogCapture log;
  engine::Stage stage;
};

TEST_F(MapComponents, AFireLevelLightsThatManyDistinctFiresChosenAnewEachTime) {
  auto city = SceneObject::Create("City");
  auto fire = city->AddComponent<MapCitadelFireComponent>();
  // Three of five fires leaves ten possible choices, enough for repeated draws to differ.
  MapCitadelFireComponent::Fire level{.Level = 2, .Count = 3, .Fires = {}};
  for (int i = 0; i < 5; ++i) {
    auto object = SceneObject::Create("Fire" + std::to_string(i), city);
    // The fires start switched off, so any found active later was lit by the component.
    object->SetActive(false);
    level.Fires.push_back(object);
  }
  // The component takes a copy of the record, but its handles point to the same five objects, so
  // the test can read the result through its own level.
  fire->fires = {level};
  // The fixed seed makes the draws the same in each run, so the check for differing choices cannot
  // fail by chance.
  Random random(42);
  MapCitadelFireComponent::SetSharedRandom(&random);
  // A set of name sets counts different choices: the same three fires lit in another order are
  // still one entry.
  std::set<std::set<std::string>> chosen;
  for (int round = 0; round < 6; ++round) {
    fire->SetFireLevel(2);
    std::set<std::string> on;
    for (const auto& object : level.Fires) {
      if (object->ActiveSelf()) on.insert(object->Name());
    }
    EXPECT_EQ(on.size(), 3u);
    chosen.insert(on);
  }
  // Two of the six rounds may well light the same three fires, so only more than one distinct
  // choice is asked for.
  EXPECT_GT(chosen.size(), 1u) << "chosen anew";
  fire->SetFireLevel(7);
  for (const auto& object : level.Fires) EXPECT_FALSE(object->ActiveSelf()) << "no record for the level";
  // Fires are lit again first, as the unknown level just put them all out and switching the city
  // off would otherwise have nothing to clear.
  fire->SetFireLevel(2);
  city->SetActive(false);
  EXPECT_TRUE(fire->Current().empty()) << "put out when switched off";
  // The component holds a plain pointer to the local generator, shared beyond this object. It has
  // to be cleared before the test returns, or it would point to a dead variable.
  MapCitadelFireComponent::SetSharedRandom(nullptr);
}

TEST_F(MapComponents, BannersTakeTheirAllianceColourAndHideWithoutOne) {
  const std::vector<engine::Color> palette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  struct Case {
    int code;
    engine::Color expected;
  };
  // Codes count from one and are held to the palette's ends: 2 takes the second colour, 0 falls
  // back to the first, and 9, beyond the three entries, takes the last.
  for (const Case& c : {Case{0, palette[0]}, Case{1, palette[0]}, Case{2, palette[1]}, Case{9, palette[2]}}) {
    EXPECT_EQ(MapViewCitadelBannerColorController::GetColorById(palette, c.code), c.expected) << c.code;
  }
  // With an empty palette there is no entry to hold the code to, so the answer is white.
  EXPECT_EQ(MapViewCitadelBannerColorController::GetColorById({}, 2), engine::Color::White());

  auto city = SceneObject::Create("City");
  auto flag = SceneObject::Create("Flag", city)->AddComponent<engine::WorldSprite>();
  auto banner = city->AddComponent<MapViewCityBannerComponent>();
  KingdomCellObjectRpc data;
  MapViewCitadelBannerColorController::Colour(*banner, data, palette);
  EXPECT_FALSE(flag->Object().ActiveSelf()) << "a city without an alliance banner shows none";
  // The colour code sits two references deep, and both have to be made before it can be set; the
  // record above had neither.
  data.ContextAllianceInfoCropped = MakeRef<AllianceInfoCropped>();
  data.ContextAllianceInfoCropped->AllianceBanner = MakeRef<AllianceBanner>();
  data.ContextAllianceInfoCropped->AllianceBanner->AllianceColorCode = 2;
  MapViewCitadelBannerColorController::Colour(*banner, data, palette);
  EXPECT_TRUE(flag->Object().ActiveSelf());
  EXPECT_EQ(flag->GetMaterial().Tint(), palette[1]);
  // The flag is switched off directly, without the banner knowing. The banner still holds
  // "enabled" from the colouring, so asking for the same value again returns without showing the
  // flag.
  flag->Object().SetActive(false);
  banner->SetEnable(true);
  EXPECT_FALSE(flag->Object().ActiveSelf()) << "an unchanged value touches nothing";
}

// The rays grey between 0 and 0.2 with where the camera looks: (sin(x·m + phase) + 1)·0.05 + (cos(z·m + phase) +
// 1)·0.05.
TEST_F(MapComponents, TheRaysGreyWithTheCamerasGroundPosition) {
  auto object = SceneObject::Create("Rays");
  auto rays = object->AddComponent<CameraDependantOpacity>();
  rays->sprites = {object->AddComponent<engine::WorldSprite>()};
  struct Case {
    // Worked for the second case: sin(π/2) is 1 and gives 0.1, cos(π) is -1 and gives 0, so the
    // grey is 0.1. The fourth puts both waves at their lowest for 0, and the first adds 0.05 and
    // 0.1.
    Vector3 at;
    float phase, multiplier, grey;
  } cases[] = {{{0, 0, 0}, 0, 1, 0.15f},
               {{1.5707964f, 0, 3.1415927f}, 0, 1, 0.1f},
               {{0, 0, 0}, 1.5707964f, 2, 0.15f},
               {{-1.5707964f, 0, 3.1415927f}, 0, 1, 0.0f}};
  for (const Case& c : cases) {
    rays->phase = c.phase;
    rays->multiplier = c.multiplier;
    EXPECT_NEAR(rays->ValueAt(c.at), c.grey, 1e-5f) << c.at.x << " " << c.at.z;
  }
  rays->phase = 0;
  rays->multiplier = 1;
  // Apply writes the grey into the sprite's tint; the alpha stays at 1, so only the brightness
  // changes.
  rays->Apply({0, 0, 0});
  const auto tint = rays->sprites[0]->GetMaterial().Tint();
  EXPECT_NEAR(tint.r, 0.15f, 1e-5f);
  EXPECT_FLOAT_EQ(tint.a, 1);
}

// The art places its components as written: the rays add a light that follows the camera, a cloud's shadow follows
// the shadows setting, and the monster's health bar rises as the camera comes nearer.
TEST_F(MapComponents, TheArtsTemplatesPlaceTheirComponents) {
  engine::TemplateLibrary library(test_paths::TemplatesDir());
  auto rays =
      engine::TemplateInstantiator::Instantiate(*library.Load("weather_rays"), {}, engine::TransformKind::Spatial);
  auto opacity = rays.root->GetComponent<CameraDependantOpacity>();
  ASSERT_TRUE(opacity);
  ASSERT_EQ(opacity->sprites.size(), 1u);
  // The picture sits inside the ray's fade by the camera, which finds it there.
  const auto depend = rays.root->Child(0)->GetComponent<RayCameraDepend>();
  ASSERT_TRUE(depend);
  // The handles are compared inside EXPECT_TRUE, which checks that both name the very same sprite
  // and not merely one like it.
  EXPECT_TRUE(opacity->sprites[0] == rays.root->Child(0)->Child(0)->GetComponent<engine::WorldSprite>());
  EXPECT_EQ(opacity->sprites[0]->GetMaterial().shader, engine::MaterialShader::Additive);

  // The random number keeps test runs that share the temporary directory out of each other's
  // folder.
  const auto folder = std::filesystem::temp_directory_path() / ("orbisk-art-" + std::to_string(std::random_device{}()));
  {
    // The store lives in this inner block so that it is closed before its folder is deleted below.
    engine::PreferenceStore prefs(folder);
    auto settings = std::make_shared<SettingsManager>(Lifetime::Eternal(), prefs, QualityLevel::High);
    settings->IsShadowsOn = false;
    // The settings are reached through a global, so they must be in place before the cloud is made
    // and takes its first frame.
    Game::Internal::SetSettings(settings);
    auto cloud =
        engine::TemplateInstantiator::Instantiate(*library.Load("sky_cloud"), {}, engine::TransformKind::Spatial);
    Frames(1);
    auto shadow = cloud.root->Child(0);
    EXPECT_FALSE(shadow->ActiveSelf());
    settings->IsShadowsOn = true;
    // Setting the flag is not relied on to reach the cloud by itself: Validate makes the component
    // read the setting again, with no frame in between.
    cloud.root->GetComponent<GameQualityChangeBehaviour>()->Validate();
    EXPECT_TRUE(shadow->ActiveSelf());
    cloud.root->Destroy();
    // The global is emptied again so that later tests in the same process do not see these
    // settings.
    Game::Internal::SetSettings(nullptr);
  }
  // With an error code the removal reports failure instead of throwing, so a leftover folder does
  // not fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);

  // The bar's text needs the interface's drawing: its description tells where the offset stands.
  auto bar = library.Load("Prefabs/UI/MosterHealthbarTooltip");
  bool found = false;
  for (const auto& node : bar->nodes) {
    if (node.element != "ZoomDependencyOffset") continue;
    found = true;
    std::set<std::string> texts;
    // Collecting the attributes as text in a set makes their order irrelevant, while an extra or
    // missing one still fails the comparison.
    for (const auto& value : node.values) texts.insert(value.attribute + "=" + value.text);
    EXPECT_EQ(texts, (std::set<std::string>{"offset=0 36", "reverse=true"}));
    // Children are stored as indices into the description's flat node list, so the child is looked
    // up there. A node without children makes at() throw.
    EXPECT_EQ(bar->nodes[node.children.at(0)].id, "plate");
  }
  EXPECT_TRUE(found);
}

TEST_F(MapComponents, ATreesShadowFollowsItsQuarterTurn) {
  struct Case {
    int degrees;
    std::string_view rotation;
  };
  // A quarter turn is matched within one degree, also across zero: 359 and 1 both count as 0, and
  // 91 as 90. Whatever matches none, such as 92 or 45, ends at the 270 picture.
  for (const Case& c : {Case{0, "_Rot_000"}, Case{1, "_Rot_000"}, Case{359, "_Rot_000"}, Case{90, "_Rot_090"},
                        Case{91, "_Rot_090"}, Case{92, "_Rot_270"}, Case{180, "_Rot_180"}, Case{45, "_Rot_270"}}) {
    EXPECT_EQ(MapTreeShadowComponent::RotationFor(c.degrees), c.rotation) << c.degrees;
  }
  auto tree = SceneObject::Create("Tree");
  auto shadowObject = SceneObject::Create("Shadow", tree);
  // The shadow starts hidden to show that the component itself switches it on once it has picked a
  // rotation.
  shadowObject->SetActive(false);
  auto shadow = tree->AddComponent<MapTreeShadowComponent>();
  shadow->Shadow = shadowObject->AddComponent<engine::WorldSprite>();
  shadow->ShadowTransform = shadowObject;
  tree->Transform().SetLocalRotation(engine::Quaternion::Euler({0, 90, 0}));
  Frames(1);
  EXPECT_EQ(shadow->Current(), "_Rot_090");
  // The current rotation has the value 1 and the others 0, so exactly the chosen picture counts.
  EXPECT_EQ(shadow->Value("_Rot_090"), 1);
  EXPECT_EQ(shadow->Value("_Rot_000"), 0);
  EXPECT_TRUE(shadowObject->ActiveSelf());
  tree->Transform().SetLocalRotation(engine::Quaternion::Euler({0, 92, 0}));
  Frames(1);
  EXPECT_EQ(shadow->Current(), "_Rot_270");
}

TEST_F(MapComponents, TheSelectionPulsesOnceOverItsTime) {
  auto cell = SceneObject::Create("Cell");
  cell->AddComponent<engine::WorldSprite>();
  auto pulse = cell->AddComponent<MapSelectCellComponent>();
  EXPECT_FALSE(pulse->Enabled());
  // The pulse lasts two seconds. Thirty frames reach its middle, where alpha peaks at 1; 61 frames
  // are about 2.03 seconds, one frame past the end, so rounding in the summed time cannot leave it
  // running.
  pulse->Animate(2);
  Frames(30);
  EXPECT_NEAR(pulse->Alpha(), 1.0f, 0.01f);
  Frames(31);
  EXPECT_FLOAT_EQ(pulse->Alpha(), 0);
  // The component switches itself off when the pulse is over and stays so until Animate is called
  // again.
  EXPECT_FALSE(pulse->Enabled());
}

// The editor's tile view shows one ground template at a time and takes it away with itself.
TEST_F(MapComponents, TheEditorsTileViewSwapsItsGroundAndGoesWithIt) {
  engine::TemplateLibrary library(test_paths::TemplatesDir());
  const auto ground = [&](const char* name) {
    auto made = engine::TemplateInstantiator::Instantiate(*library.Load(name), {}, engine::TransformKind::Spatial);
    return made.root->GetComponent<MapBackgroundCellTemplate>();
  };
  const auto plain = ground("Ground/Ground_02"), tiled = ground("Ground/GroundTiled_06");
  auto view = SceneObject::Create("Tile")->AddComponent<MapBackgroundCellSelectTemplate>();
  view->SetContent(*plain, {plain, tiled});
  // The handle is kept past the swap and the disposal below, because a handle turns empty once its
  // object is destroyed and so tells when that happens.
  const auto first = view->Template();
  ASSERT_TRUE(first);
  EXPECT_EQ(view->Name(), "Ground_02");
  EXPECT_TRUE(first->Object().Parent() == view->Object().Self());
  EXPECT_EQ(view->Templates().size(), 2u);

  // The view's own list is passed back in, so SetContent has to cope with an argument that comes
  // from the view itself.
  view->SetContent(*tiled, view->Templates());
  EXPECT_EQ(view->Name(), "Ground_06") << "the tile's id, not its template's name";
  EXPECT_FALSE(first->Object().ActiveSelf()) << "the former ground leaves at once";
  const auto second = view->Template();
  view->Dispose();
  // The view lets go of its ground at once, but the objects are only destroyed by the next step,
  // which is why a frame runs before the handles are checked.
  EXPECT_FALSE(view->Template());
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_FALSE(view);
  EXPECT_TRUE(plain) << "the templates shown stay";
}

TEST_F(MapComponents, TheGridRendererShowsOnlyOnceFadedInAndHidesOnceFadedOut) {
  auto grid = SceneObject::Create("Grid");
  auto holder = grid->AddComponent<MapViewGrid>();
  auto renderer = grid->AddComponent<engine::WorldSprite>();
  // The lookup cannot be done when the holder is added, since the sprite does not exist on the
  // object yet.
  EXPECT_EQ(holder->Renderer(), renderer) << "found on first use, though added after the holder";
  auto fade = grid->AddComponent<MapGridShaderComponent>();
  renderer->SetEnabled(false);
  fade->FadeIn();
  // Fourteen frames are 0.467 seconds, just short of the half second the fade in takes; two more
  // make 0.533 and pass it.
  Frames(14);
  EXPECT_FALSE(renderer->Enabled()) << "not yet at 0.5";
  Frames(2);
  EXPECT_TRUE(renderer->Enabled());
  EXPECT_FLOAT_EQ(fade->Value(), 0.5f);
  fade->FadeOut();
  // Seven frames are 0.233 seconds, about half the way down; the ten after them bring the total to
  // 0.567, past the end of the fade.
  Frames(7);
  EXPECT_TRUE(renderer->Enabled()) << "halfway out it still shows";
  Frames(10);
  EXPECT_FALSE(renderer->Enabled());

  // This fade is stepped by hand and is not on the stage. It is uneven: up to 0.5 within one
  // update, then down by 1/30 an update, so 15 updates to reach nothing.
  MapViewGridLookController::Fade look;
  look.FadeIn();
  look.Update(1.0f / 30);
  EXPECT_FLOAT_EQ(look.Value(), 0.5f) << "the materials reach full strength in a frame";
  look.FadeOut();
  // The loop stops at a tiny threshold and not at zero, since repeated subtraction of 1/30 may
  // leave a rounding remainder.
  int frames = 0;
  while (look.Value() > 1e-6f) look.Update(1.0f / 30), ++frames;
  EXPECT_EQ(frames, 15);
  // Reaching zero does not switch the fade off yet. That takes one more update, so the last value
  // is still there to be applied while it is enabled.
  EXPECT_TRUE(look.Enabled);
  look.Update(1.0f / 30);
  EXPECT_FALSE(look.Enabled);
}

TEST_F(MapComponents, FootprintsReportsAndDebugStrings) {
  auto decor = SceneObject::Create("Decor")->AddComponent<MapDecorComponent>();
  EXPECT_FALSE(decor->HasOffsets());
  decor->Offsets = {{0, 0}, {1, 0}};
  EXPECT_TRUE(decor->HasOffsets());
  decor->Offsets.clear();
  EXPECT_FALSE(decor->HasOffsets());

  const std::vector<std::string> none, two{"A", "B"};
  // The function takes a pointer to a span, so a list that is absent and one that is empty stay
  // apart: the first prints "(null)", the second just its brackets.
  const std::span<const std::string> empty(none), some(two);
  EXPECT_EQ(StringExtensions::ToDebugString(&empty, "{", ", ", "}"), "{}");
  EXPECT_EQ(StringExtensions::ToDebugString(&some, "{", ", ", "}"), "{A, B}");
  EXPECT_EQ(StringExtensions::ToDebugString(nullptr, "{", ", ", "}"), "(null)");

  auto tree = SceneObject::Create("Tree");
  auto sprite = tree->AddComponent<engine::WorldSprite>();
  auto report = tree->AddComponent<RendererInfoLogger>();
  // The sprite has no name or material values yet, and the report has to say so instead of
  // failing.
  EXPECT_EQ(report->Report(), "On Tree renderer.material is (null) shader (null)");
  sprite->SetSpriteName("tree_conifer");
  sprite->EditMaterial().Set("opacity", 0.5f);
  EXPECT_EQ(report->Report(), "On Tree renderer.material is tree_conifer shader keywords {opacity} shader Sprite");
}

// Progress under the test's control: the figure reads it through the interface, so the test places
// it anywhere on its path without a march or a clock.
struct FixedProgress : IMarchProgressProvider {
  double value = 0;
  double Progress() const override { return value; }
  double Speed() const override { return 0; }
};

TEST_F(MapComponents, AMarchFigureWalksByItsProgressTurnsOnlyWhenAskedAndKeepsItsLockedHeight) {
  FixedProgress progress;
  for (const bool rotate : {true, false}) {
    auto figure = SceneObject::Create("March");
    // The height differs from the path's, whose ends are both at 0, so a figure that followed the
    // path's height would be noticed.
    figure->Transform().SetLocalPosition({0, 0.7f, 0});
    auto march = figure->AddComponent<MapViewMarchTemplate>();
    march->Rotate = rotate;
    march->LockY = true;
    progress.value = 0.25;
    // A quarter of the way from the origin to (4, 0, -4) is (1, 0, -1), and the heading towards +x
    // and -z is a yaw of 135 degrees.
    march->Set({0, 0, 0}, {4, 0, -4}, &progress);
    Frames(1);
    const Vector3 at = figure->Transform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 1) << rotate;
    EXPECT_FLOAT_EQ(at.z, -1) << rotate;
    EXPECT_FLOAT_EQ(at.y, 0.7f) << rotate;
    const auto turned = figure->Transform().LocalRotation();
    if (rotate) {
      EXPECT_EQ(turned, engine::Quaternion::Euler({0, 135, 0}));
    } else {
      EXPECT_EQ(turned, engine::Quaternion{});
    }
    EXPECT_FALSE(march->PlaysSound()) << "no sound without the game's audio";
  }
}

TEST_F(MapComponents, AMarchSailsFromTheFirstLakeInToTheLastLakeOut) {
  // Two lakes that overlap between x 8 and 12, and the ship a figure takes across them.
  std::vector<engine::Handle<SceneObject>> lakes;
  for (const float x : {5.0f, 15.0f}) {
    auto lake = SceneObject::Create("Lake");
    lake->Transform().SetLocalPosition({x, 0, 0});
    // A width of 14 around x 5 covers -2 to 12, and around x 15 covers 8 to 22.
    auto water = lake->AddComponent<MapLakeCollider>();
    water->width = 14;
    water->height = 6;
    lakes.push_back(lake);
  }
  int ships = 0;
  // Every request for a built-in template is counted, and a name other than the ship's gets an
  // empty handle, so the count at the end also shows that nothing else was asked for.
  stage.SetBuiltInTemplates([&](std::string_view name) {
    ++ships;
    return name == "MarchShip" ? SceneObject::Create("Ship") : engine::Handle<SceneObject>{};
  });
  auto figure = SceneObject::Create("March");
  auto troops = SceneObject::Create("Troops", figure);
  auto ship = figure->AddComponent<MapViewMarchShipComponent>();
  ship->_ship = "MarchShip";
  // The troops are hidden while the ship carries them, so they are a child and not the figure
  // itself, which has to stay active to keep moving.
  ship->_target = troops;

  // Where the figure stands, and whether it sails there; the overlap keeps the ship.
  const struct {
    float x;
    bool sailing;
    int entered;
  } steps[] = {{-5, false, 0}, {0, true, 1}, {10, true, 2}, {14, true, 1}, {25, false, 0}, {-5, false, 0}};
  for (const auto& step : steps) {
    figure->Transform().SetLocalPosition({step.x, 0, 0});
    Frames(1);
    EXPECT_EQ(ship->Sailing(), step.sailing) << step.x;
    EXPECT_EQ(ship->Entered(), step.entered) << step.x;
    EXPECT_EQ(troops->ActiveSelf(), !step.sailing) << step.x;
  }
  EXPECT_EQ(ships, 1) << "one ship for the whole crossing";

  // Leaving more often than entering never counts below none; a hidden figure gives its ship back.
  ship->Exit();
  EXPECT_EQ(ship->Entered(), 0);
  figure->Transform().SetLocalPosition({0, 0, 0});
  Frames(1);
  EXPECT_TRUE(ship->Sailing());
  figure->SetActive(false);
  EXPECT_FALSE(ship->Sailing());
  EXPECT_TRUE(troops->ActiveSelf());
  // The callback refers to the local counter, while the stage belongs to the fixture and outlives
  // it, so it is taken off before the test returns.
  stage.SetBuiltInTemplates({});
}

TEST_F(MapComponents, AWalkingMonsterGoesBackToItsCellAtTwiceItsSpeedBeforeItAttacks) {
  auto body = SceneObject::Create("Monster");
  auto monster = body->AddComponent<MapViewMonsterAnimationComponent>();
  monster->MoveSpeed = 1;
  monster->MoveRadiusMax = 1;
  monster->InitializePosition({10, 0, -10});
  EXPECT_TRUE(monster->Wandering());
  // The monster is put one unit off its cell, as if it had wandered there, so that the fight has
  // to begin with a walk back.
  body->Transform().SetLocalPosition({11, 0, -10});
  monster->StartFight({10, 0, -10}, {20, 0, -10});
  EXPECT_TRUE(monster->WalkingBack());
  // At twice the speed of 1, a quarter second covers 0.5, from 11 to 10.5; the second step covers
  // the rest.
  Frames(1, 0.25);
  EXPECT_NEAR(body->Transform().LocalPosition().x, 10.5f, 1e-4);
  Frames(1, 0.25);
  EXPECT_FALSE(monster->WalkingBack());
  // The comparison is exact, unlike the one half way: the walk has to end on the cell itself and
  // not merely near it.
  EXPECT_EQ(body->Transform().LocalPosition(), Vector3({10, 0, -10}));
  monster->StopFight();
  EXPECT_TRUE(monster->Wandering());

  // One that cannot walk stands on its cell and fights on the spot; a figure turned about no known axis turns to
  // the neutral rotation.
  auto still = SceneObject::Create("Still")->AddComponent<MapViewMonsterAnimationComponent>();
  still->CanWalk = false;
  // The value 3 is cast in on purpose, as it names none of the axes, to reach the branch that
  // handles an unknown one.
  still->Axis = static_cast<Axis3>(3);
  still->InitializePosition({2, 0, -2});
  EXPECT_EQ(still->Object().Transform().LocalPosition(), Vector3({2, 0, -2}));
  // The first point is not the cell it stands on, yet no walk back begins, since it cannot walk.
  still->StartFight({0, 0, 0}, {4, 0, -4});
  EXPECT_FALSE(still->WalkingBack());
  EXPECT_EQ(still->TargetRotation(), engine::Quaternion{});
}

}  // namespace
}  // namespace orbisk
