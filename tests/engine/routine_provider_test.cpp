/*
 * Checks when routines handed to a provider begin, resume and stop. Routines may be queued from
 * any thread, but their bodies run only when the test's own thread pumps the queue; after that,
 * `Frame` carries them past their waits. The tests read the outcome from a shared trace string or
 * a counter.
 */
#include "engine/scene/routine_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/scene/stage.h"
#include "scene_fixture.h"

namespace orbisk::engine::testing {
namespace {

struct RoutineProviderTest : SceneTest {
  Handle<SceneObject> hostObject = SceneObject::Create("Routines");
  RoutineProvider provider{hostObject->AddComponent<EmptyBehaviour>()};
  std::string trace;
};

// Leaves one mark on starting and another a frame later, so the trace tells a started routine from
// a resumed one. `trace` is a reference and must outlive the routine; `mark` is copied into it.
Routine Mark(std::string& trace, std::string mark) {
  trace += mark;
  co_await NextFrame{};
  trace += mark;
}

TEST_F(RoutineProviderTest, RoutinesQueuedFromOtherThreadsStartAtTheNextPumpInOrder) {
  std::thread worker([&] {
    provider.StartRoutineThreadSafe(Mark(trace, "a"));
    provider.StartRoutineThreadSafe(Mark(trace, "b"));
  });
  worker.join();
  EXPECT_EQ(trace, "") << "nothing starts before the pump";
  provider.PumpRoutineQueue();
  EXPECT_EQ(trace, "ab");
  provider.PumpRoutineQueue();
  EXPECT_EQ(trace, "ab") << "an empty queue changes nothing";
  Frame();
  EXPECT_EQ(trace, "abab");
}

TEST_F(RoutineProviderTest, ARoutineQueuedDuringAPumpWaitsForTheNextOne) {
  // The lambda captures nothing and takes references as parameters: captures would live in the
  // lambda object, not in the coroutine's frame.
  auto queues = [](RoutineProvider& provider, std::string& trace) -> Routine {
    trace += "first ";
    provider.StartRoutineThreadSafe(Mark(trace, "second "));
    co_return;
  };
  provider.StartRoutineThreadSafe(queues(provider, trace));
  provider.PumpRoutineQueue();
  EXPECT_EQ(trace, "first ");
  provider.PumpRoutineQueue();
  EXPECT_EQ(trace, "first second ");
}

TEST_F(RoutineProviderTest, ManyThreadsQueueAndEveryRoutineStartsOnce) {
  // A plain int is enough, because the workers only queue and the increments happen inside the
  // pumps on this thread.
  int started = 0;
  auto count = [](int& started) -> Routine {
    ++started;
    co_return;
  };
  std::vector<std::thread> workers;
  workers.reserve(4);
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 50; ++i) provider.StartRoutineThreadSafe(count(started));
    });
  }
  for (int round = 0; round < 20; ++round) provider.PumpRoutineQueue();
  for (auto& worker : workers) worker.join();
  // Pumps above may have run before the workers finished; after the joins this one takes whatever
  // is left of the 4 * 50.
  provider.PumpRoutineQueue();
  EXPECT_EQ(started, 200);
}

TEST_F(RoutineProviderTest, RunInEndOfFrameRunsOnceAtTheEndOfThisFrameUnlessStopped) {
  int runs = 0, stoppedRuns = 0;
  provider.RunInEndOfFrame([&] { ++runs; });
  auto stopped = provider.RunInEndOfFrame([&] { ++stoppedRuns; });
  provider.StopRoutine(stopped);
  Frame();
  Frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(stoppedRuns, 0);
}

TEST_F(RoutineProviderTest, DestroyingTheHostStopsEveryRoutineItStarted) {
  auto first = provider.StartRoutine(Mark(trace, "x"));
  auto second = provider.StartRoutine(Mark(trace, "y"));
  // Both routines have left their first mark and wait for the next frame, so a survivor would add
  // a third letter.
  hostObject->Destroy();
  Frame();
  EXPECT_FALSE(first.IsRunning());
  EXPECT_FALSE(second.IsRunning());
  EXPECT_EQ(trace, "xy");
}

TEST_F(RoutineProviderTest, AQueuedRoutineThatCannotStartIsLoggedAndTheRestStart) {
  log.ExpectErrors(1);
  auto other = SceneObject::Create("Other");
  RoutineProvider inactive{other->AddComponent<EmptyBehaviour>()};
  other->SetActive(false);
  inactive.StartRoutineThreadSafe(Mark(trace, "lost"));
  inactive.PumpRoutineQueue();
  provider.StartRoutineThreadSafe(Mark(trace, "k"));
  provider.PumpRoutineQueue();
  EXPECT_EQ(trace, "k");
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace orbisk::engine::testing
