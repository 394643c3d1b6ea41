// The kingdom map: entering it from the city shows the ground, the player's city and the kingdom's rim after the
// subscription to the 60 × 40 cells around it, in both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/client_loop.h"
#include "app/game_scenes.h"
#include "app/game_setup.h"
#include "engine/input/input_injector.h"
#include "engine/motion/touch_camera.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_context.h"
#include "engine/world/world_sprite.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "map/controllers/map_gui_cell_tooltips.h"
#include "map/controllers/map_gui_tooltip.h"
#include "map/controllers/map_view_background_controller.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_tooltip_controller.h"
#include "map/data/map_bit_area_loader.h"
#include "map/view/map_root.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "map/weather/map_weather_controllers.h"
#include "map/weather/map_weather_converters.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "ui/behaviours/small_behaviours.h"
#include "ui/behaviours/world_cover.h"
#include "ui/fades/swap_scene_screen.h"
#include "ui/theme/atlas_sprites.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

class MapJourney : public Journey {};

TEST_P(MapJourney, EntersTheMapAndSeesTheGroundAndThePlayersCity) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  auto root = player.Stage().FindObjectOfType<MapRoot>();
  ASSERT_TRUE(root && root->ViewManager() && root->ViewManager()->Loaded());
  const auto& calls = player.Calls();
  EXPECT_EQ(std::ranges::count(calls, "GetKingdomObjects"), 1);
  auto& map = Game::State().MapManager().Context();
  const auto& area = map.CurrentKingdom().Grid().SubscribeArea();
  ASSERT_TRUE(area);
  EXPECT_EQ(area->Width, 60);
  EXPECT_EQ(area->Height, 40);
  auto* context = root->ViewManager()->ViewContext();
  const auto& city = map.User().Location();
  ASSERT_TRUE(city);
  EXPECT_TRUE(context->Get<MapViewCellController>()->Get(MapPoint(*city))) << "the player's city is drawn";
  EXPECT_GT(context->Get<MapViewBackgroundController>()->Tiles(), 0u) << "on the ground";
  player.Picture("Kingdom");
}

// The switch's cover opens on the map only once its view shows the cells around the player and the sprite pages
// that its first frames asked for have been read: no frame drawn with the map showing through draws from a page
// still on its way.
TEST_P(MapJourney, TheMapShowsThroughTheCoverWithItsPictures) {
  Player player = SignIn(GetParam());
  AtlasSprites* art = player.Loop().Game()->Scenes().Art();
  ASSERT_TRUE(art);
  auto cover = player.Stage().FindObjectOfType<SwapSceneScreen>(engine::Inactive::Include);
  ASSERT_TRUE(cover);
  EXPECT_TRUE(cover->Object().GetComponentInChildren<Panel>(engine::Inactive::Include))
      << "the cover is the login scene's bundle's template, not the ink made in its absence";
  player.Loop().drawing = true;
  Game::Manager().SwitchState(GameState::Kingdom);
  int shown = 0;
  for (int frame = 0; frame < 90 && cover->Object().ActiveInHierarchy(); ++frame) {
    player.Frame();
    auto root = player.Stage().FindObjectOfType<MapRoot>();
    auto group = cover->GetComponent<engine::ui::CanvasGroup>();
    if (!root || (cover->Object().ActiveInHierarchy() && (!group || group->Alpha() >= 1))) continue;
    if (shown++ == 0) {
      auto* view = root->ViewManager();
      ASSERT_TRUE(view && view->Loaded()) << "frame " << frame;
      EXPECT_GT(view->ViewContext()->Get<MapViewCellController>()->Cells(), 0u) << "frame " << frame;
      EXPECT_LT(frame, 30) << "the cells and their pages, not the time limit, opened the cover";
    }
    // Nothing is delivered between a frame's drawing and the next frame: what is still read now was then.
    EXPECT_FALSE(art->AwaitedSince(0)) << "frame " << frame;
  }
  player.Loop().drawing = false;
  EXPECT_GT(shown, 0) << "the cover opened";
  EXPECT_FALSE(cover->Object().ActiveInHierarchy());
}

