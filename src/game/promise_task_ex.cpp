/*
 * Polls a task once per frame until it has finished; Wait checks the task and starts the polling
 * routine.
 */
#include "game/promise_task_ex.h"

namespace orbisk::PromiseTaskEx {

engine::Routine WaitCore(std::shared_ptr<IPromiseTaskBase> task) {
  co_await engine::NextFrame{};
  while (!task->Finished()) co_await engine::NextFrame{};
  if (auto error = task->Error()) std::rethrow_exception(error);
}

engine::RoutineHandle Wait(std::shared_ptr<IPromiseTaskBase> task) {
  // Checked here so that the caller gets the error, not the routine a frame later.
  if (!task) throw ArgumentNullError("task");
  return Game::RoutineProvider().StartRoutine(WaitCore(std::move(task)));
}

}  // namespace orbisk::PromiseTaskEx
