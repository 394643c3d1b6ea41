// The city camera: the clamp of size and position, zooms around a point, taps and double taps, the drag panel's
// gestures, and where building templates are found.
#include <cmath>

#include <gtest/gtest.h>

#include "city/scene/city_building_template_provider.h"
#include "city/scene/city_collider.h"
#include "city/scene/city_drag_panel.h"
#include "city/scene/city_viewport.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene_fixture.h"

namespace orbisk {
namespace {

using engine::Handle;
using engine::PointerEvent;
using engine::SceneObject;

constexpr float kEps = 1e-3f;

struct Clicks : engine::Component, engine::IPointerClickHandler {
  int count = 0;
  void OnPointerClick(PointerEvent&) override { ++count; }
};

struct CityCamera : engine::testing::SceneTest {
  Handle<CityViewport> viewport;

  void SetUp() override {
    stage.SetScreenSize(1600, 900);
    Make();
  }
  void Make(CityViewportSettings settings = {}) {
    viewport = SceneObject::Create("CityCamera")->AddComponent<CityViewport>(settings);
  }
  // A tappable object at a world point with a collider of 2 by 2 around it.
  Handle<Clicks> Tappable(Vector2 at, int priority = 0, CityCollider::Shape shape = CityCollider::Shape::Rectangle) {
    auto object = SceneObject::Create("Tappable");
    object->Transform().SetLocalPosition({at.x, at.y, 0});
    object->AddComponent<CityCollider>(Rect{-1, -1, 2, 2}, priority, shape);
    return object->AddComponent<Clicks>();
  }
  Vector2 ScreenOf(Vector2 world) {
    auto screen = viewport->Camera().WorldToScreen({world.x, world.y, 0});
    return {screen->x, screen->y};
  }
};

// While enabled the component has the camera make a depth texture; disabled, the camera has the mode it had before.
TEST_F(CityCamera, ADepthTextureIsAskedForWhileTheComponentIsEnabled) {
  EXPECT_EQ(viewport->DepthTexture(), DepthTextureMode::None);
  auto depth = viewport->Object().AddComponent<CameraGenerateDepthTexture>();
  EXPECT_EQ(viewport->DepthTexture(), DepthTextureMode::Depth);
  depth->SetEnabled(false);
  EXPECT_EQ(viewport->DepthTexture(), DepthTextureMode::None);
  // A camera that made depth already keeps making it.
  viewport->SetDepthTexture(DepthTextureMode::Depth);
  depth->SetEnabled(true);
  depth->SetEnabled(false);
  EXPECT_EQ(viewport->DepthTexture(), DepthTextureMode::Depth);
}

TEST_F(CityCamera, PositionStaysInsideTheTown) {
  viewport->SetSize(6);
  float e = 6 * 1600.0f / 900.0f;
  struct Case {
    Vector3 asked, expected;
  };
  const Case cases[] = {
      {{100, 100, 0}, {20.48f - e, 14.48f, 0}},
      {{-100, -100, 0}, {e - 20.48f, -14.48f, 0}},
      {{1, -2, 0}, {1, -2, 0}},
  };
  for (const auto& c : cases) {
    viewport->SetPosition(c.asked);
    EXPECT_NEAR(viewport->Position().x, c.expected.x, kEps) << c.asked.x;
    EXPECT_NEAR(viewport->Position().y, c.expected.y, kEps) << c.asked.y;
  }
  EXPECT_NEAR(viewport->Width(), 2 * e, kEps);
  EXPECT_NEAR(viewport->Height(), 12, kEps);
}

TEST_F(CityCamera, SizeIsBoundedAndNaNStaysOut) {
  stage.SetScreenSize(900, 1600);
  viewport->SetSize(100);
  EXPECT_FLOAT_EQ(viewport->Size(), 16.38f);
  viewport->SetSize(1);
  EXPECT_FLOAT_EQ(viewport->Size(), 6);
  viewport->SetSize(std::nanf(""));
  EXPECT_FLOAT_EQ(viewport->Size(), 6);
}

// A wide screen never sees past the town's sides: its largest size is lower, and a window that turns wide takes the
// size down at its next frame.
TEST_F(CityCamera, AWideScreenSeesNothingBeyondTheTown) {
  stage.SetScreenSize(1600, 900);
  viewport->SetSize(100);
  EXPECT_NEAR(viewport->Width(), 2 * 20.48f, kEps);
  viewport->SetPosition({-100, 0, 0});
  EXPECT_NEAR(viewport->Position().x, 0, kEps);

  stage.SetScreenSize(540, 960);
  viewport->SetSize(100);
  EXPECT_FLOAT_EQ(viewport->Size(), 16.38f) << "a tall screen keeps the whole range";
  stage.SetScreenSize(1400, 800);
  Frame();
  EXPECT_NEAR(viewport->Width(), 2 * 20.48f, kEps);
}

TEST_F(CityCamera, PanelOffsetsMoveTheVerticalLimits) {
  Make({.downPanelOffset = 0.5f, .upPanelOffset = 0.25f});
  viewport->SetSize(8);
  viewport->SetPosition({0, -100, 0});
  EXPECT_NEAR(viewport->Position().y, 8 - 20.48f + 4, kEps);
  viewport->SetPosition({0, 100, 0});
  EXPECT_NEAR(viewport->Position().y, 20.48f - 8 - 2, kEps);
}

TEST_F(CityCamera, ZoomAroundAnAnchorKeepsItsPointOnTheSameScreenSpot) {
  Make({.townHalfWidth = 100, .townHalfHeight = 100, .minSize = 2, .maxSize = 40});
  viewport->SetSize(10);
  viewport->SetPosition({3, 4, 0});
  Vector2 anchor{8, 1};
  Vector2 before = ScreenOf(anchor);
  viewport->ChangeSizeWithAnchorWorld(5, anchor);
  EXPECT_FLOAT_EQ(viewport->Size(), 15);
  Vector2 after = ScreenOf(anchor);
  EXPECT_NEAR(after.x, before.x, 0.05f);
  EXPECT_NEAR(after.y, before.y, 0.05f);

  // The same through a screen point.
  Vector2 world = viewport->ScreenToWorld({1200, 300});
  viewport->ChangeSizeWithAnchor(-7, {1200, 300});
  Vector2 again = viewport->ScreenToWorld({1200, 300});
  EXPECT_NEAR(again.x, world.x, 0.01f);
  EXPECT_NEAR(again.y, world.y, 0.01f);
}

TEST_F(CityCamera, DoubleTapZoomGoesTowardTheFarEndOfTheRange) {
  struct Case {
    float zoom, expected;
  };
  for (const auto& c : {Case{5, 14.5f}, Case{12, 7.5f}, Case{11, 11}}) {
    EXPECT_FLOAT_EQ(CityViewport::DoubleTapZoom(6, 16, c.zoom), c.expected) << c.zoom;
  }
}

TEST_F(CityCamera, RaycastTakesTheNearestEnabledColliderAndClicksGoToIt) {
  viewport->SetSize(8);
  auto back = Tappable({0, 0.5f});
  auto front = Tappable({0, -0.5f});
  EXPECT_TRUE(viewport->Raycast(ScreenOf({0, 0})) == front->GetComponent<CityCollider>());
  EXPECT_FALSE(viewport->Raycast(ScreenOf({5, 5})));

  front->GetComponent<CityCollider>()->SetEnabled(false);
  auto hit = viewport->Raycast(ScreenOf({0, 0}));
  viewport->OnRaycast2DHit(hit, ScreenOf({0, 0}));
  EXPECT_EQ(back->count, 1);

  PointerEvent event;
  event.position = ScreenOf({0, 0});
  viewport->SendClickEvent(event, front->ObjectHandle());
  EXPECT_EQ(back->count, 1);
  viewport->SendClickEvent(event, back->ObjectHandle());
  viewport->SendClickEvent(event);
  EXPECT_EQ(back->count, 3);
}

// A building stands over its plate and in front of the plates behind it: its target wins where they overlap, even
// where the plate lies nearer the viewer. Plates are diamonds: the corners of their square belong to the next ones.
TEST_F(CityCamera, ABuildingWinsOverAPlateAndPlatesAreDiamonds) {
  viewport->SetSize(8);
  auto plate = Tappable({0, -0.5f}, 0, CityCollider::Shape::Diamond);
  auto building = Tappable({0, 0.5f}, 1);
  EXPECT_TRUE(viewport->Raycast(ScreenOf({0, 0})) == building->GetComponent<CityCollider>());
  building->GetComponent<CityCollider>()->SetEnabled(false);
  struct Case {
    Vector2 at;
    bool hit;
  };
  const Case cases[] = {{{0, -0.5f}, true}, {{0.45f, -0.05f}, true}, {{0.8f, 0.3f}, false}, {{-0.9f, -1.4f}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(viewport->Raycast(ScreenOf(c.at)) == plate->GetComponent<CityCollider>(), c.hit)
        << c.at.x << "," << c.at.y;
  }
}

struct CityDrag : CityCamera {
  Handle<CityDragPanel> panel;
  void SetUp() override {
    CityCamera::SetUp();
    panel = SceneObject::Create("DragPanel")->AddComponent<CityDragPanel>();
    panel->SetViewPort(viewport);
  }
  PointerEvent Pointer(int id, Vector2 at, Vector2 delta = {}) {
    PointerEvent event;
    event.pointerId = id;
    event.position = at;
    event.delta = delta;
    return event;
  }
};

TEST_F(CityDrag, PressAndReleaseOnOneObjectClicksItADragNever) {
  viewport->SetSize(8);
  auto tappable = Tappable({0, 0});
  Vector2 at = ScreenOf({0, 0});

  auto down = Pointer(0, at);
  panel->OnPointerDown(down);
  auto up = Pointer(0, at);
  panel->OnPointerUp(up);
  EXPECT_EQ(tappable->count, 1);
  EXPECT_EQ(panel->PointerCount(), 0u);

  panel->OnPointerDown(down);
  auto drag = Pointer(0, at + Vector2{1, 0}, {1, 0});
  panel->OnDrag(drag);
  panel->OnPointerUp(up);
  EXPECT_EQ(tappable->count, 1);
}

TEST_F(CityDrag, TheTownFollowsTheFinger) {
  viewport->SetSize(8);
  viewport->SetPosition({0, 0, 0});
  auto down = Pointer(0, {800, 450});
  panel->OnPointerDown(down);
  // A drag by a tenth of the screen to the right moves the camera a tenth of the view's width to the left.
  auto drag = Pointer(0, {960, 450}, {160, 90});
  panel->OnDrag(drag);
  EXPECT_NEAR(viewport->Position().x, -0.1f * viewport->Width(), kEps);
  EXPECT_NEAR(viewport->Position().y, -0.1f * viewport->Height(), kEps);
}

TEST_F(CityDrag, PinchingApartShrinksTheSizeWithinItsBounds) {
  viewport->SetSize(11);
  auto first = Pointer(0, {700, 450});
  auto second = Pointer(1, {900, 450});
  panel->OnPointerDown(first);
  panel->OnPointerDown(second);
  auto move = Pointer(1, {975, 450}, {75, 0});
  panel->OnDrag(move);
  EXPECT_FLOAT_EQ(viewport->Size(), 8) << "fingers 200 apart, then 275";

  // The minimum holds once the fingers part further.
  auto further = Pointer(1, {1500, 450}, {525, 0});
  panel->OnDrag(further);
  EXPECT_FLOAT_EQ(viewport->Size(), 6);

  panel->ResetInput();
  EXPECT_EQ(panel->PointerCount(), 0u);
}

TEST_F(CityDrag, TheWheelZoomsAroundThePointer) {
  viewport->SetSize(10);
  auto scroll = Pointer(-1, {800, 450});
  scroll.scrollDelta = {0, 2};
  panel->OnScroll(scroll);
  EXPECT_FLOAT_EQ(viewport->Size(), 8);
}

TEST(CityBuildingTemplates, LevelsShareAViewWithinABandOfFive) {
  struct Case {
    int level, band;
  };
  for (const auto& c : {Case{0, 1}, Case{4, 1}, Case{5, 5}, Case{19, 15}, Case{20, 20}, Case{25, 20}, Case{-3, -3}}) {
    EXPECT_EQ(CityBuildingTemplateProvider::LevelBand(c.level), c.band) << c.level;
  }
  CityBuildingTemplateProvider provider;
  EXPECT_EQ(provider.GetBuildingPath(BuildingType::Barracks, 12), "Buildings/Barracks/Barracks_10");
  EXPECT_EQ(provider.GetBuildingBuildAnimationPath(), "Buildings/Hammer");
}

}  // namespace
}  // namespace orbisk
