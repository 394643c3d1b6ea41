#include "core/thread_pool.h"

#include <algorithm>

#include "core/errors.h"
#include "core/log.h"

namespace orbisk {

ThreadPool::ThreadPool(unsigned workers) {
  if (workers == 0) throw ArgumentOutOfRangeError("workers", "0", "A pool needs at least one worker.");
  _workers.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) _workers.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
  std::deque<Item> dropped;
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    dropped.swap(_items);
  }
  _wake.notify_all();
  for (auto& worker : _workers) worker.join();
}

ThreadPool& ThreadPool::Shared() {
  static ThreadPool pool(std::max(2u, std::thread::hardware_concurrency()));
  return pool;
}

void ThreadPool::Queue(Item item) {
  if (!item) throw ArgumentNullError("item");
  {
    std::lock_guard lock(_mutex);
    if (_stopping) throw ObjectDisposedError("ThreadPool");
    _items.push_back(std::move(item));
  }
  _wake.notify_one();
}

size_t ThreadPool::Outstanding() {
  std::lock_guard lock(_mutex);
  return _items.size() + _running;
}

void ThreadPool::Work() {
  for (;;) {
    Item item;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [&] { return _stopping || !_items.empty(); });
      if (_stopping) return;
      item = std::move(_items.front());
      _items.pop_front();
      ++_running;
    }
    try {
      item();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
    item = nullptr;
    std::lock_guard lock(_mutex);
    --_running;
  }
}

}  // namespace orbisk
