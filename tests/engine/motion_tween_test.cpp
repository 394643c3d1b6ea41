/*
 * Checks eases and curves as plain functions, then runs tweens on a stage frame by frame and
 * compares values, events and counts. The fixture supplies a box to animate, Note makes callbacks
 * that add a name to events, and owner is the lifetime that bounds them. A tween is configured by
 * chained calls on its handle and moves on as Frame passes time, so tests set it up first and then
 * step. Linear easing is used where a value partway has to be easy to predict.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/motion/animation_curve.h"
#include "engine/motion/ease.h"
#include "engine/motion/tintable.h"
#include "engine/motion/tween_manager.h"
#include "engine/motion/tweens.h"
#include "scene_fixture.h"

namespace orbisk::engine {
namespace {

using testing::SceneTest;

TEST(MotionEase, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum's own table, so an ease added there is checked without a change here.
  for (const auto& entry : OrbiskEnumTable(Ease{}).entries) {
    EXPECT_NEAR(Evaluate(entry.value, 0), 0, 1e-5) << entry.name;
    EXPECT_NEAR(Evaluate(entry.value, 1), 1, 1e-5) << entry.name;
  }
}

TEST(MotionEase, MidpointsOfTheFamilies) {
  struct Case {
    Ease ease;
    float at, expected;
  };
  // The expected values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.0625 = 0.125,
  // InExpo at 0.5 is 2 to the power -5 = 0.03125, and InOutQuart at 0.75 is 1 - 8 * 0.25^4 =
  // 0.96875.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 0.5f, 0.70711f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::OutBack, 0.6f, TweenTransitions::EaseOutBack(0.6f)},
  };
  for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-4) << EnumName(c.ease);
  // OutBack passes its end before settling, so callers can't rely on an eased value staying
  // between 0 and 1.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1.f);
}

TEST(MotionCurve, HermiteSegmentsStepsAndClamping) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
  EXPECT_FLOAT_EQ(line.Evaluate(1), 5);
  // Outside its keys a curve keeps the value of the nearest one.
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 10);
  AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
  // With flat ends the curve starts slowly: 3t^2 - 2t^3 is about 0.028 at 0.1, well under the
  // straight line.
  EXPECT_LT(s.Evaluate(0.1f), 0.1f);
  float inf = std::numeric_limits<float>::infinity();
  // An infinite tangent makes a key hold its value until the next key instead of blending: 3 up to
  // 0.99, then 7 at 1. That works only once the keys are in order of time.
  AnimationCurve step({{1, 7, 0, inf}, {0, 3, 0, inf}});  // given out of order
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 3);
  EXPECT_FLOAT_EQ(step.Evaluate(1), 7);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(5), 0);
}

// A component with a colour, which Tweens::Fade needs; one without ITintable is refused with
// InvalidCastError.
class Tinted final : public Component, public ITintable {
 public:
  Color Tint() const override { return color; }
  void SetTint(Color c) override { color = c; }
  Color color = Color::White();
};

struct MotionTween : SceneTest {
  Handle<SceneObject> object = SceneObject::Create("Box");
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal());
  std::vector<std::string> events;
  // The callbacks capture this and write to events, so they are cut off before the members are
  // destroyed.
  ~MotionTween() override { owner.Terminate(); }

  Vector3 Position() const { return object->Transform().LocalPosition(); }
  void Frames(int n, double delta = 0.1) {
    for (int i = 0; i < n; ++i) Frame(delta);
  }
  // The text is moved into the callback because it runs frames later, when the argument is long
  // gone.
  std::function<void()> Note(std::string text) {
    return [this, text = std::move(text)] { events.push_back(text); };
  }
};

TEST_F(MotionTween, TimingOfDelaySequenceAndCallbacks) {
  auto a = Tweens::Move(object, {10, 0, 0}, 1).SetEase(Ease::Linear);
  auto b = Tweens::Scale(object, {3, 3, 3}, 0.5f).SetEase(Ease::Linear);
  auto seq = Tweens::Sequence();
  // After the 0.2 s delay the move runs from 0.2 to 1.2 and the joined scale from 0.2 to 0.7. The
  // interval ends at 1.7, where the mark falls, and the second move runs from 1.7 to 2.7.
  seq.Append(a).Join(b).AppendInterval(0.5f).AppendCallback(owner.Lifetime(), Note("mark"));
  seq.Append(Tweens::Move(object, {10, 5, 0}, 1).SetEase(Ease::Linear)).SetDelay(0.2f);
  seq.OnComplete(owner.Lifetime(), Note("done"));
  EXPECT_FLOAT_EQ(seq.FullDuration(), 0.2f + 2.5f);

  struct Row {
    float at;
    Vector3 position;
    float scale;
  };
  // Times from the start; each row is checked after stepping to it.
  const Row rows[] = {
      {0.1f, {0, 0, 0}, 1},  {0.7f, {5, 0, 0}, 3},     {1.2f, {10, 0, 0}, 3},
      {1.7f, {10, 0, 0}, 3}, {2.2f, {10, 2.5f, 0}, 3}, {2.8f, {10, 5, 0}, 3},
  };
  float now = 0;
  for (const auto& row : rows) {
    Frame(row.at - now);
    now = row.at;
    EXPECT_NEAR(Position().x, row.position.x, 1e-3) << row.at;
    EXPECT_NEAR(Position().y, row.position.y, 1e-3) << row.at;
    EXPECT_NEAR(object->Transform().LocalScale().x, row.scale, 1e-3) << row.at;
    // The mark is due at 1.7 itself, where rounding of the summed frames could put it on either
    // side, so only earlier rows demand an empty list.
    if (row.at < 1.7f) EXPECT_TRUE(events.empty()) << row.at;
  }
  EXPECT_EQ(events, (std::vector<std::string>{"mark", "done"}));
  EXPECT_TRUE(seq.IsComplete());
  // A finished sequence leaves the manager, and its parts do not stay behind as tweens of their
  // own.
  EXPECT_EQ(TweenManager::Of(stage).Count(), 0u);
}

TEST_F(MotionTween, YoyoLoopsComeBackAndCountSteps) {
  int steps = 0;
  auto tween = Tweens::Move(object, {4, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
  tween.OnStepComplete(owner.Lifetime(), [&steps] { ++steps; }).OnComplete(owner.Lifetime(), Note("done"));
  // Frames of 1/8 s: four to half a loop.
  const std::pair<int, float> expected[] = {{4, 2}, {8, 4}, {12, 2}, {16, 0}, {20, 2}, {24, 4}};
  int frames = 0;
  for (auto [at, x] : expected) {
    Frames(at - frames, 0.125);
    frames = at;
    EXPECT_NEAR(Position().x, x, 1e-3) << at;
  }
  // The end of the last loop counts as a step too. With an odd number of loops the box ends at the
  // far side, and the frames below show that it stays there.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(events, std::vector<std::string>{"done"});
  Frames(5);
  EXPECT_NEAR(Position().x, 4, 1e-3);
}

TEST_F(MotionTween, AYoyoWhoseStartChangesComesBackThere) {
  float value = 0;
  auto glow = Tweens::Value(owner.Lifetime(), 0.5f, 1, 0.5f, [&value](float v) { value = v; });
  glow.SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  // Runs at 0.5 s, when the way out ends. The way back then leads from 1 to the new start 0, so it
  // passes 0.5 halfway and not the old 0.75.
  glow.OnStepComplete(owner.Lifetime(), [&glow] { glow.ChangeStart(0.f); });
  Frames(2, 0.125);
  EXPECT_NEAR(value, 0.75f, 1e-5);
  Frames(4, 0.125);
  EXPECT_NEAR(value, 0.5f, 1e-5);  // halfway back, now towards 0
  Frames(2, 0.125);
  EXPECT_EQ(value, 0);
  // The start has to be of the tween's own value type, here float.
  EXPECT_THROW(glow.ChangeStart(Vector3{}), InvalidCastError);
}

TEST_F(MotionTween, RestartingLoopsOfASequenceReplayItsCallbacksOnce) {
  auto seq = Tweens::Sequence();
  seq.AppendCallback(owner.Lifetime(), Note("start")).Append(Tweens::Move(object, {1, 0, 0}, 1));
  seq.AppendCallback(owner.Lifetime(), Note("end")).SetLoops(2);
  // 2.5 s, past both loops of 1 s. Where they meet, the end of the first and the start of the
  // second fall on the same moment, and each has to run once and in that order.
  Frames(25);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST_F(MotionTween, KillByTargetAndDestroyedTargetsEndQuietly) {
  auto other = SceneObject::Create("Other");
  auto moving = Tweens::Move(object, {1, 0, 0}, 1).OnKill(owner.Lifetime(), Note("killed"));
  auto scaling = Tweens::Scale(object, {2, 2, 2}, 1).OnComplete(owner.Lifetime(), Note("scaled"));
  auto elsewhere = Tweens::Move(other, {5, 0, 0}, 1).OnComplete(owner.Lifetime(), Note("other done"));
  auto inSequence = Tweens::Move(other, {5, 5, 0}, 1);
  // A part stepped by a sequence also loses its target when other is destroyed, while the part
  // beside it can go on.
  Tweens::Sequence().Append(Tweens::Value(owner.Lifetime(), 0, 1, 1, [](float) {})).Join(inSequence);
  Frame(0.1);
  EXPECT_TRUE(TweenManager::Of(stage).IsTweening(object));
  // Counts the box's two tweens and takes them to their end values first, hence a position of 1
  // and a scale of 2. The tweens of other are left alone.
  EXPECT_EQ(Tweens::Kill(object, /*complete=*/true), 2);
  EXPECT_EQ(Position().x, 1);
  EXPECT_EQ(object->Transform().LocalScale().x, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"killed", "scaled"}));
  EXPECT_FALSE(TweenManager::Of(stage).IsTweening(object));

  events.clear();
  other->Destroy();
  Frame(0.1);  // destroyed at the end of this frame
  // 2 s, longer than the 1 s the move of other would have needed, so a late completion would show.
  Frames(20);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(elsewhere.IsKilled());
  EXPECT_FALSE(elsewhere.IsComplete());
}