// As in the program's window: the pointer, through the interface's event system, drags the map, the wheel zooms it,
// and where the HUD is the map takes nothing.
TEST_P(MapJourney, ThePointerDragsAndZoomsTheMapWhereTheInterfaceLeavesIt) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  auto root = player.Stage().FindObjectOfType<MapRoot>();
  ASSERT_TRUE(root && root->ViewManager() && root->ViewManager()->Loaded());
  auto view = root->ViewManager()->Template();
  ASSERT_TRUE(view && view->TouchCamera());
  const Vector2 screen = engine::ui::UiContext::Of(player.Stage()).Viewport();
  const Vector2 middle = screen * 0.5f;
  engine::InputInjector input(player.Stage());

  const Vector2 start = view->CameraPosition();
  input.Drag(middle, middle + Vector2{-screen.x / 4, screen.y / 8}, 12, 0, 1.0 / 60);
  player.Frames(2);
  const Vector2 dragged = view->CameraPosition();
  EXPECT_GT(dragged.x, start.x + 1) << "dragging left moves the view east";
  EXPECT_NE(dragged.y, start.y);

  player.Wait(2s);  // the glide ends
  const float zoom = view->Zoom();
  input.Wheel(middle, {0, 3});
  player.Frames(2);
  EXPECT_LT(view->Zoom(), zoom) << "the wheel away from the player zooms in";

  // Over the HUD's top bar the map neither drags nor zooms.
  const Vector2 rest = view->CameraPosition();
  const float zoomed = view->Zoom();
  const Vector2 bar{middle.x, screen.y * 0.96f};
  input.Wheel(bar, {0, 3});
  input.Drag(bar, bar + Vector2{screen.x / 4, -screen.y / 2}, 12, 0, 1.0 / 60);
  player.Frames(2);
  EXPECT_EQ(view->Zoom(), zoomed);
  EXPECT_EQ(view->CameraPosition().x, rest.x);
}

// Over a sunny place a ray of light fades by the camera's distance on the ground, while the map is dragged as at
// rest: the pan's grey darkens it, and takes nothing of its fade.
TEST_P(MapJourney, TheRaysFadeByTheCameraWhileTheMapIsDragged) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  auto root = player.Stage().FindObjectOfType<MapRoot>();
  ASSERT_TRUE(root && root->ViewManager() && root->ViewManager()->Loaded());
  MapViewManager& view = *root->ViewManager();
  auto* rays = view.ViewContext()->Get<MapViewRaysController>();
  ASSERT_TRUE(rays && view.RayGridProvider());
  auto mask = view.RayGridProvider()->GetGrid();
  ASSERT_TRUE(player.WaitUntil([&] { return mask->Finished(); }));
  ASSERT_TRUE(mask->Succeeded());
  const MapRayConverter rayGrid;
  Point sunny{-1, -1};
  for (std::int32_t i = 1; i < rayGrid.XCount() - 1 && sunny.x < 0; ++i) {
    for (std::int32_t j = 1; j < rayGrid.YCount() - 1 && sunny.x < 0; ++j) {
      if (mask->Result()->Get(i, j)) sunny = {10 * i + 5, 10 * j + 5};
    }
  }
  ASSERT_GE(sunny.x, 0) << "the kingdom has a sunny place";
  view.MoveToImmediately(view.Converter().WorldToMap(rayGrid.ToWorldFromDetalizedPoint(sunny)));
  player.Frames(3);
  ASSERT_TRUE(rays->On());
  auto camera = view.Template()->TouchCamera();
  ASSERT_TRUE(camera);
  const Vector2 screen = engine::ui::UiContext::Of(player.Stage()).Viewport();
  const Vector2 middle = screen * 0.5f;
  engine::InputInjector input(player.Stage());
  // Zoomed in all the way, the rays along the screen's near edge stand about the fade's reach from the camera; the
  // nearest is put 3.5 units off the camera's foot, half way through its fade, where its cell's draw may place it.
  for (int turn = 0; turn < 10; ++turn) {
    input.Wheel(middle, {0, 3});
    player.Frame();
  }
  player.Wait(2s);
  {
    const Vector3 eye = camera->Position();
    engine::Handle<RayCameraDepend> nearest;
    float distance = 1e9f;
    for (const auto& depend : player.Stage().FindObjectsOfType<RayCameraDepend>()) {
      const Vector3 own = depend->Transform().WorldPosition();
      const float d = std::hypot(own.x - eye.x, own.z - eye.z);
      if (d < distance && d > 0) distance = d, nearest = depend;
    }
    ASSERT_TRUE(nearest) << "rays shine over the sunny place";
    const Vector3 own = nearest->Transform().WorldPosition();
    const float scale = 3.5f / distance;
    nearest->Transform().SetWorldPosition({eye.x + (own.x - eye.x) * scale, own.y, eye.z + (own.z - eye.z) * scale});
    player.Frame();
  }

  // Each ray as drawn after a frame: its fade is that of the camera where the frame found it or left it.
  const auto rayFades = [&](Vector3 before, const std::string& when) {
    int fading = 0, shown = 0;
    for (const auto& depend : player.Stage().FindObjectsOfType<RayCameraDepend>()) {
      auto sprite = depend->Object().GetComponentInChildren<engine::WorldSprite>(engine::Inactive::Include);
      if (!sprite) {
        ADD_FAILURE() << "a ray without its picture";
        continue;
      }
      const Vector3 own = depend->Transform().WorldPosition();
      const auto fade = [&](Vector3 eye) { return depend->AlphaAt(std::hypot(own.x - eye.x, own.z - eye.z)); };
      const float first = fade(before), last = fade(camera->Position());
      if (!sprite->Enabled()) {
        EXPECT_TRUE(first <= 0 || last <= 0) << when;
        continue;
      }
      ++shown;
      if (std::max(first, last) < 1) ++fading;
      const float alpha = sprite->GetMaterial().DrawTint().a;
      EXPECT_TRUE(std::abs(alpha - first) < 1e-4f || std::abs(alpha - last) < 1e-4f)
          << when << ": a ray drawn at " << alpha << " fades to " << first << " or " << last;
    }
    EXPECT_GT(shown, 0) << when;
    return fading;
  };
  EXPECT_GT(rayFades(camera->Position(), "at rest"), 0) << "a ray near the camera is partly faded";
  player.Picture("KingdomRaysAtRest");
  // The pointer drags the view slowly towards the rays ahead, which come nearer the camera and fade.
  input.Down(middle);
  player.Frame();
  int fading = 0;
  Vector2 at = middle;
  for (int step = 1; step <= 6; ++step) {
    const Vector3 before = camera->Position();
    at.y -= screen.y / 150;
    input.Move(at);
    player.Frame();
    fading += rayFades(before, "mid-drag, step " + std::to_string(step));
  }
  EXPECT_GT(fading, 0) << "the drag passes rays in their fade";
  player.Picture("KingdomRaysDragged");
  input.Up(at);
  player.Wait(2s);
  rayFades(camera->Position(), "after the drag");
}

