// ScheduleInitializeManager: runs the start-up routines of the queued managers strictly one after another, in queue
// order, and finalizes each as soon as its own routine has ended, before the next starts. Managers queued while it
// runs are started in turn; the run ends the first time it finds the queue empty. It is itself never finalized.
//
// The routines run on the game's routine provider, so they outlive the screen that started the schedule; when the
// schedule's lifetime ends (a restart), the running routines are stopped and the queue is dropped, so no manager of
// an ended game is resumed or finalized.
#pragma once

#include <deque>
#include <memory>

#include "engine/scene/routine_provider.h"
#include "state/a_client_manager.h"

namespace orbisk {

class ScheduleInitializeManager final : public AClientManager {
 public:
  // The provider must outlive the lifetime.
  ScheduleInitializeManager(const Lifetime& lifetime, engine::IRoutineProvider& routines);
  ~ScheduleInitializeManager() override;

  // Duplicates are allowed: a manager queued twice runs twice. The manager must live as long as the lifetime.
  void AddToInitializeQueue(AClientManager& manager);
  // Starts the draining routine on the provider and ends when it has ended.
  engine::Routine Initialize() override;

  bool AllInitialized() const noexcept { return _done; }
  std::size_t QueueSize() const noexcept { return _queue.size(); }

 private:
  engine::Routine RunScheduleInitialise();
  void Stop();

  engine::IRoutineProvider& _routines;
  // Ends with the manager's lifetime, or with this object, whichever comes first.
  LifetimeDefinition _running;
  std::deque<AClientManager*> _queue;
  engine::RoutineHandle _drain;
  engine::RoutineHandle _current;
  bool _done = false;
};

}  // namespace orbisk
