#include "core/promise_task.h"
#include "core/promise_task_webgl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <coroutine>
#include <future>
#include <string>
#include <thread>

#include "core/errors.h"
#include "core/frame_dispatcher.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

using namespace std::chrono_literals;

std::string Text(const std::exception_ptr& error) { return ExceptionMessage(error); }

TEST(PromiseTask, CallbacksRunInCompletionOrderBeforeAndAfterCompletion) {
  struct Case {
    const char* name;
    bool reject;
    bool registerFirst;
    const char* expected;
  };
  const Case cases[] = {
      {"then, resolve", false, true, "value:7 end "},
      {"resolve, then", false, false, "value:7 end "},
      {"then, reject", true, true, "error:no end "},
      {"reject, then", true, false, "error:no end "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = PromiseTask<int>::Create();
    std::string seen;
    auto subscribe = [&] {
      task->Then(
          Lifetime::Eternal(), [&](const int& v) { seen += "value:" + std::to_string(v) + " "; },
          [&](const std::exception_ptr& e) { seen += "error:" + Text(e) + " "; });
      task->OnComplete(Lifetime::Eternal(), [&] { seen += "end "; });
    };
    if (c.registerFirst) subscribe();
    if (c.reject)
      task->Reject(std::make_exception_ptr(InvalidOperationError("no")));
    else
      task->Resolve(7);
    if (!c.registerFirst) subscribe();
    EXPECT_EQ(seen, c.expected);
    EXPECT_TRUE(task->Finished());
    EXPECT_EQ(task->Succeeded(), !c.reject);
  }
}

TEST(PromiseTask, KeepsProgressCallbacksUncalledAndLetsGoOfEveryCallbackOnCompletion) {
  auto task = PromiseTask<int>::Create();
  auto held = std::make_shared<int>(0);
  bool progressed = false;
  task->Then(
      Lifetime::Eternal(), [held](const int&) {}, [held](const std::exception_ptr&) {},
      [&, held](float) { progressed = true; });
  task->OnComplete(Lifetime::Eternal(), [held] {});
  EXPECT_EQ(held.use_count(), 5);
  task->Resolve(1);
  EXPECT_FALSE(progressed);
  EXPECT_EQ(held.use_count(), 1);  // what the callbacks held went with them
  task->Then(Lifetime::Eternal(), {}, {}, [&, held](float) { progressed = true; });
  EXPECT_EQ(held.use_count(), 1);  // a finished task keeps no progress callback
}

TEST(PromiseTask, FinishesOnlyOnce) {
  auto task = PromiseTask<std::string>::Create();
  task->Resolve("first");
  try {
    task->Resolve("second");
    FAIL();
  } catch (const InvalidOperationError& e) {
    EXPECT_EQ(e.Message(), "Cannot accept a task that is already finished");
  }
  try {
    task->Reject(std::make_exception_ptr(InvalidOperationError("late")));
    FAIL();
  } catch (const InvalidOperationError& e) {
    EXPECT_EQ(e.Message(), "Cannot reject a task that is already finished");
  }
  EXPECT_EQ(task->Result(), "first");
  EXPECT_EQ(task->Error(), nullptr);
}

// Each failing callback is logged (two records) and the others still run, for values and errors alike.
TEST(PromiseTask, AFailingCallbackDoesNotStopTheOthers) {
  for (bool reject : {false, true}) {
    SCOPED_TRACE(reject ? "reject" : "resolve");
    LogCapture log;
    auto task = PromiseTask<>::Create();
    std::string ran;
    for (char name : std::string("abc")) {
      auto call = [&ran, name] {
        ran += name;
        if (name == 'b') throw InvalidOperationError("callback b");
      };
      task->Then(Lifetime::Eternal(), call, [call](const std::exception_ptr&) { call(); });
    }
    task->OnComplete(Lifetime::Eternal(), [&] { ran += "!"; });
    if (reject)
      task->Reject(std::make_exception_ptr(IoError("down")));
    else
      task->Resolve();
    EXPECT_EQ(ran, "abc!");
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Reject: Problem executing callback:");
    EXPECT_NE(errors[1].find("callback b"), std::string::npos);
    log.ExpectErrors(2);
  }
}

// The owner of a callback is gone, and so is what the callback would touch: the task must not call it, neither when
// it completes later nor when it was already complete.
TEST(PromiseTask, NeverCallsBackAnOwnerThatEnded) {
  struct Screen {
    int shown = 0;
  };
  FrameDispatcher dispatcher;
  dispatcher.BindToCurrentThread();
  auto task = PromiseTask<int>::Create(&dispatcher);
  auto showing = Lifetimes::Define(Lifetime::Eternal());
  auto* screen = new Screen;
  task->Then(showing.Lifetime(), [screen](const int& v) { screen->shown = v; });
  task->OnComplete(showing.Lifetime(), [screen] { ++screen->shown; });
  showing.Terminate();
  delete screen;

  std::thread([&] { task->Resolve(5); }).join();
  dispatcher.PumpActionQueue();  // the deliveries arrive here and must find their owner ended

  auto* late = new Screen;
  auto ended = Lifetimes::Define(Lifetime::Eternal());
  ended.Terminate();
  task->Then(ended.Lifetime(), [late](const int& v) { late->shown = v; });
  EXPECT_EQ(late->shown, 0);
  delete late;
  EXPECT_THROW(task->Then(Lifetime(), [](const int&) {}), ArgumentNullError);
}

// Work on a thread of its own; its callbacks come back to the main thread through the dispatcher.
TEST(PromiseTask, ThreadedWorkReachesTheMainThreadThroughTheDispatcher) {
  FrameDispatcher dispatcher;
  dispatcher.BindToCurrentThread();
  std::promise<void> go;
  auto started = go.get_future().share();
  auto task = PromiseTask<int>::Run(
      [started](IPromiseTask<int>& t) {
        started.wait();
        t.Resolve(42);
      },
      &dispatcher);
  std::thread::id calledOn;
  int value = 0;
  task->Then(Lifetime::Eternal(), [&](const int& v) {
    value = v;
    calledOn = std::this_thread::get_id();
  });
  auto reader = std::async(std::launch::async, [&] { return task->Result(); });  // blocks until resolved
  EXPECT_EQ(reader.wait_for(20ms), std::future_status::timeout);
  go.set_value();
  EXPECT_EQ(reader.get(), 42);
  EXPECT_EQ(value, 0);  // not before the main thread's pump
  dispatcher.PumpActionQueue();
  EXPECT_EQ(value, 42);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST(PromiseTask, AWorkerThatRaisesRejectsItsTask) {
  auto task = PromiseTask<std::string>::Run([](IPromiseTask<std::string>&) { throw IoError("disk gone"); });
  task->Wait();
  EXPECT_FALSE(task->Succeeded());
  EXPECT_EQ(Text(task->Error()), "disk gone");
  EXPECT_THROW(task->Result(), IoError);

  // An error after the worker already finished its task has nobody to go to but the log.
  LogCapture log;
  auto done = PromiseTask<>::Run([](IPromiseTask<>& t) {
    t.Resolve();
    throw IoError("after the fact");
  });
  done->Wait();
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (log.Errors().size() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_NE(log.Errors()[1].find("after the fact"), std::string::npos);
  log.ExpectErrors(2);
}

// The shape in which a routine host awaits a task: ready is Finished, suspension hangs the resumption on the
// routine's lifetime through OnComplete, and resumption reads Result.
struct Routine {
  struct promise_type {
    Routine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  std::coroutine_handle<promise_type> handle;
};

template <class T>
struct Await {
  std::shared_ptr<IPromiseTask<T>> task;
  Lifetime routine;
  bool await_ready() const { return task->Finished(); }
  void await_suspend(std::coroutine_handle<> h) {
    task->OnComplete(routine, [h] { h.resume(); });
  }
  T await_resume() { return task->Result(); }
};

TEST(PromiseTask, CanBeAwaitedByARoutineOnTheMainThread) {
  FrameDispatcher dispatcher;
  dispatcher.BindToCurrentThread();
  auto task = PromiseTask<int>::Create(&dispatcher);
  auto stopped = PromiseTask<int>::Create(&dispatcher);
  auto running = Lifetimes::Define(Lifetime::Eternal()), halted = Lifetimes::Define(Lifetime::Eternal());
  std::vector<int> got;
  auto body = [&](std::shared_ptr<IPromiseTask<int>> t, Lifetime life) -> Routine {
    got.push_back(co_await Await<int>{t, life});
  };
  auto a = body(task, running.Lifetime());
  auto b = body(stopped, halted.Lifetime());
  halted.Terminate();  // a stopped routine is never resumed
  std::thread([&] {
    task->Resolve(3);
    stopped->Resolve(4);
  }).join();
  EXPECT_TRUE(got.empty());
  dispatcher.PumpActionQueue();
  EXPECT_EQ(got, std::vector<int>{3});
  EXPECT_TRUE(a.handle.done());
  EXPECT_FALSE(b.handle.done());
  a.handle.destroy();
  b.handle.destroy();
}

// The task of a build without threads never blocks: unfinished, it reads as an empty value; it can only be
// resolved, and it delivers as the threaded task does.
TEST(PromiseTaskWebGL, ReadsEmptyUntilResolvedAndCannotBeRejected) {
  auto task = PromiseTaskWebGL<std::shared_ptr<std::string>>::Create();
  task->Wait();
  EXPECT_EQ(task->Result(), nullptr);
  std::string seen;
  task->Then(Lifetime::Eternal(), [&](const std::shared_ptr<std::string>& v) { seen += "value:" + *v + " "; });
  task->OnComplete(Lifetime::Eternal(), [&] { seen += "end "; });
  EXPECT_THROW(task->Reject(std::make_exception_ptr(InvalidOperationError("no"))), InvalidOperationError);
  EXPECT_FALSE(task->Finished());
  task->Resolve(std::make_shared<std::string>("bytes"));
  EXPECT_EQ(seen, "value:bytes end ");
  ASSERT_TRUE(task->Succeeded());
  EXPECT_EQ(*task->Result(), "bytes");
  EXPECT_THROW(task->Resolve(nullptr), InvalidOperationError);
  auto done = PromiseTaskWebGL<>::Create();
  done->Resolve();
  EXPECT_TRUE(done->Finished());
}

}  // namespace
}  // namespace orbisk