// The map's labels keep clear of the side column of buttons over it: the player's city seen just beside the column
// shows its name whole at the column's edge rather than running under it.
TEST_P(MapJourney, ALabelBesideTheSideColumnReadsWholeOffIt) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  auto root = player.Stage().FindObjectOfType<MapRoot>();
  ASSERT_TRUE(root && root->ViewManager() && root->ViewManager()->Loaded());
  MapViewManager& view = *root->ViewManager();
  auto* labels = view.ViewContext()->Get<MapViewTooltipController>();
  ASSERT_TRUE(labels && labels->Canvas());
  const engine::ui::Canvas& canvas = *labels->Canvas();
  const MapPoint city(*Game::State().MapManager().Context().User().Location());
  std::optional<Rect> side;
  for (const auto& cover : player.Stage().FindObjectsOfType<WorldCover>())
    if (cover->Object().Name() == "MapSideButtons") side = cover->OnScreen();
  ASSERT_TRUE(side) << "the side column covers the map";
  const Rect column = *side;

  // Where a label shows is found as the canvas draws it.
  player.Loop().drawing = true;
  int beside = 0;
  for (int k = 0; k < 24; ++k) {
    // The camera two rows south of the city, so that the city shows level with the column.
    view.MoveToImmediately(MapPoint(city.x - k, city.y + 2));
    player.Frames(3);
    const auto* holder = labels->Get(city);
    if (!holder || !holder->View()) continue;  // out of the view
    auto* label = dynamic_cast<MapGUICellAllianceTooltip*>(holder->View().Get());
    ASSERT_TRUE(label && label->nameTransform);
    const auto camera = view.Camera();
    ASSERT_TRUE(camera);
    const DVector3 at = view.ViewContext()->Converter().MapToWorld(city);
    const auto point = camera->WorldToScreen(
        MapViewTemplate::ToEngine(Vector3{static_cast<float>(at.x), 0, static_cast<float>(at.z)}));
    ASSERT_TRUE(point);
    // The name's plate where it shows, in pixels.
    const std::vector<Vector2> shown = label->Shown();
    ASSERT_EQ(shown.size(), 2u) << "the badge and the name";
    const float perUnit = canvas.Scale().pixelsPerUnit;
    const Vector2 middle = (shown[1] + canvas.Object().Transform().Size() * 0.5f) * perUnit;
    const Rect local = label->nameTransform->Transform().LocalRect();
    const Rect plate{middle.x + local.x * perUnit, middle.y + local.y * perUnit, local.width * perUnit,
                     local.height * perUnit};
    // The city lies left of the column, near enough that its name, centred on it, would run under it.
    const bool across = point->x < column.x && point->x + plate.width / 2 > column.x;
    if (!across || plate.Top() < column.y || plate.y > column.Top()) continue;
    if (beside++ == 0) player.Picture("MapLabelBesideTheSideColumn");
    SCOPED_TRACE(testing::Message() << "the city " << column.x - point->x << " px left of the column");
    EXPECT_LE(plate.Right(), column.x + 1) << "the name runs under the column";
    EXPECT_GT(plate.x, 0) << "the name stays on the screen";
  }
  player.Loop().drawing = false;
  EXPECT_GT(beside, 0) << "the camera never showed the city just beside the column";
}

ORBISK_JOURNEY_KINDS(MapJourney);

}  // namespace
}  // namespace orbisk::journeys
