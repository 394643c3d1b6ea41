// Promise tasks: the result of a server request or of background work, finished once with a value or an error.
//
// Callbacks name their owner: Then and OnComplete take a Lifetime, and a callback never runs once that lifetime has
// ended (it is checked just before the call, on the thread that calls it). A task with a dispatcher hands every
// callback to it, which is how results made on other threads reach the main thread; without one, callbacks run on
// the completing thread. Callbacks registered after completion are delivered at once.
//
// Completion order: state set, value or error callbacks, end callbacks (OnComplete), then waiting readers released.
// Progress callbacks are kept until the task finishes; no task reports progress, so none is ever called.
// A task's callback lists are emptied when it finishes, so that what the callbacks hold (often the task itself)
// goes with them.
//
// Awaiting from a coroutine: await_ready is Finished(); await_suspend registers OnComplete(routine's lifetime,
// resume), which reaches the main thread through the dispatcher and never resumes a routine that was stopped;
// await_resume is Result(), which then does not block and rethrows the task's error.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

#include "core/dispatcher.h"
#include "core/errors.h"
#include "core/lifetime.h"

namespace orbisk {

// What every task offers, whatever its value.
class IPromiseTaskBase {
 public:
  using OnError = std::function<void(const std::exception_ptr&)>;
  using OnProgress = std::function<void(float fraction)>;
  using OnEnd = std::function<void()>;

  virtual ~IPromiseTaskBase() = default;
  // Whether the task has been resolved or rejected; may be polled from any thread.
  virtual bool Finished() const noexcept = 0;
  // Finished with a value.
  virtual bool Succeeded() const noexcept = 0;
  // The error of a rejected task; null otherwise.
  virtual std::exception_ptr Error() const noexcept = 0;
  // Blocks the calling thread until the task has finished and delivered its callbacks.
  virtual void Wait() const = 0;
  // Finishes the task with an error. InvalidOperationError "Cannot reject a task that is already finished".
  virtual void Reject(std::exception_ptr error) = 0;
  // Registers a callback for the task's end, success or failure, after the value or error callbacks.
  virtual void OnComplete(const Lifetime& owner, OnEnd onEnd) = 0;
};

namespace detail {

template <class T>
struct PromiseValue {
  using Stored = T;
  using OnValue = std::function<void(const T&)>;
};
template <>
struct PromiseValue<void> {
  using Stored = std::monostate;
  using OnValue = std::function<void()>;
};

// Resolve takes the value, or nothing for a task without one.
template <class T>
class PromiseResolve {
 public:
  virtual ~PromiseResolve() = default;
  // InvalidOperationError "Cannot accept a task that is already finished".
  virtual void Resolve(T value) = 0;
};
template <>
class PromiseResolve<void> {
 public:
  virtual ~PromiseResolve() = default;
  virtual void Resolve() = 0;
};

// Logs a callback that raised while the task delivered it; the other callbacks still run.
void LogPromiseCallbackError(const std::exception_ptr& error);
// Logs a worker's error that came after its task had already finished, when nobody can be told any more.
void LogLateWorkerError(const std::exception_ptr& error);

}  // namespace detail

template <class T = void>
class IPromiseTask : public IPromiseTaskBase, public detail::PromiseResolve<T> {
 public:
  using OnValue = typename detail::PromiseValue<T>::OnValue;

  // The value; blocks until the task has finished, and rethrows the error of a rejected task.
  virtual T Result() const = 0;
  // Registers a value callback, an error callback and a progress callback (any may be empty). On a finished task
  // the matching one is delivered at once, and an error it raises inline reaches the caller.
  virtual IPromiseTask& Then(const Lifetime& owner, OnValue onFulfilled, OnError onFailure = {},
                             OnProgress onProgress = {}) = 0;
};

namespace detail {

// A callback and the lifetime that owns it.
template <class F>
struct Registered {
  Lifetime owner;
  F callback;
};

// Unsignalled until Set; once set, every Wait passes at once.
class ManualResetEvent {
 public:
  void Set();
  void Wait() const;

 private:
  mutable std::mutex _mutex;
  mutable std::condition_variable _signalled;
  bool _set = false;
};

// What every task keeps whatever its value: the state, the value as an untyped pointer, the callbacks, the
// waiting readers and the worker thread. Compiled once for all tasks; the typed task only converts.
class PromiseCore {
 public:
  using OnError = IPromiseTaskBase::OnError;
  using OnProgress = IPromiseTaskBase::OnProgress;
  using OnEnd = IPromiseTaskBase::OnEnd;
  // A value callback, handed the value's address.
  using OnValue = std::function<void(const void* value)>;

  explicit PromiseCore(IDispatcher* dispatcher) noexcept : _dispatcher(dispatcher) {}
  ~PromiseCore();
  PromiseCore(const PromiseCore&) = delete;
  PromiseCore& operator=(const PromiseCore&) = delete;

  bool Finished() const noexcept { return _finished.load(std::memory_order_acquire); }
  bool Succeeded() const noexcept { return Finished() && !_exception; }
  std::exception_ptr Error() const noexcept { return Finished() ? _exception : nullptr; }
  void Wait() const { _waitHandle.Wait(); }
  // Waits, then rethrows the error or gives the value's address.
  const void* Result() const;

  void Reject(std::exception_ptr error);
  // InvalidOperationError when the task had already finished.
  void Resolve(std::shared_ptr<const void> value);
  // Finishes the task; false when it had already finished. Callbacks are delivered outside the lock.
  bool Complete(std::shared_ptr<const void> value, std::exception_ptr error);

