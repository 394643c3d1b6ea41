// The one front through which code starts routines: bound to a fixed host component, callable from any thread for
// starting (the routine then waits in a queue for the next pump on the main thread), and able to run an action once
// at the end of the current frame.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace orbisk::engine {

class IRoutineProvider {
 public:
  virtual ~IRoutineProvider() = default;
  // Main thread only.
  virtual RoutineHandle StartRoutine(Routine routine) = 0;
  virtual void StopRoutine(const RoutineHandle& routine) = 0;
  // Runs `action` once at the end of this frame; stopping the returned routine first means it never runs.
  virtual RoutineHandle RunInEndOfFrame(std::function<void()> action) = 0;
  // Any thread: queues the routine for the next PumpRoutineQueue.
  virtual void StartRoutineThreadSafe(Routine routine) = 0;
  // Main thread, once per frame: starts what other threads queued, in the order queued.
  virtual void PumpRoutineQueue() = 0;
};

class RoutineProvider final : public IRoutineProvider {
 public:
  // Every routine of this provider runs on `host`; NullReferenceError when it is gone by the time one starts.
  explicit RoutineProvider(Handle<Component> host);

  RoutineHandle StartRoutine(Routine routine) override;
  void StopRoutine(const RoutineHandle& routine) override;
  RoutineHandle RunInEndOfFrame(std::function<void()> action) override;
  void StartRoutineThreadSafe(Routine routine) override;
  // A queued routine that cannot start (its host is gone or inactive) is logged; the others still start.
  void PumpRoutineQueue() override;

  const Handle<Component>& Host() const noexcept { return _host; }

 private:
  Handle<Component> _host;
  // Read without the lock by the pump, so that an empty queue costs one load.
  std::atomic<bool> _isQueueInvoke{false};
  std::mutex _lock;
  std::vector<Routine> _multiThreadQueue;  // guarded by _lock
  std::vector<Routine> _cacheThreadQueue;  // main thread only
};

// A component with no behaviour of its own, to host routines on an object made for them.
class EmptyBehaviour final : public Component {};

}  // namespace orbisk::engine
