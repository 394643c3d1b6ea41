// ThreadPool: worker threads that run queued items off the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orbisk {

class ThreadPool {
 public:
  using Item = std::function<void()>;

  explicit ThreadPool(unsigned workers);
  // Lets the running items finish, drops the queued ones unrun, and joins the workers.
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // The process's shared pool: one worker per hardware thread (at least two), joined at exit.
  static ThreadPool& Shared();

  // Runs `item` on one of the workers, in order of queuing as workers come free. An item that raises is logged.
  void Queue(Item item);
  size_t WorkerCount() const noexcept { return _workers.size(); }
  // Items queued or running: zero when the workers are idle.
  size_t Outstanding();

 private:
  void Work();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Item> _items;
  size_t _running = 0;
  bool _stopping = false;
  std::vector<std::thread> _workers;
};

}  // namespace orbisk
