/*
 * Drains the queue in one routine that starts each manager's routine on the provider and waits for
 * it, while Stop, run when _running ends, clears the queue and halts both handles.
 */
#include "state/schedule_initialize_manager.h"

namespace orbisk {

ScheduleInitializeManager::ScheduleInitializeManager(const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : AClientManager(lifetime), _routines(routines), _running(Lifetimes::Define(lifetime, "Schedule")) {
  _running.Lifetime().AddAction([this] { Stop(); });
}

// The queue and the handles are declared after _running and so destroyed before it; terminating
// here lets Stop run while they still exist.
ScheduleInitializeManager::~ScheduleInitializeManager() { _running.Terminate(); }

void ScheduleInitializeManager::Stop() {
  _queue.clear();
  if (_current) _current.Stop();
  if (_drain) _drain.Stop();
}

void ScheduleInitializeManager::AddToInitializeQueue(AClientManager& manager) {
  if (_running.IsTerminated()) return;
  _queue.push_back(&manager);
}

engine::Routine ScheduleInitializeManager::Initialize() {
  if (_running.IsTerminated()) co_return;
  _drain = _routines.StartRoutine(RunScheduleInitialise());
  co_await _drain;
}

engine::Routine ScheduleInitializeManager::RunScheduleInitialise() {
  while (!_queue.empty()) {
    AClientManager* manager = _queue.front();
    _queue.pop_front();
    _current = _routines.StartRoutine(manager->Initialize());
    co_await _current;
    manager->FinalizeInit();
  }
  _done = true;
}

}  // namespace orbisk
