/*
 * Steps animators and skeletons through fixed amounts of time and compares the resulting scene
 * with values worked out by hand. The animator tests run a small state machine whose clips move,
 * show and flip a child object, and they log the order of state and clip events. The skeleton
 * tests pose a chain of bones from keyed tracks, then follow a queue of animations. The last test
 * draws a skeleton's slots and samples pixels to check order and placement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/motion/animator.h"
#include "engine/motion/skeleton.h"
#include "engine/motion/tintable.h"
#include "render_gl_fixture.h"
#include "scene_fixture.h"

namespace orbisk::engine {
namespace {

using testing::SceneTest;

// Returns a clip without tracks or events; callers add those before the clip goes into a
// controller or a skeleton's data.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  return clip;
}

// Stands on both ends of an animation: it takes frame switches and records clip events. A frame of
// -1 means that none was set yet.
class Frames final : public Component, public IFrameSwitch, public IAnimationEventReceiver {
 public:
  void SetFrame(int index) override { frame = index; }
  void OnAnimationEvent(const ClipEvent& event) override { received.push_back(event.name); }
  int frame = -1;
  std::vector<std::string> received;
};

// A popup's frame: hidden at rest, "Show" plays a one-shot opening that moves a child and flips it on, then it rests
// in "Shown" until "Hide".
struct MotionAnimator : SceneTest {
  Handle<SceneObject> root = SceneObject::Create("Popup");
  Handle<SceneObject> panel = SceneObject::Create("Panel", root);
  Handle<Frames> frames = panel->AddComponent<Frames>();
  Handle<Animator> animator = root->AddComponent<Animator>();
  Handle<Frames> listener = root->AddComponent<Frames>();  // events go to the animator's own object
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal());
  std::vector<std::string> log;
  // The subscriptions capture `this`, so they end here, while `log` still exists.
  ~MotionAnimator() override { owner.Terminate(); }

  void SetUp() override {
    auto idle = Clip("idle", 1, true);
    // Step keys are pairs of time and value: from time 0 on, Active is 0 and the panel is hidden.
    idle->tracks.push_back({"Panel", ClipProperty::Active, AnimationClip::Steps({{0, 0}})});
    // Half a second, played once: the panel appears, rises from -100 to 0, and at 0.25 switches to
    // frame 1 just as the "half" event fires.
    auto show = Clip("show", 0.5f, false);
    show->tracks.push_back({"Panel", ClipProperty::Active, AnimationClip::Steps({{0, 1}})});
    show->tracks.push_back({"Panel", ClipProperty::PositionY, AnimationCurve::Linear(0, -100, 0.5f, 0)});
    show->tracks.push_back({"Panel", ClipProperty::Frame, AnimationClip::Steps({{0, 0}, {0.25f, 1}})});
    show->events.push_back({0.25f, "half", ""});
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {
        {"Show", ParameterType::Trigger}, {"Hide", ParameterType::Trigger}, {"Level", ParameterType::Int}};
    // Shown has no clip, so nothing is animated while it rests there.
    controller->states = {{"Idle", idle}, {"Opening", show}, {"Shown", nullptr}};
    // The exit time is a fraction of the clip, so 1 means its end. The transition without a `from`
    // applies in any state, and Level must exceed 2, not merely reach it.
    controller->transitions = {
        {.from = "Idle", .to = "Opening", .conditions = {{"Show", ConditionMode::If}}},
        {.from = "Opening", .to = "Shown", .exitTime = 1.f},
        {.to = "Idle", .conditions = {{"Hide", ConditionMode::If}}},
        {.from = "Shown", .to = "Opening", .conditions = {{"Level", ConditionMode::Greater, 2}}},
    };
    controller->defaultState = "Idle";
    EXPECT_FALSE(animator->IsInitialized());
    animator->SetController(controller);
    // Subscribed once the controller is in place; the logs checked below start with what happens
    // after that.
    animator->SubscribeStateEntered(owner.Lifetime(), [this](const std::string& s) { log.push_back("enter " + s); });
    animator->SubscribeStateFinished(owner.Lifetime(), [this](const std::string& s) { log.push_back("done " + s); });
    animator->SubscribeEvent(owner.Lifetime(), [this](const ClipEvent& e) { log.push_back("event " + e.name); });
  }
};

TEST_F(MotionAnimator, TriggersDriveStatesAndCompletionIsReported) {
  EXPECT_TRUE(animator->IsInitialized());
  EXPECT_EQ(animator->CurrentState(), "Idle");
  Frame(0.1);
  EXPECT_FALSE(panel->ActiveSelf());

  animator->SetTrigger("Show");
  Frame(0.1);  // the idle state sees the trigger after its step
  EXPECT_EQ(animator->CurrentState(), "Opening");
  EXPECT_TRUE(panel->ActiveSelf());
  // The new state is applied in the frame that enters it, at its time 0, so the panel already
  // stands at the first key.
  EXPECT_FLOAT_EQ(panel->Transform().LocalPosition().y, -100);
  Frame(0.2);
  // 0.2 of 0.5 seconds is 40 percent of the way: -100 + 40 = -60. The frame key at 0.25 is still
  // ahead.
  EXPECT_FLOAT_EQ(panel->Transform().LocalPosition().y, -60);
  EXPECT_EQ(frames->frame, 0);
  // Time goes from 0.2 to 0.3 and passes 0.25, so both the frame switch and the event take place.
  Frame(0.1);
  EXPECT_EQ(frames->frame, 1);
  EXPECT_EQ(listener->received, std::vector<std::string>{"half"});
  EXPECT_TRUE(frames->received.empty());
  // Reaches 0.55, past the end of the clip: the last key is still applied in full, the state
  // reports done, and only then is Shown entered.
  Frame(0.25);
  EXPECT_FLOAT_EQ(panel->Transform().LocalPosition().y, 0);
  EXPECT_EQ(animator->CurrentState(), "Shown");
  EXPECT_EQ(log, (std::vector<std::string>{"enter Opening", "event half", "done Opening", "enter Shown"}));

  log.clear();
  animator->SetInteger("Level", 3);
  Frame(0.1);
  EXPECT_EQ(animator->CurrentState(), "Opening");
  animator->SetInteger("Level", 0);
  animator->SetTrigger("Hide");  // from any state
  Frame(0.1);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_FALSE(panel->ActiveSelf());
  Frame(0.1);
  EXPECT_EQ(animator->CurrentState(), "Idle");  // the used trigger was cleared
}

TEST_F(MotionAnimator, UnusedTriggersWaitAndLoopingStatesReportEachRun) {
  animator->SetTrigger("Hide");  // no transition into the state already playing
  // The looping clip lasts one second, so 2.5 seconds complete it twice, and a single long frame
  // reports both runs.
  Frame(2.5);
  EXPECT_EQ(log, (std::vector<std::string>{"done Idle", "done Idle"}));
  // The unused trigger is still set. Left alone, it would fire from Shown and lead straight back
  // to Idle.
  animator->ResetTrigger("Hide");
  animator->Play("Shown");
  Frame(0.1);
  EXPECT_EQ(animator->CurrentState(), "Shown");
}

TEST_F(MotionAnimator, ReenablingStartsOverAndBadNamesThrow) {
  animator->Play("Shown");
  root->SetActive(false);
  // Disabling the object drops the running state, so enabling it enters the default state again
  // and not Shown.
  EXPECT_FALSE(animator->IsInitialized());
  root->SetActive(true);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_THROW(animator->SetTrigger("Missing"), KeyNotFoundError);
  // Level exists but is an Int; a parameter is looked up by type as well as by name.
  EXPECT_THROW(animator->SetBool("Level", true), KeyNotFoundError);
  EXPECT_THROW(animator->Play("Nowhere"), KeyNotFoundError);
  // An animator without a controller has no parameters to search, which is a different error from
  // an unknown name.
  auto bare = root->AddComponent<Animator>();
  EXPECT_THROW(bare->SetTrigger("Show"), InvalidOperationError);
}

struct MotionSkeleton : SceneTest {
  Handle<Skeleton> skeleton = SceneObject::Create("Hero")->AddComponent<Skeleton>();
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal());
  ~MotionSkeleton() override { owner.Terminate(); }

  void SetUp() override {
    auto data = std::make_shared<SkeletonData>();
    // Positions are relative to the parent: hip (0, 1), arm two to its right and hand one further,
    // which puts the hand at (3, 1) at rest.
    data->bones = {{.name = "hip", .position = {0, 1, 0}},
                   {.name = "arm", .parent = "hip", .position = {2, 0, 0}},
                   {.name = "hand", .parent = "arm", .position = {1, 0, 0}}};
    data->slots = {{.name = "glove", .bone = "hand", .attachments = {{.name = "open"}, {.name = "fist"}}}};
    auto wave = Clip("wave", 1, false);
    // Tracks find their target by name, be it a bone, as here, or a slot, as with the glove below.
    wave->tracks.push_back({"arm", ClipProperty::RotationZ, AnimationCurve::Linear(0, 0, 1, 90)});
    wave->tracks.push_back({"hip", ClipProperty::PositionY, AnimationCurve::Linear(0, 1, 1, 3)});
    wave->tracks.push_back({"glove", ClipProperty::Frame, AnimationClip::Steps({{0, 0}, {0.5f, 1}})});
    wave->tracks.push_back({"glove", ClipProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0)});
    auto rest = Clip("rest", 1, true);
    rest->tracks.push_back({"hip", ClipProperty::ScaleX, AnimationCurve::Constant(2)});
    data->animations = {wave, rest};
    skeleton->SetData(data);
  }
  Vector3 Hand() const { return skeleton->Bone("hand")->Transform().WorldPosition(); }
};

TEST_F(MotionSkeleton, PoseAtATime) {
  EXPECT_NEAR(Hand().x, 3, 1e-5);
  EXPECT_NEAR(Hand().y, 1, 1e-5);
  skeleton->SetAnimation("wave", false);
  skeleton->Advance(0.5f);
  // The arm has turned 45 degrees about the hip's end, the hip has risen by one.
  float s = std::sqrt(0.5f);
  // Halfway through, the hip is at height 2 and the arm starts at (2, 2). Its length of one,
  // turned by 45 degrees, adds the square root of 0.5 to each coordinate.
  EXPECT_NEAR(Hand().x, 2 + s, 1e-4);
  EXPECT_NEAR(Hand().y, 2 + s, 1e-4);
  // The step key at 0.5 already holds at exactly 0.5.
  EXPECT_EQ(skeleton->Slot("glove")->Attachment()->name, "fist");
  EXPECT_NEAR(skeleton->Slot("glove")->Tint().a, 0.5f, 1e-5);
  EXPECT_EQ(skeleton->Slot("glove")->Tint().r, 1);  // unkeyed channels keep their values
  // Far past the end of a one-second clip that does not loop, the last pose stays: hip at height
  // 3, arm upright, hand at (2, 4).
  skeleton->Advance(2);
  EXPECT_NEAR(Hand().x, 2, 1e-4);
  EXPECT_NEAR(Hand().y, 4, 1e-4);
}

TEST_F(MotionSkeleton, QueuedAnimationsFollowAfterTheirDelay) {
  std::vector<std::string> done;
  skeleton->SubscribeComplete(owner.Lifetime(), [&done](const std::string& name) { done.push_back(name); });
  skeleton->SetAnimation("wave", false);
  // The delay counts from the end of "wave", so "rest" starts at 1 + 0.5 = 1.5 seconds; at 1.25
  // the finished animation is still current.
  skeleton->AddAnimation("rest", true, 0.5f);
  skeleton->Advance(1);
  EXPECT_EQ(skeleton->CurrentAnimation(), "wave");
  skeleton->Advance(0.25f);
  EXPECT_EQ(skeleton->CurrentAnimation(), "wave");
  skeleton->Advance(0.25f);
  EXPECT_EQ(skeleton->CurrentAnimation(), "rest");
  // The setup pose first: the arm is straight again, the hip scaled by the new animation.
  EXPECT_NEAR(Hand().x, 6, 1e-4);
  skeleton->Advance(2);
  // "wave" completed once, and two seconds of the one-second loop completed "rest" twice.
  EXPECT_EQ(done, (std::vector<std::string>{"wave", "rest", "rest"}));
  skeleton->ClearTracks();
  EXPECT_EQ(skeleton->CurrentAnimation(), "");
  EXPECT_THROW(skeleton->SetAnimation("fly", true), KeyNotFoundError);
}

class MotionSkeletonDraw : public GlTest {};

TEST_F(MotionSkeletonDraw, SlotsDrawTheirAttachmentsInTheirBonesSpaceInOrder) {
  LogCapture log;
  Stage stage{DeviceInfo{.screenWidth = 200, .screenHeight = 200}};
  auto red = Sprite::Of(Texture::FromImage(Image(2, 2, kRed)));
  auto green = Sprite::Of(Texture::FromImage(Image(2, 2, kGreen)));
  auto data = std::make_shared<SkeletonData>();
  data->bones = {{.name = "body", .position = {100, 100, 0}},
                 {.name = "arm", .parent = "body", .position = {40, 0, 0}}};
  // The arm turned a quarter: its picture, pivot at the left edge, points up from (140, 100).
  data->bones[1].rotation = {0, 0, 90};
  // Slots are drawn in list order, so the front badge covers the middle of the plate. The stick's
  // pivot lies at its left edge, halfway up, which makes it turn about its end. An attachment
  // index of -1 shows nothing, which leaves three quads.
  data->slots = {{.name = "back", .bone = "body", .attachments = {{"plate", red, {60, 60}}}},
                 {.name = "front", .bone = "body", .attachments = {{"badge", green, {20, 20}}}},
                 {.name = "hand", .bone = "arm", .attachments = {{"stick", green, {40, 10}, {0, 0.5f}}}},
                 {.name = "hidden", .bone = "arm", .attachments = {{"none", red, {10, 10}}}, .attachment = -1}};
  auto skeleton = SceneObject::Create("Figure")->AddComponent<Skeleton>();
  skeleton->SetData(data);
  FrameStats stats;
  Image frame = Frame([&](SpriteBatcher& batcher) { skeleton->Draw(batcher, CanvasCamera()); }, &stats);
  EXPECT_EQ(stats.quads, 3);
  ExpectColor(At(frame, 100, 100), kGreen, "the front slot over the back");
  // The plate spans 70 to 130 and the badge 90 to 110, so at 120 only the plate is visible.
  ExpectColor(At(frame, 120, 120), kRed, "the back slot");
  ExpectColor(At(frame, 140, 130), kGreen, "the turned arm");
  // Unturned, the stick would span x from 140 to 180 at this height and cover the sampled point.
  ExpectColor(At(frame, 160, 100), kBlack, "where the arm would lie unturned");
}

}  // namespace
}  // namespace orbisk::engine
