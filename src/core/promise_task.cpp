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

void PromiseCore::Wait() const {
  std::unique_lock lock(_mutex);
  if (_finished.load(std::memory_order_relaxed)) return;
  _released.wait(lock, [&] { return _delivered; });
}

const void* PromiseCore::Result() const {
  Wait();
  if (_error) std::rethrow_exception(_error);
  return _value.get();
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
  std::vector<Registered<OnValue>> onValue;
  std::vector<Registered<OnError>> onError;
  std::vector<Registered<OnEnd>> onEnd;
  {
    std::lock_guard lock(_mutex);
    if (_finished.load(std::memory_order_relaxed)) return false;
    _value = std::move(value);
    _error = std::move(error);
    onValue.swap(_onValue);
    onError.swap(_onError);
    onEnd.swap(_onEnd);
    _finished.store(true, std::memory_order_release);
  }
  if (!_error) {
    for (auto& entry : onValue) Guarded([&] { DeliverValue(entry.owner, std::move(entry.callback), _value); });
  } else {
    for (auto& entry : onError) Guarded([&] { DeliverError(entry.owner, std::move(entry.callback), _error); });
  }
  for (auto& entry : onEnd) Guarded([&] { Deliver(entry.owner, std::move(entry.callback)); });
  {
    std::lock_guard lock(_mutex);
    _delivered = true;
  }
  _released.notify_all();
  return true;
}

void PromiseCore::Then(const Lifetime& owner, OnValue onFulfilled, OnError onFailure) {
  if (owner.IsEmpty()) throw ArgumentNullError("lifetime");
  {
    std::lock_guard lock(_mutex);
    if (!_finished.load(std::memory_order_relaxed)) {
      if (onFulfilled) _onValue.push_back({owner, std::move(onFulfilled)});
      if (onFailure) _onError.push_back({owner, std::move(onFailure)});
      return;
    }
  }
  if (!_error && onFulfilled) DeliverValue(owner, std::move(onFulfilled), _value);
  if (_error && onFailure) DeliverError(owner, std::move(onFailure), _error);
}

void PromiseCore::OnComplete(const Lifetime& owner, OnEnd onEnd) {
  if (owner.IsEmpty()) throw ArgumentNullError("lifetime");
  if (!onEnd) throw ArgumentNullError("onEnd");
  {
    std::lock_guard lock(_mutex);
    if (!_finished.load(std::memory_order_relaxed)) {
      _onEnd.push_back({owner, std::move(onEnd)});
      return;
    }
  }
  Deliver(owner, std::move(onEnd));
}

void PromiseCore::DeliverValue(const Lifetime& owner, OnValue callback, std::shared_ptr<const void> value) {
  Deliver(owner, [callback = std::move(callback), value = std::move(value)] { callback(value.get()); });
}

void PromiseCore::DeliverError(const Lifetime& owner, OnError callback, std::exception_ptr error) {
  Deliver(owner, [callback = std::move(callback), error = std::move(error)] { callback(error); });
}

void PromiseCore::Deliver(const Lifetime& owner, std::function<void()> call) {
  std::function<void()> guarded = [owner, call = std::move(call)] {
    if (!owner.IsTerminated()) call();
  };
  if (_dispatcher)
    _dispatcher->Dispatch(std::move(guarded));
  else
    guarded();
}

}  // namespace orbisk::detail
