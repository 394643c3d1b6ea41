/*
 * Checks the queue that starts managers one after another on stage frames. Recording managers
 * write their start, end and finalization into one shared string, so a single comparison shows the
 * order of all three. StartRoutine runs the queue up to its first wait, and each further frame
 * resumes it. The cases cover duplicates, an empty queue, failing and late listeners, and a game
 * that ends halfway.
 */
#include "state/schedule_initialize_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "support/state_stage.h"

namespace orbisk {
namespace {

using engine::NextFrame;
using engine::Routine;

// Writes "name+" when its start-up begins and "name-" after waiting `frames` frames.
class Recorded final : public AClientManager {
 public:
  // The trace is held by reference and must outlive the manager. The listener adds "name! " each
  // time the manager is finalized, which tells that moment apart from the end of its own routine.
  Recorded(const Lifetime& lifetime, std::string name, std::string& trace, int frames = 1)
      : AClientManager(lifetime), _name(std::move(name)), _trace(trace), _frames(frames) {
    SubscribeOnManagerInitedAction(lifetime, [this] { _trace += _name + "! "; });
  }
  Routine Initialize() override {
    _trace += _name + "+ ";
    // With zero frames the routine never suspends and ends in the step that started it.
    for (int i = 0; i < _frames; ++i) co_await NextFrame{};
    _trace += _name + "- ";
  }

 private:
  std::string _name;
  std::string& _trace;
  int _frames;
};

struct ScheduleTest : ::testing::Test, testing::StateStage {
  // The lifetime ends in the destructor's body, before the schedule and the trace are destroyed as
  // members.
  ~ScheduleTest() override { game.Terminate(); }

  ScheduleInitializeManager schedule{game.Lifetime(), routines};
  std::string trace;
};

TEST_F(ScheduleTest, ManagersStartOneAtATimeInQueueOrderAndAreFinalizedAsEachEnds) {
  Recorded a(game.Lifetime(), "a", trace, 2), b(game.Lifetime(), "b", trace, 0);
  schedule.AddToInitializeQueue(a);
  schedule.AddToInitializeQueue(b);
  schedule.AddToInitializeQueue(a);  // a duplicate runs again and calls its listeners again
  routines.StartRoutine(schedule.Initialize());
  // No frame has been stepped yet: the first manager begins inside StartRoutine itself.
  EXPECT_EQ(trace, "a+ ");
  Frames(1);
  EXPECT_FALSE(a.IsInited());
  Frames(8);
  EXPECT_EQ(trace, "a+ a- a! b+ b- b! a+ a- a! ");
  EXPECT_TRUE(a.IsInited());
  EXPECT_TRUE(b.IsInited());
  EXPECT_TRUE(schedule.AllInitialized());
  EXPECT_FALSE(schedule.IsInited()) << "the schedule itself is never finalized";
}

TEST_F(ScheduleTest, AnEmptyQueueIsDoneAtItsFirstStep) {
  routines.StartRoutine(schedule.Initialize());
  EXPECT_TRUE(schedule.AllInitialized());
}

TEST_F(ScheduleTest, InitedListenersFailAloneAndLateOnesAreNotCalled) {
  AClientManager plain(game.Lifetime());
  plain.SubscribeOnManagerInitedAction(game.Lifetime(), [] { throw std::runtime_error("listener failed"); });
  plain.SubscribeOnManagerInitedAction(game.Lifetime(), [&] { trace += "second "; });
  schedule.AddToInitializeQueue(plain);
  // The listeners run inside StartRoutine, since this manager waits for no frame, so the expected
  // error is announced before it.
  log.ExpectErrors(1);
  routines.StartRoutine(schedule.Initialize());
  EXPECT_TRUE(plain.IsInited());
  EXPECT_EQ(trace, "second ");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Exception while firing event AClientManager.FinalizeInit: "), std::string::npos);
  plain.SubscribeOnManagerInitedAction(game.Lifetime(), [&] { trace += "late "; });
  EXPECT_EQ(trace, "second ");
}

TEST_F(ScheduleTest, EndingTheGameStopsTheStartUpAndFinalizesNothing) {
  auto a = std::make_unique<Recorded>(game.Lifetime(), "a", trace, 3);
  Recorded b(game.Lifetime(), "b", trace, 0);
  schedule.AddToInitializeQueue(*a);
  schedule.AddToInitializeQueue(b);
  routines.StartRoutine(schedule.Initialize());
  Frames(1);
  // The order matters: the suspended routine still refers to its manager, so the lifetime has to
  // end before the manager is freed.
  game.Terminate();
  a.reset();  // freed while its routine was suspended: it must never be resumed
  // The routine had at most three frames to wait, so four more would have brought out "a- " if it
  // were still alive.
  Frames(4);
  EXPECT_EQ(trace, "a+ ");
  EXPECT_FALSE(b.IsInited());
}

}  // namespace
}  // namespace orbisk
