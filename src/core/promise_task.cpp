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

}  // namespace orbisk::detail
