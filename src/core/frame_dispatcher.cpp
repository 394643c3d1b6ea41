#include "core/frame_dispatcher.h"

#include <condition_variable>
#include <optional>

#include "core/errors.h"
#include "core/log.h"

namespace orbisk {

struct FrameDispatcher::Waiter {
  std::mutex mutex;
  std::condition_variable released;
  std::optional<bool> ran;

  void Release(bool value) {
    {
      std::lock_guard lock(mutex);
      ran = value;
    }
    released.notify_all();
  }
  bool Wait() {
    std::unique_lock lock(mutex);
    while (!ran.has_value()) released.wait(lock);
    return *ran;
  }
};

namespace {
std::atomic<FrameDispatcher*> g_instance{nullptr};
}

FrameDispatcher::~FrameDispatcher() { ClearActionQueue(); }

FrameDispatcher& FrameDispatcher::Instance() {
  FrameDispatcher* instance = g_instance.load(std::memory_order_acquire);
  if (!instance) {
    throw InvalidOperationError(
        "The dispatcher cannot be used until it is attached to a scene object and initialised.");
  }
  return *instance;
}

void FrameDispatcher::SetInstance(FrameDispatcher* dispatcher) {
  g_instance.store(dispatcher, std::memory_order_release);
}

void FrameDispatcher::Dispatch(Action action) {
  if (IsMainThread()) {
    action();
    return;
  }
  DispatchLater(std::move(action));
}

void FrameDispatcher::DispatchLater(Action action) {
  {
    std::lock_guard lock(_mutex);
    _queue.push_back({std::move(action), nullptr});
  }
  WakeTheLoop();
}

bool FrameDispatcher::DispatchWait(Action action) {
  if (IsMainThread()) {
    action();
    return true;
  }
  auto waiter = std::make_shared<Waiter>();
  {
    std::lock_guard lock(_mutex);
    _queue.push_back({std::move(action), waiter});
  }
  WakeTheLoop();
  return waiter->Wait();
}

bool FrameDispatcher::HasQueuedActions() {
  std::lock_guard lock(_mutex);
  return !_queue.empty();
}

void FrameDispatcher::PumpActionQueue() {
  // The two vectors trade places and keep their room: a long batch grew the queue by doublings on the queuing thread,
  // and letting such a block go on each pump made the allocator gather every small block freed since (the frames'
  // bytes) into larger ones, which the next burst's frames split again.
  std::vector<Entry> batch;
  {
    std::lock_guard lock(_mutex);
    if (_queue.empty()) return;
    batch.swap(_spare);
    batch.swap(_queue);
  }
  for (auto& entry : batch) {
    try {
      entry.action();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
    // What the action holds (a received frame, its bytes) goes while it is still in the cache, and not in a second
    // walk over the whole batch at its end, which for a long batch reads it all again from memory.
    entry.action = nullptr;
  }
  Release(batch, true);
  batch.clear();
  _spare = std::move(batch);
}

void FrameDispatcher::ClearActionQueue() {
  std::vector<Entry> dropped;
  {
    std::lock_guard lock(_mutex);
    dropped.swap(_queue);
  }
  Release(dropped, false);
}

void FrameDispatcher::Release(std::vector<Entry>& entries, bool ran) {
  for (auto& entry : entries) {
    if (entry.waiter) entry.waiter->Release(ran);
  }
}

}  // namespace orbisk