TEST_F(MotionTween, CallbacksOfAnEndedOwnerDoNotRunAndLinksStopTweens) {
  auto scope = Lifetimes::Define(owner.Lifetime());
  // Only the callback belongs to scope. The move itself goes on after scope ends and still brings
  // the box to 1.
  Tweens::Move(object, {1, 0, 0}, 0.5f).OnComplete(scope.Lifetime(), Note("late"));
  float seen = -1;
  // Here the tween itself belongs to scope, so it stops with it after 0.2 s and the number stays
  // where it was.
  Tweens::Value(scope.Lifetime(), 0, 10, 1, [&seen](float v) { seen = v; }).SetEase(Ease::Linear);
  Frames(2);
  scope.Terminate();
  float frozen = seen;
  Frames(10);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(seen, frozen);
  EXPECT_EQ(Position().x, 1);
}

TEST_F(MotionTween, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  // Announced before the frames run, because the handler's exception is caught and logged as an
  // error there.
  log.ExpectErrors(1);
  Tweens::Move(object, {1, 0, 0}, 0.1f)
      .OnComplete(owner.Lifetime(), [] { throw InvalidOperationError("broken handler"); })
      .OnComplete(owner.Lifetime(), Note("after"));
  Frames(2);
  EXPECT_EQ(events, std::vector<std::string>{"after"});
}

