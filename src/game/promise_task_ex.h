// Waiting for a task inside a routine on the game's own object, one frame at a time, for code that goes on in a
// routine rather than in a callback. The routine always takes at least one frame, also for a task finished before.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/promise_task.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_provider.h"
#include "game/game.h"

namespace orbisk::PromiseTaskEx {

// Ends once the task has finished; a rejected task raises its error inside the routine, which ends it (the routine
// runner logs it).
engine::Routine WaitCore(std::shared_ptr<IPromiseTaskBase> task);

// Hands the typed result to `action` in the first frame that finds the task finished (never in the first frame);
// a failed task, or an error of the action, is logged and goes no further.
template <class T>
engine::Routine WaitCore(std::shared_ptr<IPromiseTask<T>> task, typename IPromiseTask<T>::OnValue action) {
  co_await engine::NextFrame{};
  while (!task->Finished()) co_await engine::NextFrame{};
  try {
    if constexpr (std::is_void_v<T>) {
      task->Result();
      if (action) action();
    } else {
      auto result = task->Result();
      if (action) action(result);
    }
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

// Starts WaitCore on the game's routines; another routine may wait for the returned handle.
engine::RoutineHandle Wait(std::shared_ptr<IPromiseTaskBase> task);

template <class T>
engine::RoutineHandle Wait(std::shared_ptr<IPromiseTask<T>> task,
                           std::type_identity_t<typename IPromiseTask<T>::OnValue> action) {
  if (!task) throw ArgumentNullError("task");
  return Game::RoutineProvider().StartRoutine(WaitCore<T>(std::move(task), std::move(action)));
}
template <class T>
engine::RoutineHandle Wait(std::shared_ptr<PromiseTask<T>> task,
                           std::type_identity_t<typename IPromiseTask<T>::OnValue> action) {
  return Wait<T>(std::shared_ptr<IPromiseTask<T>>(std::move(task)), std::move(action));
}

}  // namespace orbisk::PromiseTaskEx
