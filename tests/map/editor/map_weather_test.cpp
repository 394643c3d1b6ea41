// The weather layers: their grids over the ground, the cells they keep in view as the camera moves, the effects
// setting that turns them on and off, pictures of the map with and without the weather, and the editor's markers of
// the masks.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/motion/particle_emitter.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_batcher.h"
#include "engine/world/world_context.h"
#include "engine/world/world_draw_pass.h"
#include "map/editor/map_weather_editor_markers.h"
#include "map/map_view_fixture.h"
#include "map/weather/map_weather_cells.h"
#include "map/weather/map_weather_controllers.h"
#include "map/weather/map_weather_converters.h"
#include "map/weather/map_weather_grids.h"
#include "map_editor_fixture.h"
#include "support/build_paths.h"
#include "ui/behaviours/small_behaviours.h"
#include "ui/theme/atlas_sprites.h"

namespace orbisk {
namespace {

namespace fs = std::filesystem;

TEST(MapWeatherConverters, PlaceCellsAndMasksOnTheGround) {
  const MapSnowConverter snow;
  EXPECT_EQ(snow.XCount(), 70);
  EXPECT_EQ(snow.YCount(), 220);
  EXPECT_EQ(snow.ToMap({-105, 0, 50}), (orbisk::Point{0, 5})) << "up to a cell before the origin still maps to 0";
  EXPECT_EQ(snow.ToWorld({3, 4}), (Vector3{-70, 0, 60}));
  const MapWindConverter wind;
  EXPECT_EQ(wind.XCount(), 35);
  EXPECT_EQ(wind.YCount(), 73);
  EXPECT_EQ(wind.ToWorld({2, 3}), (Vector3{-60, 0, 10}));
  const MapRayConverter rays;
  EXPECT_EQ(rays.ToDetalizedPoint({0, 0, 0}), (orbisk::Point{1, 1}));
  EXPECT_EQ(MapRayConverter::FromDetalizedPoint({9, 9}), (orbisk::Point{0, 0}));
  EXPECT_EQ(MapRayConverter::FromDetalizedPoint({10, 0}), (orbisk::Point{1, 0}));
  const MapSkyConverter sky;
  EXPECT_EQ(sky.ToMap({41, 0, -61}), (orbisk::Point{2, 2}));

  // A viewport that only touches a cell's edge does not keep it; one that overlaps does.
  const RegionF touching{-90, 100, 10, 10};  // x −90 to −80, z 100 to 90: the right edge of snow cell (0, 0) at −90
  EXPECT_FALSE(snow.InViewport(touching, {0, 0}));
  EXPECT_TRUE(snow.InViewport(touching, {1, 0}));
  // The mask decides within the rectangle; cells past the mask show nothing.
  BitArea mask(70, 220);
  mask.Set(1, 0, true);
  std::vector<orbisk::Point> cells;
  snow.GetRegions(&mask, RegionF{-100, 100, 30, 15}, cells);
  EXPECT_EQ(cells, (std::vector<orbisk::Point>{{1, 0}}));
  cells.clear();
  snow.GetRegions(&mask, RegionF{700, -2200, 40, 40}, cells);
  EXPECT_TRUE(cells.empty());
}

struct MapWeatherView : MapViewTest {
  MapWeatherView() {
    engine::WorldContext::Of(stage).SetSprites([this](std::string_view name) { return art.Find(name); });
  }
  void Picture(const std::string& name) {
    static auto* batcher = new engine::SpriteBatcher;
    engine::WorldDrawPass pass(stage, *batcher);
    pass.enabled = false;
    engine::RenderTarget target(1600, 900);
    batcher->Begin(target, engine::Color{0.31f, 0.45f, 0.24f, 1});
    pass.Draw(*view->Camera());
    batcher->End();
    const fs::path dir = fs::path(test_paths::ScreensRoot()) / "pc";
    fs::create_directories(dir);
    target.Read().SavePng((dir / (name + ".png")).string());
  }
  AtlasSprites art{test_paths::ArtDir()};
  MapWeatherGrids weather{assets.folder};
  TestMapSettings settings;
};

TEST_F(MapWeatherView, TheEffectsSettingTurnsTheWeatherOnAndOff) {
  SignIn(100, 200);
  auto services = Services();
  services.weather = &weather;
  settings.effects = false;
  providers.Settings = &settings;
  Show(services);
  PumpUntil([&] { return weather.snow.GetGrid()->Finished() && weather.rays.GetGrid()->Finished(); });
  Frames(2);
  auto& context = *view->ViewContext();
  auto& sky = *context.Get<MapViewSkyController>();
  auto& snow = *context.Get<MapViewSnowController>();
  EXPECT_FALSE(sky.On());
  EXPECT_EQ(sky.Cells() + snow.Cells(), 0u);

  // A snowy place of the sample map.
  const auto mask = weather.snow.GetGrid()->Result();
  MapPoint snowy{-1, -1};
  for (std::int32_t i = 12; i < 58 && snowy.x < 0; ++i) {
    for (std::int32_t j = 12; j < 200 && snowy.x < 0; ++j) {
      if (mask->Get(i, j)) snowy = view->Converter().WorldToMap(MapSnowConverter().ToWorld({i, j}));
    }
  }
  ASSERT_GE(snowy.x, 0) << "the sample map has snow somewhere";
  view->MoveToImmediately(snowy);
  Frames(2);
  Picture("MapWeatherOff");

  settings.effects = true;
  settings.Changed();
  EXPECT_TRUE(sky.On());
  EXPECT_GT(sky.Cells(), 0u) << "the cells in view come at once, without a camera move";
  EXPECT_GT(snow.Cells(), 0u);
  Frames(3);
  const auto cloud = stage.FindObjectOfType<SkyCellComponent>();
  ASSERT_TRUE(cloud);
  EXPECT_FALSE(cloud->DrawsBox()) << "the game draws no boxes";
  // The flakes fall from the snow's emitters, mist drifts off the clouds and birds fly from their flocks.
  const auto flying = [&](const std::string& picture) {
    std::size_t count = 0;
    for (const auto& emitter : stage.FindObjectsOfType<engine::ParticleEmitter>())
      if (emitter->IsActiveAndEnabled() && emitter->SpriteName() == picture) count += emitter->ParticleCount();
    return count;
  };
  EXPECT_GT(flying("map_snowflake"), 0u);
  EXPECT_GT(flying("map_mist"), 0u);
  EXPECT_GT(flying("map_bird"), 0u);
  Picture("MapWeatherOn");

  // A windy place: wisps blow over it.
  PumpUntil([&] { return weather.wind.GetGrid()->Finished(); });
  const auto windMask = weather.wind.GetGrid()->Result();
  const MapWindConverter windGrid;
  MapPoint windy{-1, -1};
  for (std::int32_t i = 6; i < windGrid.XCount() - 6 && windy.x < 0; ++i) {
    for (std::int32_t j = 6; j < windGrid.YCount() - 6 && windy.x < 0; ++j) {
      if (windMask->Get(i, j)) windy = view->Converter().WorldToMap(windGrid.ToWorld({i, j}));
    }
  }
  ASSERT_GE(windy.x, 0) << "the sample map has wind somewhere";
  view->MoveToImmediately(windy);
  Frames(6);
  EXPECT_GT(flying("map_wisp"), 0u);
  Picture("MapWeatherWind");

  // A sunny place: each ray of a detail cell fades by the map's camera.
  auto& rays = *context.Get<MapViewRaysController>();
  const MapRayConverter rayGrid;
  const auto rayMask = weather.rays.GetGrid()->Result();
  Point sunny{-1, -1};
  for (std::int32_t i = 1; i < rayGrid.XCount() - 1 && sunny.x < 0; ++i) {
    for (std::int32_t j = 1; j < rayGrid.YCount() - 1 && sunny.x < 0; ++j) {
      if (rayMask->Get(i, j)) sunny = {10 * i + 5, 10 * j + 5};
    }
  }
  ASSERT_GE(sunny.x, 0) << "the sample map has rays somewhere";
  const Vector3 sunnyWorld = rayGrid.ToWorldFromDetalizedPoint(sunny);
  view->MoveToImmediately(view->Converter().WorldToMap(sunnyWorld));
  const MapViewWeatherCell* sunlit = nullptr;
  for (int frame = 0; frame < 30 && !sunlit; ++frame) {
    Frames(1);
    for (std::int32_t i = -2; i <= 2 && !sunlit; ++i) {
      for (std::int32_t j = -2; j <= 2 && !sunlit; ++j) {
        const auto* cell = rays.Find({sunny.x + i, sunny.y + j});
        if (cell && !cell->Instances().empty()) sunlit = cell;
      }
    }
  }
  ASSERT_NE(sunlit, nullptr) << rays.Cells() << " " << rays.On() << " " << sunny.x << "," << sunny.y;
  EXPECT_LE(sunlit->Instances().size(), 5u) << "one to five rays in a detail cell";
  // The rays stand in a container "Ray" at the detail cell's corner, each inside the cell.
  const Vector3 corner = rayGrid.ToWorldFromDetalizedPoint(sunlit->Point());
  for (const auto& ray : sunlit->Instances()) {
    const auto depend = ray->GetComponentInChildren<RayCameraDepend>(engine::Inactive::Include);
    ASSERT_TRUE(depend);
    EXPECT_EQ(depend->camera.Get(), view->Template()->TouchCamera().Get());
    const auto container = ray->Parent();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Name(), "Ray");
    EXPECT_EQ(container->Parent().Get(), view->ViewContext()->TransformProvider().RayTransform().Get());
    EXPECT_EQ(container->Transform().LocalPosition().x, corner.x);
    EXPECT_EQ(container->Transform().LocalPosition().z, corner.z);
    const Vector3 spot = ray->Transform().LocalPosition();
    EXPECT_TRUE(spot.x >= 0 && spot.x <= 10 && spot.z <= 0 && spot.z >= -10) << spot.x << "," << spot.z;
  }

