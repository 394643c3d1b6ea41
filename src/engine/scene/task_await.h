// Lets a routine wait for a promise task: `T value = co_await task;` where task is a shared PromiseTask or
// IPromiseTask. The routine goes on in the first routine step after the task has finished (at once if it already
// has) and receives its value; a rejected task's error is raised inside the routine, which ends it unless caught.
// An empty task pointer raises NullReferenceError there.
#pragma once

#include <memory>

#include "core/errors.h"
#include "core/promise_task.h"
#include "engine/scene/routine.h"

namespace orbisk::engine {

namespace detail {
template <class Task>
struct TaskAwait {
  static bool IsReady(const std::shared_ptr<Task>& task) noexcept { return !task || task->Finished(); }
  static decltype(auto) Result(std::shared_ptr<Task>& task) {
    if (!task) throw NullReferenceError("A routine awaited an empty task");
    return task->Result();
  }
};
}  // namespace detail

template <class T>
struct RoutineAwait<std::shared_ptr<PromiseTask<T>>> : detail::TaskAwait<PromiseTask<T>> {};
template <class T>
struct RoutineAwait<std::shared_ptr<IPromiseTask<T>>> : detail::TaskAwait<IPromiseTask<T>> {};

}  // namespace orbisk::engine