// A loop that sleeps while nothing moves wakes when a tween's delay or a delayed call is over, and steps every frame
// while a tween runs.
TEST_F(MotionTween, TheStageIsAskedForTheFrameInWhichATweenNextChanges) {
  Frame(0.1);
  EXPECT_FALSE(stage.NextWake()) << "no tween";
  Tweens::DelayedCall(owner.Lifetime(), 2, Note("called"));
  Tweens::Move(object, {10, 0, 0}, 1).SetDelay(0.5f);
  Frame(0.1);
  // The move waits 0.5 s and 0.1 has passed; the call at 2 s is further off, so the nearer one
  // counts.
  EXPECT_NEAR(*stage.NextWake(), 0.4, 0.01) << "the move's delay";
  Frame(0.5);
  EXPECT_EQ(*stage.NextWake(), 0) << "the move runs";
  Frames(10);
  // 1.6 s have passed since both were made. The move ended at 1.5, and the call is due at 2.
  EXPECT_NEAR(*stage.NextWake(), 0.4, 0.01) << "the delayed call alone";
  stage.SetTimeScale(0.5);
  Frame(0.1);
  // At half speed the frame added 0.05, so 0.35 s of game time are left, which take 0.7 s of real
  // time.
  EXPECT_NEAR(*stage.NextWake(), 0.7, 0.01) << "in game time";
  Frame(0.8);
  EXPECT_EQ(events, std::vector<std::string>{"called"});
  Frame(0.1);
  EXPECT_FALSE(stage.NextWake()) << "nothing is left";
}

