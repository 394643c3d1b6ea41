// ThreadPoolExecutor: runs work on the thread pool and delivers its outcome on the main thread.
//
// The caller gets a result at once. The work's value, or its failure, comes back through the dispatcher; a failure
// is first written to the logger, then handed to the result. A delivery that the dispatcher drops (its queue cleared
// at a restart) never arrives, and that result stays pending.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "core/dispatcher.h"
#include "core/thread_pool.h"
#include "core/thread_pool_result.h"

namespace orbisk {

class ThreadPoolExecutor {
 public:
  using ExceptionLogger = std::function<void(const std::exception_ptr&)>;

  // An empty logger writes to the client's log; no pool means the shared one. Dispatcher and pool must outlive the
  // work queued here.
  explicit ThreadPoolExecutor(IDispatcher& dispatcher, ExceptionLogger logger = {}, ThreadPool* pool = nullptr);

  // Queues `work` (a callable returning a value, or nothing) and returns its result.
  template <class F>
  auto QueueUserWorkItem(F work) -> std::shared_ptr<IThreadPoolResult<std::invoke_result_t<F&>>> {
    using R = std::invoke_result_t<F&>;
    auto result = std::make_shared<ThreadPoolResult<R>>();
    _pool.Queue([result, work = std::move(work), dispatcher = &_dispatcher, logger = _logger]() mutable {
      try {
        if constexpr (std::is_void_v<R>) {
          work();
          dispatcher->Dispatch([result] { result->Resolve(); });
        } else {
          auto value = std::make_shared<R>(work());
          dispatcher->Dispatch([result, value] { result->Resolve(std::move(*value)); });
        }
      } catch (...) {
        auto error = std::current_exception();
        dispatcher->Dispatch([logger, error] { logger(error); });
        dispatcher->Dispatch([result, error] { result->Resolve(error); });
      }
    });
    return result;
  }

 private:
  IDispatcher& _dispatcher;
  ExceptionLogger _logger;
  ThreadPool& _pool;
};

}  // namespace orbisk
