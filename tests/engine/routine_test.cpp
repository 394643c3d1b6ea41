/*
 * Drives coroutine routines through a stage one frame at a time and checks what they did from the
 * text they leave in a shared trace. A routine starts on the host component, runs at once up to
 * its first wait, and goes on only when a frame finds that wait over. The same frames settle
 * stops, errors and the freeing of coroutine frames, so most checks come after a call to Frame.
 * Coroutine parameters that are references point at locals or fixture members, which must live as
 * long as the routine can still run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/errors.h"
#include "core/lifetime.h"
#include "core/promise_task.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/stage.h"
#include "engine/scene/wake_sources.h"
#include "scene_fixture.h"

namespace orbisk::engine {

namespace testing {
namespace {

// The base fixture is built first, so the stage already exists when the object is created. The
// object is active, which StartRoutine requires of its host.
struct RoutineTest : SceneTest {
  Handle<SceneObject> object = SceneObject::Create("Host");
  Handle<Recorder> host = Record(object, "host");
  std::string trace;
};

// Writes before each wait, so a count of n takes n frames after the start, and "end" comes in the
// n-th. With 3 the trace reads 0 at the start, then 01, 012 and 012end.
Routine Steps(std::string& trace, int count) {
  for (int i = 0; i < count; ++i) {
    trace += std::to_string(i);
    co_await NextFrame{};
  }
  trace += "end";
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartAndEachWaitTakesOneFrame) {
  auto routine = host->StartRoutine(Steps(trace, 3));
  EXPECT_EQ(trace, "0");
  EXPECT_TRUE(routine.IsRunning());
  Frame();
  EXPECT_EQ(trace, "01");
  Frame();
  Frame();
  EXPECT_EQ(trace, "012end");
  EXPECT_FALSE(routine.IsRunning());
}

// Stamps each finished wait with the frame count, so the trace shows both the order of the waits
// and the frame each one ended in.
Routine Waits(std::string& trace, Stage& stage, bool& flag) {
  co_await EndOfFrame{};
  trace += "eof@" + std::to_string(stage.Clock().FrameCount()) + " ";
  co_await WaitSeconds{1.0};
  trace += "game@" + std::to_string(stage.Clock().FrameCount()) + " ";
  co_await WaitRealSeconds{1.0};
  trace += "real@" + std::to_string(stage.Clock().FrameCount()) + " ";
  co_await WaitUntil{[&flag] { return flag; }};
  trace += "until@" + std::to_string(stage.Clock().FrameCount());
}

TEST_F(RoutineTest, WaitsForTheEndOfFrameGameAndRealSecondsAndAConditionInTurn) {
  bool flag = false;
  // At scale 2 a step of 0.25 is half a game second, so the game wait takes two frames and the
  // real wait four. Quarters add up exactly in binary, so no rounding shifts a wait by a frame.
  stage.SetTimeScale(2);
  host->StartRoutine(Waits(trace, stage, flag));
  Frame(0.25);  // 1: end of frame
  Frame(0.25);  // 2: 0.5 game seconds
  Frame(0.25);  // 3: 1.0 game seconds
  EXPECT_EQ(trace, "eof@1 game@3 ");
  for (int i = 0; i < 4; ++i) Frame(0.25);  // 4 to 7: one real second from frame 3
  EXPECT_EQ(trace, "eof@1 game@3 real@7 ");
  // Frame 8 runs with the flag still false, so the wait can only end in frame 9, after the
  // condition is asked again.
  Frame();
  flag = true;  // NOLINT(clang-analyzer-deadcode.DeadStores): the routine's condition reads it by reference
  Frame();
  EXPECT_EQ(trace, "eof@1 game@3 real@7 until@9");
}

// Waits once in the way the number selects. Kind 3 takes the default branch, whose condition never
// holds, so that routine ends only by being stopped.
Routine WaitsFor(int kind) {
  switch (kind) {
    case 0: co_await NextFrame{}; break;
    case 4: co_await EndOfFrame{}; break;
    case 1: co_await WaitSeconds{1.0}; break;
    case 2: co_await WaitRealSeconds{1.0}; break;
    default: co_await WaitUntil{[] { return false; }}; break;
  }
}

TEST_F(RoutineTest, TheNextWakeIsTheSoonestFrameThatARoutineOrARequestAsksFor) {
  EXPECT_FALSE(stage.NextWake()) << "nothing asks";
  // The later, shorter request wins: of 2 and 0.5 seconds, 0.5 is kept.
  stage.WakeIn(2);
  stage.WakeIn(0.5);
  EXPECT_DOUBLE_EQ(*stage.NextWake(), 0.5);
  Frame(0.1);
  EXPECT_FALSE(stage.NextWake()) << "a request holds until the next frame begins";
  // The next wake is told in real seconds: at scale 2 one game second is 0.5 away (kind 1), while
  // one real second stays 1.0 (kind 2).
  stage.SetTimeScale(2);
  Frame(0.1);
  struct Case {
    int kind;
    std::optional<double> seconds;
  };
  // A routine that waits for the next frame asks for it; one that waits for a condition or for the end of a frame
  // asks for none, as what makes the condition true or fills what it looks at wakes the loop.
  for (const Case& c : {Case{0, 0.0}, Case{4, std::nullopt}, Case{1, 0.5}, Case{2, 1.0}, Case{3, std::nullopt}}) {
    auto routine = host->StartRoutine(WaitsFor(c.kind));
    EXPECT_EQ(stage.NextWake().has_value(), c.seconds.has_value()) << c.kind;
    // The values are compared only when both are present, so a mismatch is reported by the check
    // above and an empty optional is not dereferenced.
    if (c.seconds && stage.NextWake()) EXPECT_NEAR(*stage.NextWake(), *c.seconds, 1e-9) << c.kind;
    EXPECT_EQ(stage.Routines().HostsWaitingFrames().size(), c.kind == 0 ? 1u : 0u) << c.kind;
    // Stopping the routine and running a frame of no length clears this case before the next one,
    // without moving the clock.
    host->StopRoutine(routine);
    Frame(0);
  }
}

TEST_F(RoutineTest, AWakeSourceIsAskedWhenTheNextWakeIsAndOnlyUntilItsOwnerEnds) {
  int asked = 0;
  std::optional<double> due = 0.75;
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  // The source reads due by reference, so the test changes its answer by assigning the variable,
  // and asked counts the calls.
  WakeSources::Of(stage).Add(owner.Lifetime(), [&] {
    ++asked;
    return due;
  });
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(asked, 0) << "the frames themselves ask no source";
  EXPECT_DOUBLE_EQ(*stage.NextWake(), 0.75);
  stage.WakeIn(0.25);
  EXPECT_DOUBLE_EQ(*stage.NextWake(), 0.25) << "the soonest of a request and a source";
  // Drops the 0.25 request, so that the source alone decides the answers below.
  Frame(0.1);
  // A source past its due asks for the next frame; one that needs none, or answers no number, asks for nothing.
  for (const auto& [answer, wake] : {std::pair{std::optional<double>{-1.0}, std::optional<double>{0.0}},
                                     std::pair{std::optional<double>{}, std::optional<double>{}},
                                     std::pair{std::optional<double>{std::nan("")}, std::optional<double>{}}}) {
    due = answer;
    EXPECT_EQ(stage.NextWake(), wake);
  }
  // With a real due time set, an empty next wake can only come from the owner's end.
  due = 0.5;
  const int before = asked;
  owner.Terminate();
  EXPECT_FALSE(stage.NextWake()) << "its owner ended";
  EXPECT_EQ(asked, before);
}

Routine Inner(std::string& trace) {
  trace += "i1 ";
  co_await NextFrame{};
  trace += "i2 ";
}

// Each await of the inner routine runs its first step at once, and the outer one goes on a frame
// after the inner ends. Hence "o1 i1" at the start, i2 in frame 1, "o2 i1" in frame 2, i2 in frame
// 3 and o3 in frame 4.
Routine Outer(std::string& trace) {
  trace += "o1 ";
  co_await Inner(trace);
  trace += "o2 ";
  co_await Inner(trace);
  trace += "o3";
}

TEST_F(RoutineTest, AwaitingAnotherRoutineGoesOnWhenItEnds) {
  auto outer = host->StartRoutine(Outer(trace));
  EXPECT_EQ(trace, "o1 i1 ");
  Frame();
  Frame();
  EXPECT_EQ(trace, "o1 i1 i2 o2 i1 ");
  Frame();
  Frame();
  EXPECT_EQ(trace, "o1 i1 i2 o2 i1 i2 o3");
}

TEST_F(RoutineTest, ARoutineWhoseAwaitedRoutineEndedAsksForTheFrameItGoesOnIn) {
  host->StartRoutine(Outer(trace));
  Frame();
  EXPECT_EQ(trace, "o1 i1 i2 ");
  ASSERT_TRUE(stage.NextWake()) << "the outer routine goes on in the next frame";
  // Zero means the very next frame. Without this request a loop that sleeps until the next wake
  // could leave the outer routine standing, as the inner one no longer waits for anything.
  EXPECT_DOUBLE_EQ(*stage.NextWake(), 0.0);
  Frame();
  EXPECT_EQ(trace, "o1 i1 i2 o2 i1 ");
}

// Takes the handle by reference because the first step runs before StartRoutine has returned one.
// The handle is used only after the first wait, when the caller has assigned it.
Routine StopsItself(std::string& trace, RoutineHandle& self) {
  trace += "a";
  co_await NextFrame{};
  trace += "b";
  self.Stop();
  // Stop does not unwind the coroutine, so this line still runs; the wait that follows is the one
  // it never returns from.
  trace += "c";
  co_await NextFrame{};
  trace += "never";
}

TEST_F(RoutineTest, ARoutineStoppedFromInsideRunsToItsNextWaitAndNoFurther) {
  RoutineHandle self;
  self = host->StartRoutine(StopsItself(trace, self));
  Frame();
  EXPECT_FALSE(self.IsRunning());
  Frame();
  Frame();
  EXPECT_EQ(trace, "abc");
  EXPECT_EQ(stage.Routines().RunningCount(), 0u);
}

// Throws after a wait, so the error arises while a frame resumes the routine and not inside
// StartRoutine.
Routine Fails(std::string& trace) {
  trace += "f";
  co_await NextFrame{};
  throw DataError("broken step");
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutineAndIsLogged) {
  // The fixture's log fails the test on unexpected errors, so the one to come is announced first.
  log.ExpectErrors(1);
  auto failing = host->StartRoutine(Fails(trace));
  auto steady = host->StartRoutine(Steps(trace, 3));
  Frame();
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_TRUE(steady.IsRunning());
  Frame();
  Frame();
  EXPECT_EQ(trace, "f012end");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("broken step"), std::string::npos);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
  auto routine = host->StartRoutine(Steps(trace, 5));
  object->SetActive(false);
  EXPECT_FALSE(routine.IsRunning());
  // The refused routine would write a second 0 in its first step; the final trace of a single 0
  // shows that it never ran.
  EXPECT_THROW(host->StartRoutine(Steps(trace, 1)), InvalidOperationError);
  object->SetActive(true);
  Frame();
  Frame();
  EXPECT_EQ(trace, "0");
}

TEST_F(RoutineTest, DisablingOnlyTheComponentLeavesItsRoutinesRunning) {
  auto routine = host->StartRoutine(Steps(trace, 2));
  // Unlike deactivating the object, this leaves the host able to carry its routines.
  host->SetEnabled(false);
  Frame();
  EXPECT_EQ(trace, "01");
  EXPECT_TRUE(routine.IsRunning());
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutinesAndFreesTheirFrames) {
  auto tracker = std::make_shared<int>(0);
  // The pointer is a parameter because parameters are copied into the coroutine frame, while
  // captures stay in the closure. A use count of 2 is thus the test's copy and the frame's.
  auto holds = [](std::shared_ptr<int> held) -> Routine {
    while (true) co_await NextFrame{};
  };
  auto routine = host->StartRoutine(holds(tracker));
  EXPECT_EQ(tracker.use_count(), 2);
  object->Destroy();
  Frame();
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_EQ(tracker.use_count(), 1) << "the frame was freed at the end of the frame";
}

TEST_F(RoutineTest, WhatAFreedFrameDestroysGoesInTheSameEndOfFrame) {
  struct Guard {
    Handle<SceneObject> victim;
    // The coroutine loops forever, so this runs only when its frame is freed. The victim's
    // destruction is therefore requested while the end of the frame is already freeing things, and
    // must still be carried out in that pass.
    ~Guard() {
      if (victim) victim->Destroy();
    }
  };
  auto victim = SceneObject::Create("Victim");
  auto guarded = [](Handle<SceneObject> victim) -> Routine {
    Guard guard{std::move(victim)};
    while (true) co_await NextFrame{};
  };
  auto routine = host->StartRoutine(guarded(victim));
  routine.Stop();
  Frame();
  EXPECT_TRUE(victim.IsEmpty());
}

// A burst of changes that each start a host's routine afresh (stopping the one before) keeps only a few stopped
// frames waiting for the frame's end, however long the burst; a routine that stops itself and starts others from
// inside its own step keeps its frame until that step is over.
TEST_F(RoutineTest, RoutinesRestartedByABurstAreFreedBeforeTheFramesEnd) {
  // The use count is one for the test plus one for each coroutine frame not yet freed.
  auto tracker = std::make_shared<int>(0);
  auto holds = [](std::shared_ptr<int> held) -> Routine {
    while (true) co_await NextFrame{};
  };
  RoutineHandle last;
  for (int i = 0; i < 1000; ++i) {
    // The first pass stops an empty handle, which does nothing.
    last.Stop();
    last = host->StartRoutine(holds(tracker));
  }
  EXPECT_LE(tracker.use_count(), 100) << "the stopped frames were freed as the burst went on";
  EXPECT_EQ(stage.Routines().RunningCount(), 1u);

  // Ends in its first step, inside StartRoutine, so each start leaves a finished frame to be
  // freed.
  auto ends = []() -> Routine { co_return; };
  // The captures live in the closure, so this lambda must outlast the coroutine that uses them.
  auto restarts = [&](RoutineHandle& self) -> Routine {
    co_await NextFrame{};
    self.Stop();
    // These starts push finished frames through the early freeing while this stopped routine is
    // still in its step. Were its own frame freed with them, the rest of the body would run on
    // freed memory.
    for (int i = 0; i < 200; ++i) host->StartRoutine(ends());
    trace += "after";
    co_return;
  };
  RoutineHandle self;
  self = host->StartRoutine(restarts(self));
  Frame();
  EXPECT_EQ(trace, "after");
  last.Stop();
  Frame();
  EXPECT_EQ(tracker.use_count(), 1);
}

TEST_F(RoutineTest, AnOwnerLifetimeStopsTheRoutine) {
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  auto routine = host->StartRoutine(Steps(trace, 5), owner.Lifetime());
  Frame();
  // The routine has written 01 by now and has steps left, so only the ended lifetime keeps it from
  // writing more.
  owner.Terminate();
  Frame();
  EXPECT_EQ(trace, "01");
  EXPECT_FALSE(routine.IsRunning());
}

// Holds the task by value, so it stays alive across the waits. The second await finds it done and
// goes on in the same step.
Routine AwaitsTask(std::string& trace, std::shared_ptr<PromiseTask<int>> task) {
  int value = co_await task;
  trace += "got" + std::to_string(value);
  co_await task;
  trace += " again";
}

TEST_F(RoutineTest, ARoutineWaitsForAPromiseTaskAndGetsItsValue) {
  auto task = PromiseTask<int>::Create();
  host->StartRoutine(AwaitsTask(trace, task));
  Frame();
  EXPECT_EQ(trace, "");
  // The join makes sure the task is resolved before the next frame, so the result does not depend
  // on thread timing.
  std::thread([task] { task->Resolve(7); }).join();
  Frame();
  EXPECT_EQ(trace, "got7 again") << "a task already done does not wait";
}

TEST_F(RoutineTest, ARejectedTaskIsTheRoutinesErrorUnlessCaught) {
  log.ExpectErrors(1);
  auto task = PromiseTask<int>::Create();
  auto routine = host->StartRoutine(AwaitsTask(trace, task));
  // Takes the task through its interface, so awaiting by the base type is covered too. The
  // rejection is thrown again at the co_await, inside the try.
  auto catches = [](std::string& trace, std::shared_ptr<IPromiseTask<int>> task) -> Routine {
    try {
      co_await task;
    } catch (const TimeoutError& error) {
      trace += std::string("caught ") + error.what();
    }
  };
  host->StartRoutine(catches(trace, task));
  // One rejection reaches both routines: the first lets it escape, which is the one expected
  // error, and the second catches it.
  task->Reject(std::make_exception_ptr(TimeoutError("no reply")));
  Frame();
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_EQ(trace, "caught no reply");
}

Routine WaitsFor(std::string& trace, RoutineHandle other) {
  co_await other;
  trace += "after";
}

TEST_F(RoutineTest, WaitingForARoutineHandle) {
  auto first = host->StartRoutine(Steps(trace, 2));
  // The awaited routine was started first, so in the second frame it ends before this one is
  // looked at.
  host->StartRoutine(WaitsFor(trace, first));
  Frame();
  EXPECT_EQ(trace, "01");
  Frame();
  EXPECT_EQ(trace, "01endafter") << "a routine started later goes on in the same step";
}

}  // namespace
}  // namespace testing
}  // namespace orbisk::engine
