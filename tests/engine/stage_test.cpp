/*
 * Checks the stage as a whole: the order of steps in a frame, the clock, application events,
 * failing callbacks, scene loading and the stage's own life. Most tests let recorders, hooks and
 * routines write to one journal, then compare the text of a whole frame, so a changed order fails
 * as surely as a missing call. Journal::Take also empties the journal, which is why tests call it
 * before the part they measure. Scene loads are only requested by the call and happen in the next
 * frame.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/scene/stage.h"
#include "scene_fixture.h"

namespace orbisk::engine::testing {
namespace {

using StageTest = SceneTest;

// Waits twice in each turn, so one frame yields "routine" after the late updates and "routine.eof"
// after the components' end of frame. It has no end of its own and runs as long as its owner keeps
// it.
Routine Traced(Journal& journal) {
  while (true) {
    co_await NextFrame{};
    journal.entries.push_back("routine");
    co_await EndOfFrame{};
    journal.entries.push_back("routine.eof");
  }
}

TEST_F(StageTest, AFrameRunsItsStepsInAFixedOrder) {
  auto object = SceneObject::Create("Object");
  auto recorder = Record(object, "c");
  // A recorder leaves out the passes named in quiet; emptying it makes update, late and eof appear
  // in the expected text.
  recorder->quiet.clear();
  stage.AddFrameHook(FrameHook::BeforeUpdate, Lifetime::Eternal(), [this] { journal.entries.push_back("pump"); });
  stage.AddFrameHook(FrameHook::AfterLateUpdate, Lifetime::Eternal(), [this] { journal.entries.push_back("after"); });
  stage.AddFrameHook(FrameHook::BeforeEndOfFrame, Lifetime::Eternal(), [this] { journal.entries.push_back("draw"); });
  recorder->StartRoutine(Traced(journal));
  journal.Take();

  Frame();
  EXPECT_EQ(journal.Take(), "c.start c.resume pump c.update c.late after routine draw c.eof routine.eof");
  Frame();
  EXPECT_EQ(journal.Take(), "pump c.update c.late after routine draw c.eof routine.eof")
      << "start and the start-up resume come once";
}

TEST_F(StageTest, WhatAFrameAddsTakesPartFromTheNextFrame) {
  auto object = SceneObject::Create("Object");
  auto spawner = Record(object, "spawner");
  spawner->actions["update"] = [this](Recorder& self) {
    // The frame count is already 1 during the first frame's updates, so the second recorder is
    // added once. The action runs although the spawner's own update is not written.
    if (self.Stage().Clock().FrameCount() == 1) Record(self.ObjectHandle(), "late")->quiet.clear();
  };
  Frame();
  EXPECT_EQ(journal.Take(), "spawner.created spawner.enabled spawner.start spawner.resume late.created late.enabled");
  Frame();
  // The newcomer starts and gets its passes in this frame but no resume, which came only in the
  // stage's first frame.
  EXPECT_EQ(journal.Take(), "late.start late.update late.late late.eof");
}

TEST_F(StageTest, ClockAndTimeScale) {
  stage.SetTimeScale(0.5);
  Frame(0.2);
  Frame(0.2);
  const auto& clock = stage.Clock();
  EXPECT_EQ(clock.FrameCount(), 2);
  // Two steps of 0.2 at scale 0.5 give 0.2 of scaled time and 0.4 unscaled; DeltaTime is the last
  // step's scaled 0.1.
  EXPECT_NEAR(clock.Time(), 0.2, 1e-6);
  EXPECT_NEAR(clock.UnscaledTime(), 0.4, 1e-6);
  EXPECT_NEAR(clock.DeltaTime(), 0.1, 1e-6);
  EXPECT_THROW(stage.SetTimeScale(-1), ArgumentOutOfRangeError);
  EXPECT_THROW(stage.Step(-0.1), ArgumentOutOfRangeError);
  // A step cannot be started from within a step. The error is caught inside the hook, so it does
  // not reach the log as a failed callback.
  stage.AddFrameHook(FrameHook::BeforeUpdate, Lifetime::Eternal(),
                     [this] { EXPECT_THROW(stage.Step(0.1), InvalidOperationError); });
  Frame();
}

TEST_F(StageTest, DeviceFactsAreTheInjectedOnes) {
  EXPECT_EQ(stage.Device().screenWidth, 800);
  EXPECT_EQ(stage.Device().processorCount, 4);
  std::string resized;
  stage.SubscribeScreenResized(Lifetime::Eternal(), [&resized](int width, int height) {
    resized += std::to_string(width) + "x" + std::to_string(height) + " ";
  });
  stage.SetScreenSize(1280, 720);
  stage.SetScreenSize(1280, 720);
  EXPECT_EQ(stage.Device().screenHeight, 720);
  EXPECT_EQ(resized, "1280x720 ") << "only a change is reported";
  EXPECT_TRUE(stage.IsMainThread());
}

TEST_F(StageTest, ApplicationEventsReachLiveComponents) {
  auto object = SceneObject::Create("Object");
  Record(object, "on");
  auto off = Record(object, "off");
  off->SetEnabled(false);
  journal.Take();
  stage.NotifyPause(true);
  stage.NotifyPause(false);
  stage.NotifyFocus(false);
  stage.NotifyQuit();
  EXPECT_EQ(journal.Take(), "on.pause on.resume on.blur on.quit");
  EXPECT_FALSE(stage.HasFocus());
}

TEST_F(StageTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
  log.ExpectErrors(2);
  auto object = SceneObject::Create("Object");
  auto first = Record(object, "a");
  Record(object, "b");
  // The recorder writes "a.start" before running its action, so the entry appears even though the
  // start throws. The second expected error comes from the hook.
  first->actions["start"] = [](Recorder&) { throw InvalidOperationError("start failed"); };
  stage.AddFrameHook(FrameHook::BeforeUpdate, Lifetime::Eternal(), [] { throw InvalidOperationError("hook failed"); });
  journal.Take();
  Frame();
  EXPECT_EQ(journal.Take(), "a.start b.start a.resume b.resume");
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(StageTest, AHookWhoseOwnerEndsEarlierInTheSameFireIsSkipped) {
  auto second = Lifetimes::Define(Lifetime::Eternal());
  int runs = 0;
  // Hooks of one kind run in the order they were added, so this one ends the second hook's
  // lifetime before its turn comes.
  stage.AddFrameHook(FrameHook::BeforeUpdate, Lifetime::Eternal(), [&] { second.Terminate(); });
  stage.AddFrameHook(FrameHook::BeforeUpdate, second.Lifetime(), [&] { ++runs; });
  Frame();
  EXPECT_EQ(runs, 0);
}

// ---- Scenes

struct ScenesTest : SceneTest {
  ScenesTest() {
    for (std::string name : {"Login", "City", "Hud"}) {
      // The name is captured by value because the builder runs during a later frame, when the loop
      // variable is gone.
      stage.RegisterScene(name, [this, name](Scene&) {
        auto root = SceneObject::Create(name + "Root");
        Record(root, name);
      });
    }
  }

  // Writes each scene as its name and its roots in brackets, for example "Login[LoginRoot]
  // Survivors[Game]"; a scene without roots gives empty brackets.
  std::string Loaded() const {
    std::string text;
    for (auto& scene : stage.Scenes()) {
      text += (text.empty() ? "" : " ") + scene->Name() + "[";
      for (auto& root : scene->Roots()) text += root->Name();
      text += "]";
    }
    return text;
  }
};

TEST_F(ScenesTest, SingleLoadsReplaceAllButTheSurvivorsAndAdditiveLoadsGoBeside) {
  auto game = SceneObject::Create("Game");
  Record(game, "game");
  auto gameChild = SceneObject::Create("Child", game);
  gameChild->KeepAcrossLoads();  // keeps its whole tree
  SceneObject::Create("Temporary");
  journal.Take();

  auto login = stage.LoadScene("Login");
  EXPECT_FALSE(login->isDone);
  Frame();
  EXPECT_TRUE(login->isDone);
  EXPECT_EQ(Loaded(), "Login[LoginRoot] Survivors[Game]");
  EXPECT_TRUE(&stage.ActiveScene() == login->scene.Get());

  stage.LoadScene("City");
  stage.LoadScene("Hud", LoadSceneMode::Additive);
  Frame();
  EXPECT_EQ(Loaded(), "City[CityRoot] Hud[HudRoot] Survivors[Game]");
  EXPECT_EQ(stage.ActiveScene().Name(), "City") << "an additive load leaves the active scene";
  // Covers both frames since the last Take. Login starts in the second frame before it is
  // replaced, while City and Hud are built after that frame's starts and so have no start entry
  // yet.
  EXPECT_EQ(journal.Take(),
            "game.start game.resume Login.created Login.enabled Login.start Login.disabled Login.destroyed "
            "City.created City.enabled Hud.created Hud.enabled");

  stage.UnloadScene(*stage.FindScene("Hud"));
  Frame();
  EXPECT_EQ(Loaded(), "City[CityRoot] Survivors[Game]");
  // The survivors' scene does not count as a loaded one here: City is refused although Survivors
  // is still listed.
  EXPECT_THROW(stage.UnloadScene(*stage.FindScene("City")), InvalidOperationError) << "the last loaded scene";
  EXPECT_THROW(stage.UnloadScene(stage.Survivors()), InvalidOperationError);
  // An unknown name fails at the call itself, not in the frame that would have loaded it.
  EXPECT_THROW(stage.LoadScene("Nowhere"), KeyNotFoundError);
}

TEST_F(ScenesTest, ABuilderThatFailsIsLoggedAndItsSceneStillLoads) {
  log.ExpectErrors(1);
  stage.RegisterScene("Broken", [](Scene&) {
    SceneObject::Create("Half");
    throw DataError("bad content");
  });
  auto load = stage.LoadScene("Broken");
  Frame();
  EXPECT_TRUE(load->isDone);
  // What the builder made before it threw stays in the scene; nothing is rolled back.
  EXPECT_EQ(Loaded(), "Broken[Half] Survivors[]");
}

TEST_F(ScenesTest, ALoadedHandlerRunsAfterTheBuilder) {
  std::string seen;
  stage.SubscribeSceneLoaded(Lifetime::Eternal(), [&seen](Scene& scene) {
    // A root count of 1 shows that the builder had already made its object when the handler ran.
    seen += scene.Name() + ":" + std::to_string(scene.RootCount()) + " ";
  });
  stage.LoadScene("City");
  stage.LoadScene("Hud", LoadSceneMode::Additive);
  Frame();
  EXPECT_EQ(seen, "City:1 Hud:1 ");
}

// Uses no fixture, as a stage held by one would make the stage built here throw.
TEST(StageLife, OneStageAtATimeAndItsEndDestroysEverything) {
  LogCapture log;
  Journal journal;
  {
    Stage stage({});
    EXPECT_THROW(Stage second({}), InvalidOperationError);
    auto kept = SceneObject::Create("Kept");
    kept->KeepAcrossLoads();
    kept->AddComponent<Recorder>("kept", journal);
    SceneObject::Create("Plain")->AddComponent<Recorder>("plain", journal);
    journal.Take();
  }
  // The survivors go last: plain objects are disabled and destroyed first, although Kept was
  // created before Plain.
  EXPECT_EQ(journal.Take(), "plain.disabled plain.destroyed kept.disabled kept.destroyed");
  EXPECT_FALSE(Stage::HasCurrent());
  EXPECT_THROW(Stage::Current(), InvalidOperationError);
}

// A stage-local state of its own type for each number.
template <int N>
struct Numbered {
  // Marks a state nobody has set, as the tests write only values from 0 up.
  int value = -1;
};

template <int... N>
void SetAll(Stage& stage, std::integer_sequence<int, N...>) {
  ((stage.Local<Numbered<N>>().value = N), ...);
}

// The fold over the comma operator runs from left to right, so read[i] holds the value of
// Numbered<i>.
template <int... N>
std::vector<int> ReadAll(Stage& stage, std::integer_sequence<int, N...>) {
  std::vector<int> read;
  ((read.push_back(stage.Local<Numbered<N>>().value)), ...);
  return read;
}

TEST(StageLife, EachTypeFindsItsOwnLocalStateAndEachStageStartsWithNone) {
  // More types than the stage keeps its last finds for, so that some share a place there.
  using Types = std::make_integer_sequence<int, 200>;
  std::vector<int> numbers(200);
  std::iota(numbers.begin(), numbers.end(), 0);
  {
    Stage stage({});
    EXPECT_EQ(ReadAll(stage, Types{}), std::vector<int>(200, -1));
    SetAll(stage, Types{});
    EXPECT_EQ(ReadAll(stage, Types{}), numbers);
    // Changes one type's state after all have been read; the next read must differ at index 7
    // only, or two types would be sharing a state.
    stage.Local<Numbered<7>>().value = 1000;
    numbers[7] = 1000;
    EXPECT_EQ(ReadAll(stage, Types{}), numbers);
  }
  // Can be built because the first stage ended with the block above; reading -1 throughout shows
  // that no state was carried over.
  Stage next({});
  EXPECT_EQ(ReadAll(next, Types{}), std::vector<int>(200, -1));
}

}  // namespace
}  // namespace orbisk::engine::testing
