// FrameDispatcher: the main thread's queue of actions from other threads, pumped once per frame.
//
// Producers on any thread call Dispatch, DispatchLater or DispatchWait; the frame loop calls PumpActionQueue on the
// main thread. The queue's lock is held only to append or to swap the queue out, never while an action runs, so an
// action may dispatch again. Which thread is the main one is set explicitly (BindToCurrentThread or SetMainThread);
// until then no thread is, and everything dispatched is queued.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/dispatcher.h"

namespace orbisk {

class FrameDispatcher final : public IDispatcher {
 public:
  FrameDispatcher() = default;
  // Drops what is still queued and releases its waiters, who see their action as not run.
  ~FrameDispatcher() override;
  FrameDispatcher(const FrameDispatcher&) = delete;
  FrameDispatcher& operator=(const FrameDispatcher&) = delete;

  // The game's dispatcher, registered by the engine component that pumps it. InvalidOperationError before one is
  // registered or after it was unregistered.
  static FrameDispatcher& Instance();
  // Registers `dispatcher` as the game's (nullptr unregisters). The caller keeps ownership.
  static void SetInstance(FrameDispatcher* dispatcher);

  void SetMainThread(std::thread::id id) { _mainThread.store(id, std::memory_order_release); }
  void BindToCurrentThread() { SetMainThread(std::this_thread::get_id()); }
  bool IsMainThread() const { return _mainThread.load(std::memory_order_acquire) == std::this_thread::get_id(); }

  void Dispatch(Action action) override;
  // Always queued, also on the main thread: it runs at the next pump.
  void DispatchLater(Action action);
  // Runs the action on the main thread and returns once it has: inline on the main thread, else after the pump that
  // runs it has run its whole batch. Returns true when the action ran (also when it raised: the pump logs that), and
  // false when ClearActionQueue or the dispatcher's end dropped it unrun; the caller is released either way.
  bool DispatchWait(Action action);

  // The per-frame pump, on the main thread: runs what was queued before it started, in order of queuing, logging
  // any action that raises, then releases the waiters of that batch. Each action, with what it captured, is let go
  // as soon as it has run. What the actions queue waits for the next pump.
  void PumpActionQueue();
  // Drops every queued action unrun, so that nothing queued before a restart runs after it; threads waiting in
  // DispatchWait for one of them are released with false.
  void ClearActionQueue();
  // Whether actions wait for the next pump.
  bool HasQueuedActions();
  // Called, on the queuing thread, after each action is queued: the frame loop that sleeps while nothing happens
  // wakes through it. Any thread may call it; null calls nothing.
  using WakeUp = void (*)();
  void SetWakeUp(WakeUp wakeUp) noexcept { _wakeUp.store(wakeUp, std::memory_order_release); }

 private:
  struct Waiter;
  struct Entry {
    Action action;
    std::shared_ptr<Waiter> waiter;  // set for DispatchWait
  };
  static void Release(std::vector<Entry>& entries, bool ran);
  void WakeTheLoop() const {
    if (WakeUp wakeUp = _wakeUp.load(std::memory_order_acquire)) wakeUp();
  }

  std::atomic<std::thread::id> _mainThread{};
  std::mutex _mutex;
  std::vector<Entry> _queue;
  // The last batch's vector, emptied, for the main thread's next pump to swap in.
  std::vector<Entry> _spare;
  std::atomic<WakeUp> _wakeUp{nullptr};
};

}  // namespace orbisk