  // Far away the cells are made anew where the camera looks.
  view->MoveToImmediately({400, 900});
  Frames(3);
  EXPECT_GT(sky.Cells(), 0u);

  settings.effects = false;
  settings.Changed();
  EXPECT_FALSE(sky.On());
  EXPECT_EQ(sky.Cells() + snow.Cells(), 0u);
  EXPECT_GT(MapViewRayCell::IdleContainers(), 0u) << "the containers wait for the next rays";
  view->Unload();
  EXPECT_EQ(MapViewRayCell::IdleContainers(), 0u) << "the view's end destroys its containers";
}

TEST_F(MapEditorTest, TheEditorShowsSnowAndRaysAndTheSky) {
  Open();
  auto& snow = *View().Get<MapViewSnowController>();
  auto& sky = *View().Get<MapViewSkyController>();
  auto& rays = *View().Get<MapViewRaysController>();
  // Snow and rays each wait for their own mask, which a loaded machine may read in either order.
  PumpUntil([&] { return snow.On() && rays.On(); });
  EXPECT_TRUE(sky.On()) << "the editor's effects are always on";
  EXPECT_EQ(rays.RayCountPerUnit(), 10);
  // The editor draws each cloud's cell as a box.
  engine::Handle<SkyCellComponent> cloud;
  PumpUntil([&] { return static_cast<bool>(cloud = stage.FindObjectOfType<SkyCellComponent>()); });
  EXPECT_TRUE(cloud->DrawsBox());
  EXPECT_EQ(cloud->Size.x, 20.0f);
}

// The editor shows a mask as boxes on its cells in view: green outlines where it snows, grey where it does not.
TEST_F(MapEditorTest, TheWeatherMasksShowAsMarkersOnTheirCellsInTurn) {
  Open();
  auto& markers = editor->WeatherMarkers();
  EXPECT_EQ(markers.Next(), MapWeatherEditorMarkers::Layer::Snow);
  PumpUntil([&] { return markers.Markers() > 0; });
  const MapSnowConverter snow;
  const auto viewport = Template().GetWorldViewport().Region();
  const auto first = snow.ToMap({viewport.x, 0, viewport.y});
  const auto marker = markers.Marker({std::max(0, first.x) + 1, std::max(0, first.y) + 1});
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->Size(), (orbisk::Point{10, 10}));
  const Vector3 corner = snow.ToWorld(marker->Position);
  EXPECT_EQ(marker->Object().Transform().LocalPosition().x, corner.x);
  EXPECT_EQ(marker->Object().Transform().LocalPosition().z, corner.z);
  const auto mask = editor->View().SnowGridProvider()->GetGrid()->Result();
  ASSERT_TRUE(mask);
  for (std::int32_t x = 0; x < 70; ++x) {
    for (std::int32_t y = 0; y < 220; ++y) {
      const auto shown = markers.Marker({x, y});
      if (!shown) continue;
      EXPECT_EQ(shown->Show, mask->Get(x, y)) << x << "," << y;
      const auto look = shown->Colors();
      EXPECT_EQ(look.outline.g > look.outline.b, shown->Show) << x << "," << y << ": green where it snows, else grey";
      EXPECT_FLOAT_EQ(look.outline.a, 0.3f);
      EXPECT_FLOAT_EQ(look.fill.a, 0.05f);
    }
  }
  marker->Selected = true;
  EXPECT_EQ(marker->Colors().outline.r, 1.0f) << "a selected marker is red";

  // Rays mark flags of 100 × 100; wind's fill follows its flag; then the markers go.
  EXPECT_EQ(markers.Next(), MapWeatherEditorMarkers::Layer::Rays);
  PumpUntil([&] { return markers.Markers() > 0; });
  EXPECT_LT(markers.Markers(), 20u);
  EXPECT_EQ(markers.Next(), MapWeatherEditorMarkers::Layer::Wind);
  PumpUntil([&] { return markers.Markers() > 0; });
  EXPECT_EQ(markers.Next(), MapWeatherEditorMarkers::Layer::Tornado);
  EXPECT_EQ(markers.Next(), MapWeatherEditorMarkers::Layer::None);
  EXPECT_EQ(markers.Markers(), 0u);
}

}  // namespace
}  // namespace orbisk
