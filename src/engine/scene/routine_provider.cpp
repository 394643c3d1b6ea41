/*
 * Starts routines on one fixed host, either directly or through a locked queue that any thread
 * fills and PumpRoutineQueue drains.
 */
#include "engine/scene/routine_provider.h"

#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {
namespace {

// Takes the action by value so that it lives in the coroutine's frame across the wait.
Routine RunInEndOfFrameInternal(std::function<void()> action) {
  co_await EndOfFrame{};
  action();
}

}  // namespace

RoutineProvider::RoutineProvider(Handle<Component> host) : _host(std::move(host)) {
  _multiThreadQueue.reserve(8);
  _cacheThreadQueue.reserve(8);
}

RoutineHandle RoutineProvider::StartRoutine(Routine routine) { return _host->StartRoutine(std::move(routine)); }

void RoutineProvider::StopRoutine(const RoutineHandle& routine) {
  if (Component* host = _host.Get()) {
    host->StopRoutine(routine);
  } else {
    // A routine can be stopped without its host, through its own runner.
    routine.Stop();
  }
}

RoutineHandle RoutineProvider::RunInEndOfFrame(std::function<void()> action) {
  if (!action) throw ArgumentNullError("action");
  return StartRoutine(RunInEndOfFrameInternal(std::move(action)));
}

void RoutineProvider::StartRoutineThreadSafe(Routine routine) {
  std::lock_guard lock(_lock);
  _multiThreadQueue.push_back(std::move(routine));
  _isQueueInvoke.store(true, std::memory_order_release);
}

void RoutineProvider::PumpRoutineQueue() {
  if (!_isQueueInvoke.load(std::memory_order_acquire)) return;
  _cacheThreadQueue.clear();
  {
    std::lock_guard lock(_lock);
    for (auto& routine : _multiThreadQueue) _cacheThreadQueue.push_back(std::move(routine));
    _multiThreadQueue.clear();
    // Cleared under the lock: done later, it could wipe the mark of a routine pushed meanwhile.
    _isQueueInvoke.store(false, std::memory_order_release);
  }
  // The lock is released by now, since a first step runs here and may queue another routine, which
  // waits for the next pump.
  for (auto& routine : _cacheThreadQueue) {
    try {
      StartRoutine(std::move(routine));
    } catch (...) {
      Log::Exception(std::current_exception(), _host.Get());
    }
  }
  _cacheThreadQueue.clear();
}

}  // namespace orbisk::engine
