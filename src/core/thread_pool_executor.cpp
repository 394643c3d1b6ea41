#include "core/thread_pool_executor.h"

#include "core/log.h"

namespace orbisk {

ThreadPoolExecutor::ThreadPoolExecutor(IDispatcher& dispatcher, ExceptionLogger logger, ThreadPool* pool)
    : _dispatcher(dispatcher),
      _logger(logger ? std::move(logger) : [](const std::exception_ptr& error) { Log::Exception(error); }),
      _pool(pool ? *pool : ThreadPool::Shared()) {}

}  // namespace orbisk
