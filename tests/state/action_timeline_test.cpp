/*
 * Drives a timeline by hand: a stepped clock is moved, Update runs what has come due, and each
 * action writes its mark into a shared trace that shows what ran and in which order. The tests
 * cover the order of due entries, the wait until the next one, wake rules, catching up, removal
 * and ended owners. Times add up within a test, so each expected value depends on the frames
 * before it.
 */
#include "state/action_timeline.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "core/errors.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// The timeline is built on the clock, so the clock must stay declared before it. The destructor
// ends the owner while the timeline, the clock and the trace that the actions write to still
// exist.
struct TimelineTest : ::testing::Test {
  ~TimelineTest() override { owner.Terminate(); }

  ActionTimeline::Action Mark(std::string mark) {
    return ActionTimeline::MakeAction([this, mark = std::move(mark)] { trace += mark + " "; });
  }
  // The clock has to move before Update, because Update judges what is due by the clock's time.
  void Frame(float seconds) {
    clock.BeginFrame(seconds);
    timeline.Update();
  }

  LogCapture log;
  SteppedFrameClock clock;
  ActionTimeline timeline{clock, 20};
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal(), "Owner");
  std::string trace;
};

TEST_F(TimelineTest, DueStrictlyAfterItsTimeAndEqualTimesRunLastAddedFirst) {
  timeline.AddAction(owner.Lifetime(), Mark("a"), 0);
  timeline.AddAction(owner.Lifetime(), Mark("b"), 0);
  timeline.AddAction(owner.Lifetime(), Mark("later"), 0.5f);
  // The clock has not moved, so an entry with delay 0 is due exactly now, and that is not yet late
  // enough to run.
  timeline.Update();
  EXPECT_EQ(trace, "") << "not in the frame in which it was added";
  Frame(0.1f);
  EXPECT_EQ(trace, "b a ");
  Frame(0.5f);
  EXPECT_EQ(trace, "b a later ");
}

TEST_F(TimelineTest, TellsHowLongUntilTheNextEntryIsDue) {
  EXPECT_FALSE(timeline.SecondsToNextDue()) << "nothing waits";
  timeline.AddAction(owner.Lifetime(), Mark("tick"), 2, 1);
  timeline.AddAction(owner.Lifetime(), Mark("soon"), 0.5f);
  EXPECT_NEAR(*timeline.SecondsToNextDue(), 0.5, 1e-6);
  // At 0.75 s "soon" has run and "tick" is due at 2 s, which leaves 1.25 s.
  Frame(0.75f);
  EXPECT_NEAR(*timeline.SecondsToNextDue(), 1.25, 1e-6) << "the repeating entry is next";
  // At 2.25 s "tick" has run for its due time of 2 s. Its next run is at 3 s, not 3.25 s, hence
  // 0.75 s.
  Frame(1.5f);
  EXPECT_NEAR(*timeline.SecondsToNextDue(), 0.75, 1e-6) << "re-added one interval after its due time";
}

// A pass with a wake rule wakes the loop only at the first of its runs once the rule's moment has come; an entry
// without one, or whose rule fails, wakes it when due; an ended owner's entry is not asked.
TEST_F(TimelineTest, WakesForTheRunThatChangesSomething) {
  std::optional<double> change;
  int asked = 0;
  // The rule returns the seconds until something will change, or nothing if no change is coming.
  // It reads the variable by reference, so the test can alter the answer between queries.
  timeline.AddAction(owner.Lifetime(), Mark("pass"), 1, 1, [&] {
    ++asked;
    return change;
  });
  EXPECT_FALSE(timeline.SecondsToNextWake()) << "the pass changes nothing";
  EXPECT_NEAR(*timeline.SecondsToNextDue(), 1, 1e-6) << "though it keeps its schedule";
  change = 2.5;
  EXPECT_NEAR(*timeline.SecondsToNextWake(), 3, 1e-6) << "the run at 3 s is the first after 2.5 s";
  change = 0.25;
  EXPECT_NEAR(*timeline.SecondsToNextWake(), 1, 1e-6);
  change = 0;
  // At 1.5 s the run due at 1 s is done and the next is at 2 s, so even a change due at once waits
  // 0.5 s.
  Frame(1.5f);
  EXPECT_EQ(trace, "pass ");
  EXPECT_NEAR(*timeline.SecondsToNextWake(), 0.5, 1e-6) << "a change due now waits for the next run";

  auto once = Lifetimes::Define(owner.Lifetime(), "Once");
  change = 5;
  timeline.AddAction(once.Lifetime(), Mark("once"), 1, ActionTimeline::OneShot, [&] { return change; });
  EXPECT_NEAR(*timeline.SecondsToNextWake(), 5.5, 1e-6)
      << "the pass's run at 7 s; the one-shot run at 2.5 s, before its moment at 6.5 s, wakes nothing";
  timeline.AddAction(owner.Lifetime(), Mark("plain"), 2);
  EXPECT_NEAR(*timeline.SecondsToNextWake(), 2, 1e-6) << "an entry without a rule wakes when due";

  auto ended = Lifetimes::Define(owner.Lifetime(), "Ended");
  bool askedEnded = false;
  timeline.AddAction(ended.Lifetime(), Mark("ended"), 0.5f, 1, [&]() -> std::optional<double> {
    askedEnded = true;
    throw std::runtime_error("reaches into what has ended");
  });
  ended.Terminate();
  EXPECT_NEAR(*timeline.SecondsToNextWake(), 2, 1e-6);
  EXPECT_FALSE(askedEnded) << "an ended owner's rule is never asked";

  // Due in 0.25 s, ahead of "plain" in 2 s, so the result shows that the failing rule's entry was
  // counted and not skipped.
  timeline.AddAction(owner.Lifetime(), Mark("failing"), 0.25f, 1,
                     []() -> std::optional<double> { throw std::runtime_error("fails"); });
  log.ExpectErrors(1);
  EXPECT_NEAR(*timeline.SecondsToNextWake(), 0.25, 1e-6) << "a rule that fails wakes as though there were none";
  EXPECT_GT(asked, 0);
  once.Terminate();
}

