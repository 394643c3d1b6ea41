#include "core/signal.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/flow/signal.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Both families keep their sinks alike; these run each test against both.
template <class S>
struct SignalFamily : ::testing::Test {};
using Families = ::testing::Types<Signal<int>, flow::Signal<int>>;
TYPED_TEST_SUITE(SignalFamily, Families);

TYPED_TEST(SignalFamily, CallsSinksInOrderUntilTheirLifetimeEnds) {
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  TypeParam signal(owner.Lifetime());
  auto a = Lifetimes::Define(Lifetime::Eternal()), b = Lifetimes::Define(Lifetime::Eternal());
  std::string calls;
  signal.Subscribe(a.Lifetime(), [&](const int& v) { calls += "A" + std::to_string(v); });
  signal.Subscribe(b.Lifetime(), [&](const int& v) { calls += "B" + std::to_string(v); });
  signal.Subscribe(Lifetime::Eternal(), [&](const int& v) { calls += "C" + std::to_string(v); });
  signal.Fire(1);
  b.Terminate();
  signal.Fire(2);
  EXPECT_EQ(calls, "A1B1C1A2C2");

  auto gone = Lifetimes::Define(Lifetime::Eternal());
  gone.Terminate();
  EXPECT_THROW(signal.Subscribe(gone.Lifetime(), [&](const int&) { calls += "X"; }), ObjectDisposedError);

  owner.Terminate();
  try {
    signal.Subscribe(Lifetime::Eternal(), [](const int&) {});
    FAIL();
  } catch (const InvalidOperationError& e) {
    EXPECT_EQ(e.Message(), "Already terminated");
  }
  calls.clear();
  signal.Fire(3);
  EXPECT_EQ(calls, "");
}

// Handlers change the list while it is fired: one subscribes a newcomer, one ends a later sink's lifetime. The
// newcomer waits for the next fire; the ended sink is skipped at once, since its owner may already have let go of
// what it touches.
TYPED_TEST(SignalFamily, HandlersMayChangeTheListDuringAFire) {
  TypeParam signal(Lifetime::Eternal());
  auto later = Lifetimes::Define(Lifetime::Eternal());
  auto victim = std::make_unique<std::string>();
  std::string calls;
  bool subscribed = false;
  signal.Subscribe(Lifetime::Eternal(), [&](const int&) {
    calls += "A";
    if (!subscribed) {
      subscribed = true;
      signal.Subscribe(Lifetime::Eternal(), [&](const int&) { calls += "N"; });
    }
    later.Terminate();
    victim.reset();
  });
  signal.Subscribe(later.Lifetime(), [&, raw = victim.get()](const int&) { *raw += "touched"; });
  signal.Subscribe(Lifetime::Eternal(), [&](const int& v) {
    calls += "C";
    if (v == 1) signal.Fire(2);  // a nested fire walks the list as it stands
  });
  signal.Fire(1);
  EXPECT_EQ(calls, "ACACN");  // the newcomer only in the nested fire, which C started after it came
  calls.clear();
  signal.Fire(3);
  EXPECT_EQ(calls, "ACN");
}

// Fires nested three deep, each changing the list: the walk of each goes on over the list it began with, less the
// sinks ended meanwhile, and what each added runs from the next fire that begins.
TYPED_TEST(SignalFamily, NestedFiresEachWalkTheListTheyBeganWith) {
  TypeParam signal(Lifetime::Eternal());
  std::vector<LifetimeDefinition> lives;
  for (int i = 0; i < 4; ++i) lives.push_back(Lifetimes::Define(Lifetime::Eternal()));
  std::string calls;
  signal.Subscribe(lives[0].Lifetime(), [&](const int& depth) {
    calls += "a" + std::to_string(depth);
    if (depth == 3) return;
    auto name = std::string(1, static_cast<char>('w' + depth));
    signal.Subscribe(Lifetime::Eternal(), [&, name](const int& d) { calls += name + std::to_string(d); });
    if (depth == 2) lives[3].Terminate();  // ends the last sink before any walk reaches it
    signal.Fire(depth + 1);
    if (depth == 1) lives[1].Terminate();  // ends b after the nested walks, before the outer one reaches it
  });
  signal.Subscribe(lives[1].Lifetime(), [&](const int& depth) { calls += "b" + std::to_string(depth); });
  signal.Subscribe(lives[2].Lifetime(), [&](const int& depth) { calls += "c" + std::to_string(depth); });
  signal.Subscribe(lives[3].Lifetime(), [&](const int& depth) { calls += "d" + std::to_string(depth); });
  signal.Fire(1);
  // 1 starts with a b c d and adds x; 2 starts with a b c d x, adds y and ends d; 3 starts with a b c x y.
  EXPECT_EQ(calls, "a1a2a3b3c3x3y3b2c2x2c1");
  calls.clear();
  signal.Fire(3);
  EXPECT_EQ(calls, "a3c3x3y3");
}

