/*
 * Runs work on pool threads and checks that its value or exception comes back on the thread that
 * pumps the dispatcher. The fixture makes the test's own thread that one, so nothing is delivered
 * until a test pumps. The result type is also resolved by hand, without a pool, to fix its rules
 * on callbacks and repeated completion. The last test uses the pool alone.
 */
#include "core/thread_pool_executor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/frame_dispatcher.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

using namespace std::chrono_literals;

// The main thread's side: a dispatcher bound to the test's thread, pumped until the result completes.
struct Executor : ::testing::Test {
  Executor() { dispatcher.BindToCurrentThread(); }
  // The deadline turns a lost completion into a failure instead of a hang. A failed ASSERT leaves
  // only this function, not the test that called it.
  template <class R>
  void PumpUntilCompleted(const R& result) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!result->IsCompleted() && std::chrono::steady_clock::now() < deadline) {
      dispatcher.PumpActionQueue();
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(result->IsCompleted());
  }
  // Members are destroyed in reverse order, so the dispatcher outlives the pool whose work reports
  // to it.
  FrameDispatcher dispatcher;
  ThreadPool pool{2};
};

TEST_F(Executor, DeliversTheValueOnTheMainThread) {
  ThreadPoolExecutor executor(dispatcher, {}, &pool);
  std::thread::id workedOn, calledOn;
  auto result = executor.QueueUserWorkItem([&] {
    workedOn = std::this_thread::get_id();
    return std::vector<int>{1, 2, 3};
  });
  size_t cells = 0;
  // The worker may have finished already, but completion waits for the pump, so the callback still
  // runs on this thread.
  result->Then(Lifetime::Eternal(), [&](const std::vector<int>& v) {
    cells = v.size();
    calledOn = std::this_thread::get_id();
  });
  PumpUntilCompleted(result);
  EXPECT_EQ(cells, 3u);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_NE(workedOn, std::this_thread::get_id());
  EXPECT_EQ(result->Result().size(), 3u);
  EXPECT_EQ(result->Error(), nullptr);

  bool silent = false;
  auto done = executor.QueueUserWorkItem([&] { silent = true; });  // no value, no callbacks
  PumpUntilCompleted(done);
  EXPECT_TRUE(silent);
  EXPECT_EQ(done->Error(), nullptr);
}

TEST_F(Executor, AFailureIsLoggedFirstThenHandedToTheFailureCallback) {
  std::vector<std::string> order;
  ThreadPoolExecutor executor(
      dispatcher, [&](const std::exception_ptr& e) { order.push_back("logged " + ExceptionMessage(e)); }, &pool);
  // The return type must be spelled out: a lambda that only throws would be deduced as void, and
  // the callbacks below take an int.
  auto result = executor.QueueUserWorkItem([]() -> int { throw DataError("bad rows"); });
  result->Then(
      Lifetime::Eternal(), [&](const int&) { order.push_back("success"); },
      [&](const std::exception_ptr& e) { order.push_back("failed " + ExceptionMessage(e)); });
  PumpUntilCompleted(result);
  EXPECT_EQ(order, (std::vector<std::string>{"logged bad rows", "failed bad rows"}));
  // Result() rethrows the stored exception with its own type, and can do so after the failure
  // callback has had it.
  EXPECT_THROW(result->Result(), DataError);

  // After completion, Then calls the matching callback at once.
  result->Then(
      Lifetime::Eternal(), [&](const int&) { order.push_back("late success"); },
      [&](const std::exception_ptr&) { order.push_back("late failure"); });
  EXPECT_EQ(order.back(), "late failure");
}

TEST(ThreadPoolResult, OneCallbackOfEachKindAndOnlyOneCompletion) {
  ThreadPoolResult<int> result;
  std::string calls;
  auto gone = Lifetimes::Define(Lifetime::Eternal());
  result.Then(
      Lifetime::Eternal(), [&](const int&) { calls += "first "; },
      [&](const std::exception_ptr&) { calls += "first-fail "; });
  // This success callback replaces the first one, so "first " never appears. The untyped callback
  // registered next does not displace it.
  result.Then(Lifetime::Eternal(), [&](const int& v) { calls += "second:" + std::to_string(v) + " "; });
  result.Then(gone.Lifetime(), [&] { calls += "untyped "; });
  gone.Terminate();
  // Asking for the value too early throws; it does not wait.
  EXPECT_THROW(result.Result(), InvalidOperationError);
  // The first completion wins. The 5 and the late error are dropped, so the value stays 4 and
  // Error() stays null.
  result.Resolve(4);
  result.Resolve(5);
  result.Resolve(std::make_exception_ptr(IoError("late")));
  EXPECT_EQ(calls, "second:4 ");  // the untyped callback's owner had ended
  EXPECT_EQ(result.Result(), 4);
  EXPECT_EQ(result.Error(), nullptr);

  ThreadPoolResult<> failed;
  failed.Then(Lifetime::Eternal(), [&] { calls += "no"; });
  // An empty success callback is accepted, and the failure callback beside it is still kept.
  failed.Then(Lifetime::Eternal(), {}, [&](const std::exception_ptr&) { calls += "kept-fail"; });
  failed.Resolve(std::make_exception_ptr(IoError("x")));
  EXPECT_EQ(calls, "second:4 kept-fail");
}

TEST(ThreadPool, RunsEveryQueuedItemOnItsWorkers) {
  // Declared outside the block so that it outlives the pool whose items increment it.
  std::atomic<int> done{0};
  {
    ThreadPool pool(3);
    EXPECT_EQ(pool.WorkerCount(), 3u);
    // The loop below waits for all 100 items while the pool is alive, so the count does not depend
    // on what the pool's destructor does with queued work.
    for (int i = 0; i < 100; ++i) pool.Queue([&] { ++done; });
    while (done < 100) std::this_thread::yield();
  }
  EXPECT_EQ(done.load(), 100);
  EXPECT_GE(ThreadPool::Shared().WorkerCount(), 2u);
}

}  // namespace
}  // namespace orbisk