TEST_F(TimelineTest, RepeatsKeepTheirScheduleAndCatchUpAfterAGap) {
  timeline.AddAction(owner.Lifetime(), Mark("tick"), 1, 1);
  Frame(1.3f);  // due at 1, 0.3 s late: next due at 2
  EXPECT_EQ(trace, "tick ");
  Frame(0.6f);  // 1.9
  EXPECT_EQ(trace, "tick ");
  Frame(0.2f);  // 2.1
  EXPECT_EQ(trace, "tick tick ");
  trace.clear();
  Frame(3.0f);  // 5.1: due at 3, 4 and 5
  EXPECT_EQ(trace, "tick tick tick ");
  // An interval of 0 is refused with an exception: steps of zero could never catch up with the
  // clock.
  EXPECT_THROW(timeline.AddAction(owner.Lifetime(), Mark("x"), 0, 0), ArgumentOutOfRangeError);
}

TEST_F(TimelineTest, RemovalsFailuresAndEndedOwners) {
  auto twice = Mark("twice");
  timeline.AddAction(owner.Lifetime(), twice, 2);
  timeline.AddAction(owner.Lifetime(), twice, 1);
  // Both entries share one action, due at 2 s and 1 s. The earlier goes although it was added
  // last, and the other runs in the frame that reaches 2.5 s.
  EXPECT_TRUE(timeline.RemoveFirstActionOccurrence(twice));
  EXPECT_FALSE(timeline.RemoveAllActionOccurrences(Mark("never added")));
  Frame(1.5f);
  EXPECT_EQ(trace, "") << "the one due first was removed";

  // Declared before it is assigned, because the action refers to this variable to remove itself.
  ActionTimeline::Action self;
  self = ActionTimeline::MakeAction([&] {
    trace += "self ";
    timeline.RemoveAllActionOccurrences(self);
  });
  timeline.AddAction(owner.Lifetime(), self, 0, 1);
  // Added after "self" for the same due time, so it runs first; "self" and "twice" still have to
  // follow its exception.
  timeline.AddAction(owner.Lifetime(), ActionTimeline::MakeAction([] { throw std::runtime_error("fails"); }), 0);
  log.ExpectErrors(1);
  Frame(1.0f);  // 2.5: self, the failing one and "twice" are due
  EXPECT_EQ(trace, "self twice ") << "a failure does not stop the others";
  // Had the removal not held, "self" would have run again for 2.5 s and 3.5 s.
  Frame(2.0f);
  EXPECT_EQ(trace, "self twice ") << "removed itself while running";

  auto screen = Lifetimes::Define(owner.Lifetime(), "Screen");
  timeline.AddAction(screen.Lifetime(), Mark("gone"), 0);
  screen.Terminate();
  Frame(0.1f);
  EXPECT_EQ(trace, "self twice ");
  timeline.AddAction(owner.Lifetime(), Mark("cleared"), 0, 1);
  timeline.Clear();
  Frame(1.0f);
  EXPECT_EQ(trace, "self twice ");
  self = {};
}

}  // namespace
}  // namespace orbisk
