/*
 * Exercises the tutorial's intro from the curve arithmetic up to the whole film. Curves are
 * evaluated and parsed on their own; the flight and the camera paths then run on a stage whose
 * clock moves only when a test steps it. The last tests write XML templates to a temporary folder,
 * make the controller from them and let its timeline start the paths, the battle and the end.
 * Positions are therefore checked at exact moments of simulated time, with no real waiting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_library.h"
#include "support/log_capture.h"
#include "tutorial/intro/bezier_curve.h"
#include "tutorial/intro/camera_path.h"
#include "tutorial/intro/intro_camera.h"
#include "tutorial/intro/tutorial_flying_camera.h"
#include "tutorial/intro/tutorial_intro_controller.h"

namespace orbisk {
namespace {

// Each axis may be off by 1e-4, since positions come from float arithmetic over many added steps.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(BezierCurve, PointsAtParametersHoldAtTheEnds) {
  // At 0.5 the three points weigh 0.25, 0.5 and 0.25: x is 0.5 * 2 + 0.25 * 4 = 2, y is 0.5 * 4 =
  // 2 and z is 0.25 * 8 = 2. Parameters past either end give that end's point, and NaN gives the
  // start.
  const std::vector<Vector3> quadratic = {{0, 0, 0}, {2, 4, 0}, {4, 0, 8}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float t;
    Vector3 expected;
  } cases[] = {
      {0, {0, 0, 0}}, {0.5f, {2, 2, 2}}, {1, {4, 0, 8}}, {2, {4, 0, 8}}, {-1, {0, 0, 0}}, {nan, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectNear(BezierPoint(quadratic, c.t), c.expected);
  }
  // No points give the zero vector, and a single point is the answer at 0.7 as well.
  ExpectNear(BezierPoint({}, 0.5f), {});
  const std::vector<Vector3> one = {{1, 2, 3}};
  ExpectNear(BezierPoint(one, 0.7f), {1, 2, 3});
}

TEST(BezierCurve, PointsAreReadFromTheirText) {
  const auto points = ParsePoints(" 1 2 3; -4.5 0 6 ;7 8 9");
  ASSERT_EQ(points.size(), 3u);
  ExpectNear(points[1], {-4.5f, 0, 6});
  EXPECT_TRUE(ParsePoints("  ").empty());
  // In turn: too few numbers, too many, a word, an empty point between two separators, and a NaN
  // that a float parser might accept.
  for (const char* bad : {"1 2", "1 2 3 4", "1 x 3", "1 2 3;;", "nan 0 0"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParsePoints(bad), ArgumentError);
  }
}

struct IntroStage : ::testing::Test {
  LogCapture log;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4}};

  // The tiny subtraction keeps a quotient that rounding left just above a whole number from adding
  // a step: 2.5 seconds at 0.1 are 25 steps. A real remainder rounds up, so 0.25 seconds would
  // take 3.
  void Run(double seconds, double step = 0.1) {
    const int steps = static_cast<int>(std::ceil((seconds - 1e-9) / step));
    for (int i = 0; i < steps; ++i) stage.Step(step);
  }
  engine::Handle<BezierCurve> Curve(const std::string& points) {
    auto curve = engine::SceneObject::Create("Curve")->AddComponent<BezierCurve>();
    curve->points = points;
    return curve;
  }
};

TEST_F(IntroStage, TheFlightWaitsAtTheCurvesEndAndStopsAfterTenSeconds) {
  auto target = engine::SceneObject::Create("Target");
  target->Transform().SetLocalPosition({0, 0, 100});
  auto bird = engine::SceneObject::Create("Bird");
  auto flight = bird->AddComponent<TutorialFlyingCamera>();
  flight->_flyingWay = Curve("0 0 0; 10 0 0");
  flight->_target = target;
  flight->_flyingTime = 5;
  // Half of the flying time of 5 gives half of the curve, x = 5. After 7.5 seconds the curve is
  // used up but the flight still holds the bird; at 10.5 it has let go.
  Run(2.5);
  ExpectNear(bird->Transform().WorldPosition(), {5, 0, 0});
  Run(5);
  ExpectNear(bird->Transform().WorldPosition(), {10, 0, 0});
  EXPECT_TRUE(flight->Flying());
  Run(3);
  EXPECT_FALSE(flight->Flying());
  // Stopped: the object may be moved by others and stays where they put it.
  bird->Transform().SetLocalPosition({-1, -1, -1});
  Run(1);
  ExpectNear(bird->Transform().WorldPosition(), {-1, -1, -1});
  // 11.5 seconds have been run, yet the flight's clock stands within two steps of the limit: it
  // stopped counting when the flight did.
  EXPECT_GT(flight->Time(), TutorialFlyingCamera::kFlightSeconds);
  EXPECT_LT(flight->Time(), TutorialFlyingCamera::kFlightSeconds + 0.2f);
}

TEST_F(IntroStage, APathMovesTheCameraOverItsTimeAndTheLatestPathLeads) {
  auto camera = engine::SceneObject::Create("Camera")->AddComponent<IntroCamera>();
  auto first = engine::SceneObject::Create("First")->AddComponent<CameraPath>();
  first->camera = camera;
  first->eyePath = Curve("0 10 20; 0 10 10");
  first->focusPath = Curve("0 0 0; 5 0 0");
  auto second = engine::SceneObject::Create("Second")->AddComponent<CameraPath>();
  second->camera = camera;
  second->eyePath = Curve("30 10 0; 40 10 0");

  first->Play(2);
  // Playing puts the camera at the path's start at once, before any step.
  ExpectNear(camera->Eye(), {0, 10, 20});
  Run(1);
  // One second of two is halfway: z goes from 20 to 15, and the focus from 0 to 2.5.
  ExpectNear(camera->Eye(), {0, 10, 15});
  ExpectNear(camera->Focus(), {2.5f, 0, 0});
  // The camera looks from the eye at the focus: the focus is in the middle of the screen, the eye's own side of
  // the ground below it.
  auto view = camera->Camera({800, 600});
  ASSERT_TRUE(view);
  auto middle = view->WorldToScreen(camera->Focus());
  ASSERT_TRUE(middle);
  EXPECT_NEAR(middle->x, 400, 0.5f);
  EXPECT_NEAR(middle->y, 300, 0.5f);
  auto near = view->WorldToScreen({0, 0, 10});
  ASSERT_TRUE(near);
  // The point lies on the ground nearer to the eye than the focus, so it shows lower; a smaller y
  // means lower because screen y grows upwards here.
  EXPECT_LT(near->y, 300);
  // The second path starts while the first has a second left. It has no focus path, so had the
  // first gone on, the focus would have reached x = 5.
  second->Play(1);
  Run(1.5);
  EXPECT_FALSE(first->Playing());
  ExpectNear(camera->Eye(), {40, 10, 0});
  // The focus stays where the first path left it.
  ExpectNear(camera->Focus(), {2.5f, 0, 0});

  // An eye on its focus gives no view, not a broken one.
  camera->SetFocus(camera->Eye());
  EXPECT_FALSE(camera->View());
  EXPECT_FALSE(camera->Camera({800, 600}));
}

// The intro made from templates as the login makes it: a caption canvas with the skip button and a world.
struct IntroTemplates : IntroStage {
  // The test's name is part of the folder's name, so the tests of this fixture don't write over or
  // delete each other's templates when they run side by side.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("orbisk-intro-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void Write(const std::string& name, const std::string& text) {
    // A file stream doesn't create folders, so they come first. The temporary stream closes at the
    // end of its statement, which leaves the text complete on disk for the library.
    std::filesystem::create_directories((root / name).parent_path());
    std::ofstream(root / name) << text;
  }
  void SetUp() override {
    // The film on its clock: first flight 0 to 2, battle 1 to 3, second flight 2 to 4, end at 5.
    // The skip button starts inactive, so a test can see the controller turn it on.
    Write("TutorialIntro/TutorialIntro.xml", R"(
<Canvas id="intro" model="TutorialIntroController" world="TutorialIntro/World" SkipButton="#skip">
  <IntroTimeline controller="#intro" camera1At="0" camera1Seconds="2" battleAt="1" battleSeconds="2" camera2At="2"
                 camera2Seconds="2" endAt="5"/>
  <SceneObject id="skip" active="false"/>
</Canvas>)");
    Write("TutorialIntro/World.xml", R"(
<IntroWorld cameraPath1="#one" cameraPath2="#two" camera="#camera" battleEffect="#swords">
  <IntroCamera id="camera" focus="0 0 0" eye="0 10 10"/>
  <BezierCurve id="oneEye" points="0 10 10; 0 10 20"/>
  <BezierCurve id="twoEye" points="0 10 20; 10 10 20"/>
  <CameraPath id="one" camera="#camera" eyePath="#oneEye"/>
  <CameraPath id="two" camera="#camera" eyePath="#twoEye"/>
  <SceneObject id="swords" active="false"/>
</IntroWorld>)");
  }
  void TearDown() override {
    // The instance is static and would outlive the test, so it goes while the stage still exists.
    // A test that has destroyed it already comes through here a second time.
    TutorialIntroController::DestroyInstance();
    stage.Step(0.1);
    std::filesystem::remove_all(root);
  }
};

TEST_F(IntroTemplates, TheTimelinePlaysTheFilmToItsEnd) {
  engine::TemplateLibrary library(root);
  auto intro = TutorialIntroController::Make(library, false);
  ASSERT_EQ(TutorialIntroController::Instance(), intro);
  EXPECT_TRUE(intro->IntroInProgress);
  EXPECT_TRUE(intro->SkipButton->ActiveSelf());
  ASSERT_TRUE(intro->WorldCamera({800, 600}));

  Run(1.5);
  EXPECT_TRUE(intro->Fighting());
  EXPECT_TRUE(intro->_battleEffect->ActiveSelf());
  Run(2);
  EXPECT_FALSE(intro->Fighting());
  EXPECT_FALSE(intro->_battleEffect->ActiveSelf());
  // The battle logs one line at its start and one at its end; the exact list also shows that
  // neither came twice.
  EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Start animation", "Stop animation"}));
  EXPECT_TRUE(intro->IntroInProgress);
  Run(2);
  ExpectNear(intro->_camera->Eye(), {10, 10, 20});
  EXPECT_FALSE(intro->IntroInProgress);
  EXPECT_FALSE(intro->SkipButton->ActiveSelf());

  // The handle is to an object of the world, not of the canvas, so it shows that destroying the
  // intro takes its world along.
  auto world = intro->_camera->Object().Self();
  TutorialIntroController::DestroyInstance();
  stage.Step(0.1);
  EXPECT_FALSE(TutorialIntroController::Instance());
  EXPECT_FALSE(world);
}

TEST_F(IntroTemplates, SkippingEndsTheFilmAndTheTimelineCallsNothingMore) {
  engine::TemplateLibrary library(root);
  auto intro = TutorialIntroController::Make(library, true);
  Run(0.5);
  // Half a second in, the first flight is under way and the battle, due at 1, hasn't begun; an
  // empty log later proves that it never did.
  intro->EndIntro();
  EXPECT_FALSE(intro->IntroInProgress);
  EXPECT_FALSE(intro->SkipButton->ActiveSelf());
  Run(5);
  EXPECT_FALSE(intro->Fighting());
  EXPECT_TRUE(log.Warnings().empty());
  // The second flight never started.
  EXPECT_EQ(intro->_camera->Eye().x, 0);
}

}  // namespace
}  // namespace orbisk
