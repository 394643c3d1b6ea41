/*
 * Checks the handler list that managers fire: what a throwing handler does to the rest, in which
 * order handlers run, and when a registration ends. Handlers write words into the fixture's
 * `calls`, and the tests compare that list with the expected order after firing. Registrations
 * hang on lifetimes, so ending a lifetime takes the handler out without a call to unsubscribe. The
 * fixture ends its own lifetime in the destructor's body, before `calls` is destroyed.
 */
#include "state/manager_event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace orbisk {
namespace {

// The placeholder takes the exception: the Message case looks for both this text and the thrown
// "boom" in a single record.
constexpr std::string_view Message = "Exception while firing event Test->Changed: {0}";

struct ManagerEventTest : ::testing::Test {
  ~ManagerEventTest() override { game.Terminate(); }

  LogCapture log;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  std::vector<std::string> calls;
};

TEST_F(ManagerEventTest, EachGuardTreatsAFailingHandlerItsOwnWay) {
  struct Case {
    ManagerEventOptions options;
    std::vector<std::string> calls;
    bool escapes;
    std::string logged;
  };
  // The throwing handler stands in the middle, so the lists show whether the firing goes on after
  // it. With no guard the exception leaves Fire and "c" is not reached; the guarded cases reach it
  // and log once.
  const std::vector<Case> cases = {
      {{.Guard = FireGuard::Message}, {"a", "throws", "c"}, false, "Exception while firing event Test->Changed:"},
      {{.Guard = FireGuard::Exception}, {"a", "throws", "c"}, false, "boom"},
      {{.Guard = FireGuard::Exception, .Order = FireOrder::NewestFirst}, {"c", "throws", "a"}, false, "boom"},
      {{.Guard = FireGuard::None}, {"a", "throws"}, true, ""},
  };
  for (const auto& c : cases) {
    // A capture for each case keeps the error count of one case out of the next.
    LogCapture capture;
    ManagerEvent<int> event(game.Lifetime(), std::string(Message), c.options);
    calls.clear();
    event.Subscribe(game.Lifetime(), [&](int) { calls.push_back("a"); });
    event.Subscribe(game.Lifetime(), [&](int) {
      calls.push_back("throws");
      throw std::runtime_error("boom");
    });
    event.Subscribe(game.Lifetime(), [&](int) { calls.push_back("c"); });
    if (c.escapes) {
      EXPECT_THROW(event.Fire(1), std::runtime_error);
    } else {
      capture.ExpectErrors(1);
      event.Fire(1);
      ASSERT_EQ(capture.Errors().size(), 1u);
      EXPECT_NE(capture.Errors()[0].find(c.logged), std::string::npos) << capture.Errors()[0];
      EXPECT_NE(capture.Errors()[0].find("boom"), std::string::npos) << capture.Errors()[0];
    }
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(ManagerEventTest, ARegistrationEndsWithTheEarlierOfBothLifetimes) {
  auto manager = Lifetimes::Define(game.Lifetime(), "Manager");
  ManagerEvent<int> event(manager.Lifetime(), std::string(Message));
  auto screen = Lifetimes::Define(Lifetime::Eternal(), "Screen");
  event.Subscribe(screen.Lifetime(), [&](int v) { calls.push_back("screen " + std::to_string(v)); });
  event.Subscribe(game.Lifetime(), [&](int v) { calls.push_back("game " + std::to_string(v)); });
  event.Fire(1);
  screen.Terminate();
  event.Fire(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"screen 1", "game 1", "game 2"}));
  EXPECT_EQ(event.Count(), 1u);

  // After the manager's end nothing of it is called, even for a screen that still lives.
  auto other = Lifetimes::Define(Lifetime::Eternal(), "Other");
  event.Subscribe(other.Lifetime(), [&](int) { calls.push_back("other"); });
  manager.Terminate();
  // The screen's lifetime still runs, but the manager's end has emptied the list, so the three
  // calls from before stay three.
  event.Fire(3);
  EXPECT_TRUE(event.IsEmpty());
  EXPECT_EQ(calls.size(), 3u);
  other.Terminate();
}

TEST_F(ManagerEventTest, CallerScopeOutlivesTheManagersLifetime) {
  auto manager = Lifetimes::Define(game.Lifetime(), "Manager");
  ManagerEvent<> event(manager.Lifetime(), std::string(Message), {.Scope = RegistrationScope::Caller});
  event.Subscribe(game.Lifetime(), [&] { calls.push_back("called"); });
  manager.Terminate();
  event.Fire();
  EXPECT_EQ(calls, std::vector<std::string>{"called"});
}

TEST_F(ManagerEventTest, HandlersMayChangeTheListWhileItIsFired) {
  ManagerEvent<> event(game.Lifetime(), std::string(Message));
  auto second = Lifetimes::Define(game.Lifetime(), "Second");
  event.Subscribe(game.Lifetime(), [&] {
    calls.push_back("first");
    second.Terminate();  // ended earlier in the same firing: skipped
    // A handler added during a firing waits for the next one. The second firing gives "first",
    // "added" and registers one more "added", which again does not run in that firing.
    event.Subscribe(game.Lifetime(), [&] { calls.push_back("added"); });
  });
  event.Subscribe(second.Lifetime(), [&] { calls.push_back("second"); });
  event.Fire();
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  calls.clear();
  event.Fire();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(ManagerEventTest, RegistrationsMayOutliveTheEvent) {
  auto screen = Lifetimes::Define(game.Lifetime(), "Screen");
  {
    ManagerEvent<> event(game.Lifetime(), std::string(Message));
    // The registration belongs to a lifetime that outlives the event, so its removal runs when the
    // list is already gone.
    event.Subscribe(screen.Lifetime(), [] {});
  }
  screen.Terminate();  // the removal finds no list and does nothing
  ManagerEvent<> event(game.Lifetime(), std::string(Message));
  // The two refusals differ: a default Lifetime is a bad argument, while one that has ended is
  // reported as disposed.
  EXPECT_THROW(event.Subscribe(Lifetime(), [] {}), ArgumentError);
  EXPECT_THROW(event.Subscribe(screen.Lifetime(), [] {}), ObjectDisposedError);
}

}  // namespace
}  // namespace orbisk