TEST_F(MotionTween, UnscaledTweensIgnoreTheTimeScale) {
  float game = 0, real = 0;
  Tweens::Value(owner.Lifetime(), 0, 1, 1, [&game](float v) { game = v; }).SetEase(Ease::Linear);
  Tweens::Value(owner.Lifetime(), 0, 1, 1, [&real](float v) { real = v; }).SetEase(Ease::Linear).SetUnscaled();
  // A scale of 0 stops game time altogether, while the unscaled tween still gets 5 * 0.1 = 0.5 s.
  stage.SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(game, 0);
  EXPECT_NEAR(real, 0.5f, 1e-4);
}

TEST_F(MotionTween, ColoursRotationsAndCurves) {
  auto tint = object->AddComponent<Tinted>();
  Tweens::Fade(tint, 0, 1).SetEase(Ease::Linear);
  Tweens::Rotate(object, Quaternion::Euler({0, 0, 90}), 1).SetEase(Ease::Linear);
  // A curve that goes out and back: the value ends where it began.
  auto child = SceneObject::Create("Child");
  Tweens::Scale(child, {2, 2, 2}, 1).SetCurve(AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}));
  auto panel = SceneObject::CreateRect("Panel");
  Tweens::AnchoredPosition(panel, {100, 50}, 1).SetEase(Ease::Linear);
  Tweens::SizeDelta(panel, {300, 100}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(5);
  EXPECT_NEAR(tint->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(panel->Transform().AnchoredPosition().x, 50, 1e-3);
  EXPECT_NEAR(panel->Transform().SizeDelta().x, 100, 1e-3);  // still in its delay
  // The box was not made by CreateRect, so it has no size to animate.
  EXPECT_THROW(Tweens::SizeDelta(object, {}, 1), InvalidOperationError);
  Vector3 right = object->Transform().LocalRotation().Rotate({1, 0, 0});
  // Half of 90 degrees: the x axis now points along 45 degrees, and its sine and cosine are both
  // 0.7071.
  EXPECT_NEAR(right.x, 0.7071f, 1e-3);
  EXPECT_NEAR(right.y, 0.7071f, 1e-3);
  // The curve is at 1 here, so the scale has reached its full 2; at the end it is back at 0, which
  // is the starting scale of 1.
  EXPECT_NEAR(child->Transform().LocalScale().x, 2, 1e-4);
  Frames(5);
  EXPECT_NEAR(child->Transform().LocalScale().x, 1, 1e-4);
  EXPECT_THROW(Tweens::Fade(Handle<Component>(object->AddComponent<testing::Recorder>("r", journal)), 0, 1),
               InvalidCastError);
}

TEST_F(MotionTween, BadArgumentsAndEndlessPartsAreRefused) {
  EXPECT_THROW(Tweens::Move(object, {}, -1), ArgumentOutOfRangeError);
  EXPECT_THROW(Tweens::Move(object, {}, 1).SetLoops(0), ArgumentOutOfRangeError);
  auto endless = Tweens::Move(object, {}, 1).SetLoops(TweenNode::kInfinite);
  // A part that never ends would leave no time at which the next one could start.
  EXPECT_THROW(Tweens::Sequence().Append(endless), ArgumentError);
  auto part = Tweens::Move(object, {}, 1);
  auto seq = Tweens::Sequence().Append(part);
  // A tween can be part of a sequence only once, or it would be stepped at two places.
  EXPECT_THROW(seq.Append(part), InvalidOperationError);
  EXPECT_THROW(TweenHandle().Pause(), NullReferenceError);
}

}  // namespace
}  // namespace orbisk::engine
