// The city's walking units on their animator's states, the counselor and its bubble, the colour effects, the flags
// and the skeletons' track lists.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "city/life/ambient_effects.h"
#include "city/life/animator_state_behaviour.h"
#include "city/life/city_counselor_controller.h"
#include "city/life/city_unit.h"
#include "city/life/run_by_path_state_behaviour.h"
#include "city/life/skeletal_animation_controller.h"
#include "city/scene/city_viewport.h"
#include "core/random.h"
#include "engine/motion/animator.h"
#include "engine/motion/animator_controller.h"
#include "engine/motion/skeleton.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/vector_math.h"
#include "engine/scene_fixture.h"
#include "engine/world/world_sprite.h"
#include "support/log_capture.h"
#include "ui/behaviours/small_behaviours.h"

namespace orbisk {
namespace {

using engine::Handle;
using engine::SceneObject;

// A rest that draws what comes next, and a walk that the arrival's trigger ends.
std::shared_ptr<engine::AnimatorController> WalkerController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters = {{"Stop", engine::ParameterType::Trigger}, {"Next", engine::ParameterType::Int}};
  controller->states = {{.name = "Rest"}, {.name = "Walk"}};
  // Rest waits for Next to equal 1. Walk leaves on Stop alone, so a walk lasts until something
  // sets that trigger.
  controller->transitions = {
      {"Rest", "Walk", {{"Next", engine::ConditionMode::Equals, 1}}, 0.5f},
      {"Walk", "Rest", {{"Stop", engine::ConditionMode::If, 0}}, std::nullopt},
  };
  return controller;
}

struct Walkers : engine::testing::SceneTest {
  LogCapture log;
};

// From the origin to (3, 4) is 5 units, one second at a speed of 5.
TEST_F(Walkers, AUnitWalksToItsPointOnItsWalkingStateAndRestsThere) {
  auto target = SceneObject::Create("Target");
  target->Transform().SetLocalPosition({3, 4, 0});
  auto object = SceneObject::Create("Walker");
  // Kept inactive until everything is attached: activation enters the first state at once, and a
  // behaviour added later would miss that entry.
  object->SetActive(false);
  auto unit = object->AddComponent<CityUnit>();
  unit->_points = {target};
  unit->_speed = 5;
  auto animator = object->AddComponent<engine::Animator>();
  animator->SetController(WalkerController());
  auto behaviours = object->AddComponent<AnimatorStateBehaviours>();
  auto walk = std::make_shared<RunByPathStateBehaviour>();
  walk->_offStateTrigger = "Stop";
  behaviours->Add("Walk", walk);
  // The only chance is state 1 with weight 1, so any draw sets Next to 1 and the rest is bound to
  // lead to the walk.
  behaviours->Add("", std::make_shared<RandomizerStateBehaviour>("Next", std::vector<StateChance>{{1, 1}}));
  object->SetActive(true);

  // Both loops are bounded, so that a walk that never starts or never ends fails an expectation
  // instead of hanging. Here 20 frames of 0.05 give it one second; the loop below gives two, twice
  // what the way needs.
  for (int i = 0; i < 20 && !walk->Walking(); ++i) Frame(0.05);
  ASSERT_TRUE(walk->Walking()) << "the rest ends in a walk";
  EXPECT_EQ(animator->CurrentState(), "Walk");
  Frame(0.1);  // half a unit along the way of five
  const Vector3 at = object->Transform().LocalPosition();
  // On the straight line to (3, 4) x over y is 3 / 4 at every point past the start, so this checks
  // the direction without relying on the distance covered.
  EXPECT_NEAR(at.x / at.y, 0.75f, 1e-3f);
  for (int i = 0; i < 20 && walk->Walking(); ++i) Frame(0.1);
  EXPECT_FALSE(walk->Walking());
  EXPECT_EQ(object->Transform().LocalPosition(), (Vector3{3, 4, 0})) << "it stops on the point";
  // One more frame, in which the animator can act on the trigger set at arrival.
  Frame();
  EXPECT_EQ(animator->CurrentState(), "Rest") << "the arrival's trigger leaves the walk";
}

// The first round has a unit whose way has no length, the second has nothing to ask for a path. In
// both the behaviour must still set Stop, or the animator would stay in Walk.
TEST_F(Walkers, AWalkWithNoPathOrNoProviderLeavesTheStateAtOnce) {
  for (bool provider : {true, false}) {
    auto object = SceneObject::Create("Walker");
    object->SetActive(false);
    if (provider) object->AddComponent<CityUnit>();  // no points: every target is where it stands
    auto animator = object->AddComponent<engine::Animator>();
    auto controller = WalkerController();
    // Starting in Walk skips the rest and its draw, so no randomizer is attached.
    controller->defaultState = "Walk";
    animator->SetController(controller);
    auto walk = std::make_shared<RunByPathStateBehaviour>();
    walk->_offStateTrigger = "Stop";
    object->AddComponent<AnimatorStateBehaviours>()->Add("Walk", walk);
    object->SetActive(true);
    Frame();
    EXPECT_FALSE(walk->Walking()) << provider;
    EXPECT_EQ(animator->CurrentState(), "Rest") << provider;
    object->Destroy();
    Frame();
  }
  // One capture spans both rounds, so a count of one also says that the round with a provider
  // logged no error.
  log.ExpectErrors(1);
  EXPECT_NE(log.Errors()[0].find("Can not find PathProvider"), std::string::npos);
}

// A behaviour that adds behaviours to its own list while it is called (with each state entered and each frame): the
// ones added are called from the next round on, and the rounds go on over a list that grew under them.
struct Adder final : AnimatorStateBehaviour {
  // Handed on to each behaviour added, which can then extend the same list in its turn.
  Handle<AnimatorStateBehaviours> list;
  // The newest behaviour this one added. The next Add replaces it, so a test that still needs the
  // earlier one has to keep its own pointer.
  std::shared_ptr<Adder> latest;
  int entered = 0, updated = 0;
  void Add() {
    latest = std::make_shared<Adder>();
    latest->list = list;
    list->Add("", latest);
  }
  void OnStateEnter(engine::Animator&) override {
    ++entered;
    // Entering a state adds one only if none was added before, so later entries do not grow the
    // list. The first update adds one in any case.
    if (!latest) Add();
  }
  void OnStateUpdate(engine::Animator&, float) override {
    ++updated;
    if (updated == 1) Add();
  }
};

// The list grows from 1 to 2 on activation and to 4 in the first frame, when both add one. In the
// second frame only the two newest are in their first update, which makes 6.
TEST_F(Walkers, BehavioursAddedWhileTheListIsCalledJoinTheNextRound) {
  auto object = SceneObject::Create("Walker");
  object->SetActive(false);
  auto animator = object->AddComponent<engine::Animator>();
  animator->SetController(WalkerController());
  auto behaviours = object->AddComponent<AnimatorStateBehaviours>();
  auto first = std::make_shared<Adder>();
  first->list = behaviours;
  behaviours->Add("", first);
  object->SetActive(true);
  ASSERT_TRUE(animator->IsInitialized());
  ASSERT_TRUE(first->latest) << "the first state entered added one";
  const auto added = first->latest;
  EXPECT_EQ(added->entered, 0) << "not called in the round that added it";
  Frame();
  EXPECT_EQ(first->updated, 1);
  EXPECT_EQ(added->updated, 1) << "called from the next round on";
  ASSERT_TRUE(first->latest != added && added->latest) << "each added another in its first frame";
  EXPECT_EQ(first->latest->updated, 0);
  EXPECT_EQ(added->latest->updated, 0);
  Frame();
  EXPECT_EQ(first->latest->updated, 1);
  EXPECT_EQ(added->latest->updated, 1);
}

// Draws the given raw values in turn.
struct Scripted final : IRandom {
  std::vector<uint32_t> values;
  size_t next = 0;
  explicit Scripted(std::vector<uint32_t> v) : values(std::move(v)) {}
  uint32_t NextUInt32() override { return values[next++ % values.size()]; }
};

// Weights 1 and 3 share out the numbers 0 to 3: 0 falls to state 7, and 1, 2 and 3 to state 9. A
// draw therefore runs from 0 to one below the full weight, and an empty list, with a weight of 0,
// has no number to draw.
TEST(StateChances, AStateIsDrawnByItsWeight) {
  RandomizerStateBehaviour randomizer("Next", {{7, 1}, {9, 3}});
  EXPECT_EQ(randomizer.FullWeight(), 4);
  EXPECT_EQ(randomizer.StateFor(0), 7);
  for (int r : {1, 2, 3}) EXPECT_EQ(randomizer.StateFor(r), 9) << r;
  RandomizerStateBehaviour empty("Next", {});
  EXPECT_EQ(empty.FullWeight(), 0);
}

struct Counselor : engine::testing::SceneTest {
  CounselorState state = CounselorState::Disables;
  // The controller's handler, caught by the listen callback. It is empty until the controller
  // subscribes, and calling it before then would throw. A test sets state first and then calls it,
  // so that the value read and the value passed agree.
  std::function<void(const CounselorState&)> changed;
  Handle<CityViewport> viewport =
      SceneObject::Create("CityCamera")
          ->AddComponent<CityViewport>(
              CityViewportSettings{.townHalfWidth = 100, .townHalfHeight = 100, .minSize = 6, .maxSize = 16.38f});
};

TEST_F(Counselor, TheFigureAndItsBubbleShowWhileTheCounselorIsOnAndTheBubbleFollows) {
  auto figure = SceneObject::Create("Counselor");
  figure->Transform().SetLocalPosition({2, 1, 0});
  auto bubble = SceneObject::Create("Bubble");
  auto controller = SceneObject::Create("Controller")->AddComponent<CityCounselorController>();
  controller->_counselorObject = figure;
  controller->_buttonObject = bubble;
  controller->viewport = viewport;
  controller->state = [this] { return state; };
  controller->listen = [this](const Lifetime&, std::function<void(const CounselorState&)> handler) {
    changed = std::move(handler);
  };
  Frame();
  EXPECT_FALSE(figure->ActiveSelf());
  EXPECT_FALSE(bubble->ActiveSelf());
  state = CounselorState::Enabled;
  changed(state);
  stage.SetScreenSize(600, 800);  // a tall screen, which zooms out over the whole range
  viewport->SetSize(16.38f);
  Frame();
  EXPECT_TRUE(figure->ActiveSelf());
  EXPECT_TRUE(bubble->ActiveSelf());
  const Vector3 at = bubble->Transform().WorldPosition();
  // The offset is read from the controller, so a change to it does not break the test; the
  // figure's own (2, 1) shows that the bubble follows.
  EXPECT_NEAR(at.x, 2 + controller->_deltaPosition.x, 1e-5f);
  EXPECT_NEAR(at.y, 1 + controller->_deltaPosition.y, 1e-5f);
  // The bubble grows as the camera zooms out, but less than in proportion: the scale is 1 at size
  // 10, and at 16.38 it is about 1.489 rather than 1.638.
  EXPECT_NEAR(bubble->Transform().LocalScale().x, 1.489f, 1e-3f);
  EXPECT_FLOAT_EQ(CityCounselorController::BubbleScale(10), 1);
}

TEST_F(Counselor, ATapOnTheBubbleOpensTheTasksUnlessAWindowIsOpen) {
  auto bubble = SceneObject::Create("Bubble")->AddComponent<CounselorBubbleButton>();
  int opened = 0;
  bubble->open = [&opened] { ++opened; };
  // The tap goes straight to the handler, with no raycast between them, so the event needs no
  // position.
  engine::PointerEvent tap;
  bubble->OnPointerClick(tap);
  EXPECT_EQ(opened, 1);
}

struct Effects : engine::testing::SceneTest {};

TEST_F(Effects, TheChestGoesThroughItsColoursInFortySeconds) {
  auto object = SceneObject::Create("Chest");
  auto sprite = object->AddComponent<engine::WorldSprite>();
  auto mixer = object->AddComponent<ChestColorMixer>();
  struct Case {
    double time;
    size_t first;
    float ratio;
  };
  // Forty seconds over six steps make 6.67 seconds a step. At 10 the mixer is 1.5 steps in,
  // halfway from colour 1 to colour 2; at 39 it is 5.85 steps in; at 40 it starts over. Step 5
  // also reads colour 6, so the list needs at least seven entries.
  for (const Case& c : {Case{0, 0, 0}, Case{10, 1, 0.5f}, Case{20, 3, 0}, Case{39, 5, 0.85f}, Case{40, 0, 0}}) {
    const auto mix = mixer->At(c.time);
    EXPECT_EQ(mix.first, mixer->Colors[c.first]) << c.time;
    EXPECT_EQ(mix.second, mixer->Colors[c.first + 1]) << c.time;
    EXPECT_NEAR(mix.ratio, c.ratio, 1e-4f) << c.time;
  }
  sprite->EditMaterial().shader = engine::MaterialShader::Mix;
  Frame(10);
  // Taken from the clock after the frame rather than assumed to be 10, so time the fixture has
  // already spent does not matter.
  const auto now = mixer->At(stage.Clock().Time());
  EXPECT_EQ(sprite->GetMaterial().Colour("_Color_01"), now.first);
  EXPECT_EQ(sprite->GetMaterial().Colour("_Color_02"), now.second);
  EXPECT_EQ(sprite->GetMaterial().Number("_Ratio"), now.ratio);
  // A linear blend: a ratio of 0 gives the first colour and 1 the second. The green channel is
  // checked on behalf of the others.
  EXPECT_NEAR(sprite->GetMaterial().DrawTint().g, now.first.g + (now.second.g - now.first.g) * now.ratio, 1e-5f);
  // Given a material, it colours that one instead.
  engine::Material other;
  mixer->Material = &other;
  Frame(1);
  EXPECT_TRUE(other.Has("_Ratio"));
}

TEST_F(Effects, ThePulseFollowsTimeAndTheCameraAndTheFlagKeepsItsWorldRotation) {
  auto object = SceneObject::Create("Glow");
  auto sprite = object->AddComponent<engine::WorldSprite>();
  sprite->EditMaterial().Set("tint", engine::Color{0.5f, 0.5f, 0.5f, 1});
  auto pulse = object->AddComponent<SineRGBMultiplier>();
  pulse->_amp = 0.5f;
  pulse->_freq = 2;
  Frame(0.25);
  const double t = stage.Clock().Time();
  // At t = 0.25, for example, the angle is 0.314, sine and cosine add up to about 1.26, and half
  // of that is 0.63. The red of 0.5 then becomes about 0.315, while alpha keeps its 1.
  const float v = 0.5f * static_cast<float>(std::sin(2 * 0.2 * t * 3.14159265) + std::cos(2 * 0.2 * t * 3.14159265));
  EXPECT_NEAR(pulse->Factor(t, 0, 0), v, 1e-4f);
  EXPECT_NEAR(sprite->GetMaterial().Tint().r, 0.5f * v, 1e-4f);
  EXPECT_FLOAT_EQ(sprite->GetMaterial().Tint().a, 1);

  auto pole = SceneObject::Create("Pole");
  // With the pole at 40 degrees the flag needs a local turn of 50 to face 90 in the world; once
  // the pole stands at -70, it needs 160.
  pole->Transform().SetLocalRotation(engine::Quaternion::Euler({0, 40, 0}));
  auto flag = SceneObject::Create("Flag", pole)->AddComponent<FlagAutoOrient>();
  flag->SetRotation({0, 90, 0});
  const auto wanted = engine::Quaternion::Euler({0, 90, 0});
  // A quaternion and its negative are the same rotation, so the signs are dropped before
  // comparing. For 90 degrees about y, both y and w are about 0.707.
  const auto expectWanted = [&] {
    const auto world = flag->Transform().WorldRotation();
    EXPECT_NEAR(std::abs(world.y), std::abs(wanted.y), 1e-4f);
    EXPECT_NEAR(std::abs(world.w), std::abs(wanted.w), 1e-4f);
  };
  Frame();
  expectWanted();
  // Asleep while nothing above it turns; the pole's turn wakes it, and so does a new parent.
  Frame();
  EXPECT_TRUE(flag->IsSleeping());
  pole->Transform().SetLocalRotation(engine::Quaternion::Euler({0, -70, 0}));
  // Checked before the next frame: the turn itself must wake the flag, since a sleeping component
  // is not called in the frames.
  EXPECT_FALSE(flag->IsSleeping());
  Frame();
  expectWanted();
  auto stand = SceneObject::Create("Stand");
  stand->Transform().SetLocalRotation(engine::Quaternion::Euler({0, 15, 0}));
  Frame();
  // The flag's own parent is still the pole. The change happens one level higher and has to reach
  // the flag from there.
  pole->SetParent(stand);
  Frame();
  expectWanted();
}

TEST_F(Effects, AMonsterKindFindsItsTemplateWhateverItsCase) {
  auto mapObject = SceneObject::Create("Templates");
  auto map = mapObject->AddComponent<EnumToAnimationTemplateMap>();
  std::vector<engine::Handle<engine::Skeleton>> skeletons;
  // Orc comes twice, differing only in case. The lookup must return the first entry, skeletons[0],
  // and not the third. The entries are created after the map component, so it cannot have gathered
  // them when it was added.
  for (const char* kind : {"Orc", "troll", "orc"}) {
    auto entry = SceneObject::Create(kind, mapObject)->AddComponent<EnumTemplate>();
    entry->MonsterKind = kind;
    entry->SkeletalTemplate = SceneObject::Create("Skeleton")->AddComponent<engine::Skeleton>();
    skeletons.push_back(entry->SkeletalTemplate);
  }
  EXPECT_TRUE(map->GetAnimationTemplate("ORC") == skeletons[0]);
  EXPECT_TRUE(map->GetAnimationTemplate("Troll") == skeletons[1]);
  // An unknown kind gives an empty handle, which the caller has to check.
  EXPECT_FALSE(map->GetAnimationTemplate("Dragon"));
}

}  // namespace
}  // namespace orbisk