  void Then(const Lifetime& owner, OnValue onFulfilled, OnError onFailure, OnProgress onProgress);
  void OnComplete(const Lifetime& owner, OnEnd onEnd);

  // The thread that runs the task's work; joined (or let go, by itself) when the task goes.
  void SetWorker(std::thread worker) { _thread = std::move(worker); }

 private:
  // Whether callbacks go through the dispatcher rather than running on the calling thread.
  bool CanDispatch() const noexcept { return _dispatcher != nullptr; }
  // Delivers each end callback in order; one that raises is logged and the next follows.
  void FireEndCallbacks(std::vector<Registered<OnEnd>>& endCallbacks);
  void DeliverValue(const Lifetime& owner, OnValue callback, std::shared_ptr<const void> value);
  void DeliverError(const Lifetime& owner, OnError callback, std::exception_ptr error);
  // Through the dispatcher when there is one; the owner is checked just before the call.
  void Deliver(const Lifetime& owner, std::function<void()> call);

  IDispatcher* const _dispatcher;
  // Guards the state and the callback lists.
  mutable std::mutex _mutex;
  std::vector<Registered<OnEnd>> _endCallbacks;
  std::exception_ptr _exception;
  std::vector<Registered<OnError>> _failureCallbacks;
  std::atomic<bool> _finished{false};
  std::vector<Registered<OnProgress>> _progressCallbacks;
  std::shared_ptr<const void> _result;
  std::vector<Registered<OnValue>> _successCallbacks;
  std::thread _thread;
  // Set once the task has finished and delivered its callbacks.
  ManualResetEvent _waitHandle;
};

// Overrides Resolve for both forms, with the value or without one, and hands it to the task.
template <class Task, class T>
class PromiseTaskResolver : public IPromiseTask<T> {
 public:
  void Resolve(T value) override {
    static_cast<Task*>(this)->_core.Resolve(std::make_shared<const T>(std::move(value)));
  }
};
template <class Task>
class PromiseTaskResolver<Task, void> : public IPromiseTask<void> {
 public:
  void Resolve() override { static_cast<Task*>(this)->_core.Resolve(std::make_shared<const std::monostate>()); }
};

}  // namespace detail

template <class T = void>
class PromiseTask final : public detail::PromiseTaskResolver<PromiseTask<T>, T> {
  struct Key {};

 public:
  using typename IPromiseTask<T>::OnValue;
  using typename IPromiseTaskBase::OnEnd;
  using typename IPromiseTaskBase::OnError;
  using typename IPromiseTaskBase::OnProgress;
  // The work of a task that runs on a thread of its own; it is handed the task to resolve or reject. One worker type
  // serves the task with a value and the one without.
  using PromiseTaskAutoThreadGenericDelegate = std::function<void(IPromiseTask<T>& task)>;
  using PromiseTaskAutoThreadDelegate = PromiseTaskAutoThreadGenericDelegate;

  // An unfinished task. The dispatcher, when given, must outlive every delivery of the task.
  static std::shared_ptr<PromiseTask> Create(IDispatcher* dispatcher = nullptr) {
    return std::make_shared<PromiseTask>(Key{}, dispatcher);
  }
  // An unfinished task whose `work` starts at once on a new thread of its own. The work resolves or rejects the
  // task; an error it raises rejects it (or is logged, when the task had already finished). The thread holds the
  // task until the work returns.
  static std::shared_ptr<PromiseTask> Run(PromiseTaskAutoThreadDelegate work, IDispatcher* dispatcher = nullptr) {
    if (!work) throw ArgumentNullError("taskAction");
    auto task = Create(dispatcher);
    task->_core.SetWorker(std::thread([task, work = std::move(work)] {
      try {
        work(*task);
      } catch (...) {
        auto error = std::current_exception();
        if (!task->_core.Complete(nullptr, error)) detail::LogLateWorkerError(error);
      }
    }));
    return task;
  }

  PromiseTask(Key, IDispatcher* dispatcher) : _core(dispatcher) {}

  bool Finished() const noexcept override { return _core.Finished(); }
  bool Succeeded() const noexcept override { return _core.Succeeded(); }
  std::exception_ptr Error() const noexcept override { return _core.Error(); }
  void Wait() const override { _core.Wait(); }

  T Result() const override {
    [[maybe_unused]] const void* value = _core.Result();
    if constexpr (!std::is_void_v<T>) return *static_cast<const T*>(value);
  }

  void Reject(std::exception_ptr error) override { _core.Reject(std::move(error)); }

  PromiseTask& Then(const Lifetime& owner, OnValue onFulfilled, OnError onFailure = {},
                    OnProgress onProgress = {}) override {
    detail::PromiseCore::OnValue untyped;
    if (onFulfilled) {
      untyped = [callback = std::move(onFulfilled)](const void* value) {
        if constexpr (std::is_void_v<T>)
          callback();
        else
          callback(*static_cast<const T*>(value));
      };
    }
    _core.Then(owner, std::move(untyped), std::move(onFailure), std::move(onProgress));
    return *this;
  }

  void OnComplete(const Lifetime& owner, OnEnd onEnd) override { _core.OnComplete(owner, std::move(onEnd)); }

 private:
  friend class detail::PromiseTaskResolver<PromiseTask, T>;

  detail::PromiseCore _core;
};

}  // namespace orbisk