// A sink may let the signal go; the rest of that fire still reaches the sinks it began with, whose subscriptions
// last, and the subscriptions' later ends find no signal to take them from.
TYPED_TEST(SignalFamily, ASinkMayDestroyTheSignalItIsCalledFrom) {
  auto signal = std::make_unique<TypeParam>(Lifetime::Eternal());
  auto later = Lifetimes::Define(Lifetime::Eternal());
  std::string calls;
  signal->Subscribe(Lifetime::Eternal(), [&](const int&) {
    calls += "A";
    signal.reset();
  });
  signal->Subscribe(later.Lifetime(), [&](const int&) { calls += "B"; });
  signal->Fire(1);
  EXPECT_EQ(calls, "AB");
  later.Terminate();
}

TYPED_TEST(SignalFamily, ASubscriptionOfTheOwnersOwnLifetimeAndDuplicates) {
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  TypeParam signal(owner.Lifetime());
  auto first = Lifetimes::Define(Lifetime::Eternal());
  auto handler = std::make_shared<const typename TypeParam::Handler>([](const int&) {});
  signal.Subscribe(first.Lifetime(), handler);
  try {
    signal.Subscribe(Lifetime::Eternal(), handler);
    FAIL();
  } catch (const InvalidOperationError& e) {
    EXPECT_NE(e.Message().find("\u201d is already sinking the signal."), std::string::npos);
  }
  first.Terminate();
  signal.Subscribe(Lifetime::Eternal(), handler);  // free again once its first subscription ended
  signal.Subscribe(owner.Lifetime(), [](const int&) {});
  owner.Terminate();  // the removing and the clearing action both run; neither trips over the other
  EXPECT_THROW(TypeParam{owner.Lifetime()}, ObjectDisposedError);
  EXPECT_THROW(TypeParam{Lifetime()}, ArgumentNullError);
}

TEST(Signal, AFailingHandlerIsLoggedWithItsFamilysTextAndTheOthersRun) {
  LogCapture log;
  int calls = 0;
  auto failing = [&](const int&) {
    ++calls;
    throw InvalidOperationError("handler broke");
  };
  Signal<int> utility(Lifetime::Eternal());
  utility.Subscribe(Lifetime::Eternal(), failing);
  utility.Subscribe(Lifetime::Eternal(), [&](const int&) { ++calls; });
  utility.Fire(1);
  flow::Signal<int> dataFlow(Lifetime::Eternal());
  dataFlow.Subscribe(Lifetime::Eternal(), failing);
  dataFlow.Fire(1);
  EXPECT_EQ(calls, 3);
  auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("Error firing, exception: InvalidOperationError: handler broke", 0), 0u);
  EXPECT_EQ(errors[1].rfind("Error [orbisk::flow::Signal<int>]: Error firing, exception: InvalidOperationError", 0),
            0u);
  log.ExpectErrors(2);
}

TEST(Signal, AritiesZeroAndTwo) {
  Signal<> ping(Lifetime::Eternal());
  EXPECT_TRUE(ping.IsEmpty());
  ping.Fire();
  int pings = 0;
  ping.Subscribe(Lifetime::Eternal(), [&] { ++pings; });
  ping.Subscribe(Lifetime::Eternal(), [&] { ++pings; });  // two handlers of one function are two sinks
  ping.Fire();
  EXPECT_EQ(pings, 2);
  EXPECT_FALSE(ping.IsEmpty());

  Signal<std::string, int> pair(Lifetime::Eternal());
  std::string seen;
  pair.Subscribe(Lifetime::Eternal(), [&](const std::string& s, const int& n) { seen = s + std::to_string(n); });
  pair.Fire("x", 2);
  EXPECT_EQ(seen, "x2");
}

TEST(Signal, FiresAndSubscriptionsFromManyThreads) {
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  Signal<int> signal(owner.Lifetime());
  std::atomic<int> total{0};
  signal.Subscribe(Lifetime::Eternal(), [&](const int& v) { total += v; });
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        auto sub = Lifetimes::Define(Lifetime::Eternal());
        signal.Subscribe(sub.Lifetime(), [](const int&) {});
        signal.Fire(1);
        sub.Terminate();
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(total.load(), 800);
  owner.Terminate();
  EXPECT_TRUE(signal.IsEmpty());
}

}  // namespace
}  // namespace orbisk
