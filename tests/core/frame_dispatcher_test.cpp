#include "core/frame_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

using namespace std::chrono_literals;

// Waits for `future` while calling `poke`, so a test neither races the other thread nor hangs when it is wrong.
template <class T, class Poke>
bool ReadyWithin(std::future<T>& future, Poke poke, std::chrono::seconds limit = 10s) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (future.wait_for(1ms) != std::future_status::ready) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    poke();
  }
  return true;
}

TEST(FrameDispatcher, RunsInlineOnTheMainThreadAndQueuesFromOthers) {
  LogCapture log;
  FrameDispatcher dispatcher;
  dispatcher.BindToCurrentThread();
  std::vector<std::string> ran;

  dispatcher.Dispatch([&] { ran.push_back("inline"); });
  EXPECT_EQ(ran, std::vector<std::string>{"inline"});

  dispatcher.DispatchLater([&] { ran.push_back("later"); });
  std::thread([&] {
    dispatcher.Dispatch([&] { ran.push_back("worker"); });
    dispatcher.Dispatch([&] { throw InvalidOperationError("bad action"); });
    dispatcher.Dispatch([&] {
      ran.push_back("after-failure");
      dispatcher.DispatchLater([&] { ran.push_back("next-frame"); });
      dispatcher.Dispatch([&] { ran.push_back("nested-inline"); });
    });
  }).join();
  EXPECT_EQ(ran.size(), 1u);  // nothing queued runs before the pump

  dispatcher.PumpActionQueue();
  EXPECT_EQ(ran, (std::vector<std::string>{"inline", "later", "worker", "after-failure", "nested-inline"}));
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("bad action"), std::string::npos);

  dispatcher.PumpActionQueue();
  EXPECT_EQ(ran.back(), "next-frame");
  log.ExpectErrors(1);
}

TEST(FrameDispatcher, LetsGoOfEachActionAsSoonAsItHasRun) {
  FrameDispatcher dispatcher;
  dispatcher.BindToCurrentThread();
  auto frame = std::make_shared<std::string>("a received frame");
  std::weak_ptr<std::string> held = frame;
  bool goneBeforeTheNext = false;
  std::thread([&, frame = std::move(frame)]() mutable {
    dispatcher.Dispatch([frame = std::move(frame)] { EXPECT_EQ(*frame, "a received frame"); });
    dispatcher.Dispatch([&] { goneBeforeTheNext = held.expired(); });
  }).join();

  dispatcher.PumpActionQueue();
  EXPECT_TRUE(goneBeforeTheNext);
}

std::atomic<int> g_wakeUps{0};

// The pumps reuse their batches' room: long and short batches in turn, and a pump from inside an action, run each
// action once and in order, and none is left over for a later pump.
TEST(FrameDispatcher, RunsEachActionOnceOverBatchesOfEverySize) {
  FrameDispatcher dispatcher;
  dispatcher.BindToCurrentThread();
  std::vector<int> ran;
  int next = 0;
  const auto queue = [&](int count) {
    std::thread([&] {
      for (int i = 0; i < count; ++i) dispatcher.Dispatch([&ran, n = next++] { ran.push_back(n); });
    }).join();
  };
  for (const int count : {5000, 3, 0, 4000, 1}) {
    queue(count);
    dispatcher.PumpActionQueue();
  }
  queue(2);
  std::thread([&] {
    dispatcher.Dispatch([&] {
      ran.push_back(-1);
      queue(100);
      dispatcher.PumpActionQueue();
    });
  }).join();
  dispatcher.PumpActionQueue();
  dispatcher.PumpActionQueue();

  std::vector<int> expected;
  for (int i = 0; i < 9006; ++i) expected.push_back(i);
  expected.push_back(-1);
  for (int i = 9006; i < 9106; ++i) expected.push_back(i);
  EXPECT_EQ(ran, expected);
  EXPECT_FALSE(dispatcher.HasQueuedActions());
}

TEST(FrameDispatcher, EveryQueuedActionWakesTheLoop) {
  FrameDispatcher dispatcher;
  dispatcher.BindToCurrentThread();
  g_wakeUps = 0;
  dispatcher.SetWakeUp([] { ++g_wakeUps; });
  dispatcher.Dispatch([] {});
  EXPECT_EQ(g_wakeUps, 0) << "an action run at once wakes nothing";
  dispatcher.DispatchLater([] {});
  std::thread worker([&] {
    dispatcher.Dispatch([] {});
    dispatcher.DispatchWait([] {});
  });
  // The waiting dispatch is released by a pump, which it asks for through the wake-up.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (g_wakeUps < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(g_wakeUps, 3);
  dispatcher.PumpActionQueue();
  worker.join();
  dispatcher.SetWakeUp(nullptr);
  dispatcher.DispatchLater([] {});
  EXPECT_EQ(g_wakeUps, 3);
}

TEST(FrameDispatcher, DispatchWaitReturnsAfterItsActionRanEvenIfItRaised) {
  LogCapture log;
  FrameDispatcher dispatcher;
  dispatcher.BindToCurrentThread();
  bool ran = false;
  auto waited = std::async(std::launch::async, [&] {
    bool first = dispatcher.DispatchWait([&] { ran = true; });
    bool second = dispatcher.DispatchWait([] { throw InvalidOperationError("raised"); });
    return first && second;
  });
  ASSERT_TRUE(ReadyWithin(waited, [&] { dispatcher.PumpActionQueue(); }));
  EXPECT_TRUE(waited.get());
  EXPECT_TRUE(ran);
  log.ExpectErrors(1);
}

// A restart clears the queue: what was queued never runs, and a thread waiting for its action is let go instead of
// hanging for good, told that its action did not run.
TEST(FrameDispatcher, ClearActionQueueDropsActionsAndReleasesTheirWaiters) {
  FrameDispatcher dispatcher;
  dispatcher.BindToCurrentThread();
  std::atomic<int> ran{0};
  dispatcher.DispatchLater([&] { ++ran; });
  auto waited = std::async(std::launch::async, [&] { return dispatcher.DispatchWait([&] { ++ran; }); });
  ASSERT_TRUE(ReadyWithin(waited, [&] { dispatcher.ClearActionQueue(); }));
  EXPECT_FALSE(waited.get());
  dispatcher.PumpActionQueue();
  EXPECT_EQ(ran.load(), 0);
}

TEST(FrameDispatcher, InstanceFailsUntilOneIsRegistered) {
  EXPECT_THROW(FrameDispatcher::Instance(), InvalidOperationError);
  FrameDispatcher dispatcher;
  FrameDispatcher::SetInstance(&dispatcher);
  EXPECT_EQ(&FrameDispatcher::Instance(), &dispatcher);
  FrameDispatcher::SetInstance(nullptr);
  EXPECT_THROW(FrameDispatcher::Instance(), InvalidOperationError);
}

}  // namespace
}  // namespace orbisk
