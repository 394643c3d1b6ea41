/*
 * Finishes a task once, with a value or an error, and hands the outcome to its callbacks. Resolve
 * and Reject both go through Complete, which records the outcome and takes the callback lists
 * under the mutex, then delivers outside it. Then and OnComplete test the finished flag under that
 * same mutex, so a callback is either queued before completion or delivered at once. Result waits
 * on a separate event, which Complete sets last.
 */
#include "core/promise_task.h"

#include "core/log.h"

namespace orbisk::detail {

void LogPromiseCallbackError(const std::exception_ptr& error) {
  Log::Error("Reject: Problem executing callback:");
  Log::Exception(error);
}

void LogLateWorkerError(const std::exception_ptr& error) {
  Log::Error("A task's worker failed after the task had finished:");
  Log::Exception(error);
}

PromiseCore::~PromiseCore() {
  if (!_thread.joinable()) return;
  // The worker may hold the last reference; it is past its work then and ends on its own.
  if (_thread.get_id() == std::this_thread::get_id())
    _thread.detach();
  else
    _thread.join();
}

void ManualResetEvent::Set() {
  {
    std::lock_guard lock(_mutex);
    _set = true;
  }
  _signalled.notify_all();
}

void ManualResetEvent::Wait() const {
  std::unique_lock lock(_mutex);
  // The predicate covers both a Set that came before this call and a spurious wake-up.
  _signalled.wait(lock, [&] { return _set; });
}

const void* PromiseCore::Result() const {
  Wait();
  if (_exception) std::rethrow_exception(_exception);
  return _result.get();
}

void PromiseCore::Reject(std::exception_ptr error) {
  if (!error) throw ArgumentNullError("error");
  if (!Complete(nullptr, std::move(error)))
    throw InvalidOperationError("Cannot reject a task that is already finished");
}

void PromiseCore::Resolve(std::shared_ptr<const void> value) {
  if (!Complete(std::move(value), nullptr))
    throw InvalidOperationError("Cannot accept a task that is already finished");
}

namespace {

// Covers only what is raised during the delivery itself; a call that the dispatcher runs later is
// outside this try.
template <class F>
void Guarded(const F& deliver) {
  try {
    deliver();
  } catch (...) {
    LogPromiseCallbackError(std::current_exception());
  }
}

}  // namespace

bool PromiseCore::Complete(std::shared_ptr<const void> value, std::exception_ptr error) {
  std::vector<Registered<OnValue>> successCallbacks;
  std::vector<Registered<OnError>> failureCallbacks;
  std::vector<Registered<OnEnd>> endCallbacks;
  {
    std::lock_guard lock(_mutex);
    // When two threads race to finish the task, the second stops here and leaves the first outcome
    // untouched.
    if (_finished.load(std::memory_order_relaxed)) return false;
    _result = std::move(value);
    _exception = std::move(error);
    // Swapping into locals lets the callbacks run without the lock, so one that calls Then on this
    // task does not lock the mutex twice.
    successCallbacks.swap(_successCallbacks);
    failureCallbacks.swap(_failureCallbacks);
    endCallbacks.swap(_endCallbacks);
    _progressCallbacks.clear();
    // Stored after the outcome: the release pairs with the acquire in Finished(), so a thread that
    // sees true without the lock also sees _result and _exception.
    _finished.store(true, std::memory_order_release);
  }
  // Each failure callback is guarded on its own, like the value callbacks: one that raises must not keep the
  // others from hearing of the failure.
  if (!_exception) {
    for (auto& entry : successCallbacks)
      Guarded([&] { DeliverValue(entry.owner, std::move(entry.callback), _result); });
  } else {
    for (auto& entry : failureCallbacks)
      Guarded([&] { DeliverError(entry.owner, std::move(entry.callback), _exception); });
  }
  FireEndCallbacks(endCallbacks);
  _waitHandle.Set();
  return true;
}

void PromiseCore::FireEndCallbacks(std::vector<Registered<OnEnd>>& endCallbacks) {
  for (auto& entry : endCallbacks) Guarded([&] { Deliver(entry.owner, std::move(entry.callback)); });
}

void PromiseCore::Then(const Lifetime& owner, OnValue onFulfilled, OnError onFailure, OnProgress onProgress) {
  if (owner.IsEmpty()) throw ArgumentNullError("lifetime");
  {
    std::lock_guard lock(_mutex);
    if (!_finished.load(std::memory_order_relaxed)) {
      if (onFulfilled) _successCallbacks.push_back({owner, std::move(onFulfilled)});
      if (onFailure) _failureCallbacks.push_back({owner, std::move(onFailure)});
      if (onProgress) _progressCallbacks.push_back({owner, std::move(onProgress)});
      return;
    }
  }
  // The outcome no longer changes once the task has finished, so it is read here without the lock.
  if (!_exception && onFulfilled) DeliverValue(owner, std::move(onFulfilled), _result);
  if (_exception && onFailure) DeliverError(owner, std::move(onFailure), _exception);
}

void PromiseCore::OnComplete(const Lifetime& owner, OnEnd onEnd) {
  if (owner.IsEmpty()) throw ArgumentNullError("lifetime");
  if (!onEnd) throw ArgumentNullError("onEnd");
  {
    std::lock_guard lock(_mutex);
    if (!_finished.load(std::memory_order_relaxed)) {
      _endCallbacks.push_back({owner, std::move(onEnd)});
      return;
    }
  }
  Deliver(owner, std::move(onEnd));
}

void PromiseCore::DeliverValue(const Lifetime& owner, OnValue callback, std::shared_ptr<const void> value) {
  // The closure shares ownership of the value, so the address stays valid until a queued call has
  // run.
  Deliver(owner, [callback = std::move(callback), value = std::move(value)] { callback(value.get()); });
}

void PromiseCore::DeliverError(const Lifetime& owner, OnError callback, std::exception_ptr error) {
  Deliver(owner, [callback = std::move(callback), error = std::move(error)] { callback(error); });
}

void PromiseCore::Deliver(const Lifetime& owner, std::function<void()> call) {
  // Holds its own copy of the lifetime, so an owner that ends while the call is queued still stops
  // it.
  std::function<void()> guarded = [owner, call = std::move(call)] {
    if (!owner.IsTerminated()) call();
  };
  if (CanDispatch())
    _dispatcher->Dispatch(std::move(guarded));
  else
    guarded();
}

}  // namespace orbisk::detail
