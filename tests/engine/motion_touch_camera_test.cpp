/*
 * Feeds a TouchCamera pointer, wheel and code input and checks where it looks and which events it
 * reports. SetUp gives it a known view on an 800 by 600 viewport and subscribes handlers that add
 * names to one events list, which Take empties into a string. Drags, pinches and wheel turns
 * change the view at once, while glides, eased moves and the moved, zoomed and stopped events need
 * a Frame. PlanePoint, the world point under a screen point, is the measure of whether a drag or
 * zoom held its place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/motion/touch_camera.h"
#include "scene_fixture.h"

namespace orbisk::engine {
namespace {

using testing::SceneTest;

float Distance(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Treats one rectangle as the interface, so a test can choose which screen points the camera must
// leave alone.
struct OverUi final : IPointerOverUi {
  Rect area;
  bool IsOverUi(Vector2 screen) const override { return area.Contains(screen); }
};

struct MotionTouchCamera : SceneTest {
  Handle<TouchCamera> camera = SceneObject::Create("Camera")->AddComponent<TouchCamera>();
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal());
  std::vector<std::string> events;
  // The handlers capture this and write to events, which is destroyed before owner, so the
  // subscriptions have to end here while both still exist.
  ~MotionTouchCamera() override { owner.Terminate(); }

  void SetUp() override {
    camera->SetViewport({800, 600});
    OrbitView view;
    view.pitch = 50;
    view.yaw = 20;
    view.distance = 30;
    view.fieldOfView = 40;
    camera->SetView(view);
    camera->SetZoomLimits(10, 60);
    for (const char* name : {"moved", "zoomed", "stopped"}) {
      // name points to a string literal, so the copy held by the handler stays valid after the
      // loop.
      auto note = [this, name] { events.push_back(name); };
      std::string n = name;
      if (n == "moved") camera->SubscribeMoved(owner.Lifetime(), note);
      if (n == "zoomed") camera->SubscribeZoomed(owner.Lifetime(), note);
      if (n == "stopped") camera->SubscribeStopped(owner.Lifetime(), note);
    }
    camera->SubscribeTapped(owner.Lifetime(), [this](const Vector2&) { events.push_back("tap"); });
    camera->SubscribeDoubleTapped(owner.Lifetime(), [this](const Vector2&) { events.push_back("double"); });
    Frame();  // the view set above counts as a change
    // A frame in which nothing changes brings the stopped event. It is spent here so that a test
    // starts with an empty list.
    Frame();
    events.clear();
  }
  // A drag of one finger from `from` to `to` in `steps` moves, one frame each.
  void Drag(Vector2 from, Vector2 to, int steps, bool release = true) {
    camera->PointerDown(1, from);
    for (int i = 1; i <= steps; ++i) {
      // Each position is worked out from the start, not added to the last one, so rounding does
      // not pile up: 6 steps from 200 to 500 pass 250, 300 and so on, and end at 500.
      camera->PointerMove(1, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frame(1.0 / 60);
    }
    // Without a release the finger stays down, so no glide can shift the target before it is
    // checked.
    if (release) camera->PointerUp(1, to);
  }
  std::string Take() {
    std::string text;
    for (const auto& e : events) text += (text.empty() ? "" : " ") + e;
    events.clear();
    return text;
  }
};

TEST_F(MotionTouchCamera, PerspectiveDragKeepsTheGroundPointUnderTheFinger) {
  Vector2 start{300, 200};
  // Taken once, before the press. Every later position is compared with this first point, so small
  // errors that add up from move to move would show.
  Vector3 grabbed = *camera->PlanePoint(start);
  camera->PointerDown(1, start);
  for (Vector2 at : {Vector2{320, 230}, Vector2{500, 400}, Vector2{120, 500}, Vector2{700, 80}}) {
    camera->PointerMove(1, at);
    ASSERT_TRUE(camera->IsDragging());
    EXPECT_LT(Distance(*camera->PlanePoint(at), grabbed), 5e-3f) << at.x << "," << at.y;
    EXPECT_NEAR(camera->Target().y, 0, 1e-6);
  }
}

TEST_F(MotionTouchCamera, OrthographicUprightDragFollowsTheFinger) {
  OrbitView flat;
  flat.pitch = 0;
  flat.orthoHeight = 12;
  camera->SetZoomLimits(1, 60);
  camera->SetView(flat);
  // A pitch of 0 looks level along the ground, so the drag needs the upright plane to have a point
  // under the finger.
  camera->SetPlane(PanPlane::Upright);
  Vector3 grabbed = *camera->PlanePoint({100, 100});
  Drag({100, 100}, {400, 300}, 3, false);
  EXPECT_LT(Distance(*camera->PlanePoint({400, 300}), grabbed), 1e-3f);
  // 12 units over 600 pixels: 300 pixels right and 200 up took the target 6 units left and 4 down.
  EXPECT_NEAR(camera->Target().x, -6, 1e-3);
  EXPECT_NEAR(camera->Target().y, -4, 1e-3);
}

TEST_F(MotionTouchCamera, InertiaGlidesOnAndDecays) {
  Drag({200, 300}, {500, 300}, 6);
  EXPECT_TRUE(camera->IsGliding());
  Vector3 released = camera->Target();
  std::vector<float> steps;
  Vector3 last = released;
  // The bound of 300 frames, 5 s, makes a glide that never ends fail the check below instead of
  // hanging the test.
  for (int i = 0; i < 300 && camera->IsGliding(); ++i) {
    Frame(1.0 / 60);
    steps.push_back(Distance(camera->Target(), last));
    last = camera->Target();
  }
  ASSERT_GT(steps.size(), 10u);
  EXPECT_FALSE(camera->IsGliding());
  EXPECT_GT(steps.front(), 0);
  // Strictly shorter each time: a glide at constant speed, or one that ends with a jump, fails
  // here.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]) << i;
  EXPECT_GT(Distance(camera->Target(), released), 0.1f);
  // Drops the events of the glide itself, so that the next frame, the first without movement,
  // shows what it adds alone.
  events.clear();
  Frame(1.0 / 60);
  EXPECT_EQ(Take(), "stopped");
  // A press stops a glide at once.
  Drag({200, 300}, {500, 300}, 6);
  // Another pointer than the one that dragged, so it is the press itself that ends the glide and
  // not the return of the same finger.
  camera->PointerDown(2, {10, 10});
  EXPECT_FALSE(camera->IsGliding());
}

TEST_F(MotionTouchCamera, ZoomStaysInItsLimitsByPinchWheelAndCode) {
  camera->SetZoom(1000);
  EXPECT_EQ(camera->Zoom(), 60);
  camera->SetZoom(30);
  // Fingers twice as far apart halve the distance; the point between them stays.
  Vector3 middle = *camera->PlanePoint({400, 300});
  camera->PointerDown(1, {300, 300});
  camera->PointerDown(2, {500, 300});
  // The fingers move one at a time. After the first the gap is 300 and its middle has slid to 350;
  // after the second it is 400 with the middle back at 400. The distance becomes 30 * 200 / 400 =
  // 15.
  camera->PointerMove(1, {200, 300});
  camera->PointerMove(2, {600, 300});
  EXPECT_TRUE(camera->IsPinching());
  EXPECT_NEAR(camera->Zoom(), 15, 1e-3);
  EXPECT_LT(Distance(*camera->PlanePoint({400, 300}), middle), 1e-3f);
  camera->PointerMove(1, {0, 300});
  camera->PointerMove(2, {800, 300});
  // A gap of 800 would give 30 * 200 / 800 = 7.5, which is held at the lower limit of 10.
  EXPECT_EQ(camera->Zoom(), 10);
  camera->PointerUp(1, {0, 300});
  camera->PointerUp(2, {800, 300});
  EXPECT_EQ(Take(), "");  // no tap from a pinch

  Vector3 under = *camera->PlanePoint({100, 500});
  camera->Wheel({100, 500}, -3);
  // A negative turn zooms out by a factor of 1.1 a notch: 10 * 1.331 = 13.31.
  EXPECT_NEAR(camera->Zoom(), 10 * std::pow(1.1f, 3.f), 1e-3);
  EXPECT_LT(Distance(*camera->PlanePoint({100, 500}), under), 1e-3f);
  for (int i = 0; i < 50; ++i) camera->Wheel({100, 500}, -1);
  EXPECT_EQ(camera->Zoom(), 60);
  // The first frame of this test: the pinch and all the wheel turns before it are reported as one
  // moved and one zoomed.
  Frame();
  EXPECT_EQ(Take(), "moved zoomed");
}

TEST_F(MotionTouchCamera, TapsDragsAndDoubleTaps) {
  struct Case {
    const char* name;
    Vector2 up;
    double hold;
    const char* expected;
  };
  // The finger travels 10 pixels in the second row (8 across, 6 up) and 20 in the third, so the
  // threshold has to lie between them, and the longest hold of a tap between 0.1 and 0.5 s.
  const Case cases[] = {
      {"still", {400, 300}, 0.1, "tap"},
      {"within the threshold", {408, 306}, 0.1, "tap"},
      {"past the threshold", {420, 300}, 0.1, ""},
      {"held too long", {400, 300}, 0.5, ""},
  };
  for (const auto& c : cases) {
    camera->PointerDown(1, {400, 300});
    Frame(c.hold);
    camera->PointerMove(1, c.up);
    camera->PointerUp(1, c.up);
    Frame(1);  // apart from any later tap
    // Leaves only taps, since the row past the threshold also moves the camera and would report
    // that.
    events.erase(std::remove_if(events.begin(), events.end(), [](const std::string& e) { return e != "tap"; }),
                 events.end());
    EXPECT_EQ(Take(), c.expected) << c.name;
  }

  // after is the pause that follows this tap, so it sets the gap to the next one and not to the
  // one before.
  auto tap = [this](Vector2 at, double after) {
    camera->PointerDown(1, at);
    camera->PointerUp(1, at);
    Frame(after);
  };
  tap({400, 300}, 0.1);
  tap({410, 300}, 0.1);
  tap({410, 300}, 0.1);  // a third tap starts afresh
  EXPECT_EQ(Take(), "tap tap double tap");
  Frame(1);
  tap({400, 300}, 0.5);
  tap({400, 300}, 0.1);  // too late
  tap({300, 100}, 0.1);  // too far
  EXPECT_EQ(Take(), "tap tap tap");
}

TEST_F(MotionTouchCamera, GatesLockAndTheInterfaceKeepInputOut) {
  auto ui = std::make_shared<OverUi>();
  ui->area = {0, 500, 800, 100};
  camera->SetPointerOverUi(ui);
  Vector3 start = camera->Target();
  // The press at 550 is inside the interface's band from 500 to 600, so the whole drag is ignored.
  Drag({400, 550}, {100, 550}, 4);
  EXPECT_EQ(camera->Target(), start);

  bool open = false;
  // The gate reads open by reference, so the test opens and closes it later without setting it
  // again.
  camera->SetUpdateGate([&open] { return open; });
  Drag({400, 300}, {100, 300}, 4);
  camera->Wheel({400, 300}, 2);
  EXPECT_EQ(camera->Target(), start);
  EXPECT_EQ(Take(), "");

  open = true;
  camera->PointerDown(1, {400, 300});
  camera->PointerMove(1, {300, 300});
  EXPECT_NE(camera->Target(), start);
  open = false;  // a window opens mid-drag: the gesture ends, no glide
  Frame(1.0 / 60);
  EXPECT_FALSE(camera->IsDragging());
  EXPECT_FALSE(camera->IsGliding());

  open = true;
  camera->SetInputEnabled(false);
  Vector3 locked = camera->Target();
  Drag({400, 300}, {100, 300}, 4);
  EXPECT_EQ(camera->Target(), locked);

  // Nonsense from the input system moves nothing.
  camera->SetInputEnabled(true);
  float nan = std::numeric_limits<float>::quiet_NaN();
  camera->PointerDown(1, {400, 300});
  camera->PointerMove(1, {nan, 300});
  camera->Wheel({400, 300}, nan);
  camera->PointerUp(1, {nan, nan});
  camera->SetTarget({nan, 0, 0});
  // Equality also catches a NaN that got through, because NaN is equal to nothing.
  EXPECT_EQ(camera->Target(), locked);
  EXPECT_EQ(camera->Zoom(), 30);
}

TEST_F(MotionTouchCamera, BoundsHoldTheTargetAndMovesEase) {
  camera->SetBounds({-5, -5, 10, 10});
  camera->MoveToImmediately({50, 0, -50});
  // The bounds start at -5 and are 10 wide on x and z, so both run from -5 to 5: 50 is held at 5
  // and -50 at -5.
  EXPECT_EQ(camera->Target(), (Vector3{5, 0, -5}));
  Frame();
  events.clear();

  camera->MoveTo({0, 0, 0}, 1, Ease::Linear, 20);
  Frame(0.5);
  // Halfway through a linear move: x goes from 5 to 0 and the distance from 30 to 20.
  EXPECT_NEAR(camera->Target().x, 2.5f, 1e-3);
  EXPECT_NEAR(camera->Zoom(), 25, 1e-3);
  Frame(0.5);
  EXPECT_EQ(camera->Target(), (Vector3{0, 0, 0}));
  EXPECT_FALSE(camera->IsMovingTo());
  Frame();
  // Each of the two moving frames reports both changes, and the third, in which nothing moves,
  // reports the stop.
  EXPECT_EQ(Take(), "moved zoomed moved zoomed stopped");

  // A touch takes over from a move.
  camera->MoveTo({4, 0, 4}, 1);
  camera->PointerDown(1, {400, 300});
  EXPECT_FALSE(camera->IsMovingTo());
  // The eye keeps its place relative to the target.
  Vector3 eye = camera->Position();
  camera->SetPosition(eye + Vector3{1, 0, 1});
  // No frame ran after MoveTo, so the target is still at the origin and moves by the same 1, 0, 1
  // as the eye.
  EXPECT_LT(Distance(camera->Target(), {1, 0, 1}), 1e-4f);
}

}  // namespace
}  // namespace orbisk::engine
