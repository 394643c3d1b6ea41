// One key file: its value cached in memory, its reads, writes and deletes done in order on a background thread.
//
// A write caches its bytes at once and queues them; a write queued behind another that has not run yet replaces
// it, so a burst of writes costs one. Each write stores the bytes it was given, so a delete followed by a write
// leaves the written value, never an empty file. The queue and the running flag share one lock, so an action queued
// while a drain is ending is always run. A read that finds no cached value waits for the queue to drain first.
// Errors of the file system are logged and swallowed.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace orbisk::assets {

class FileStorage {
 public:
  using Bytes = std::string;
  using ReadCallback = std::function<void(std::optional<Bytes>)>;

  explicit FileStorage(std::filesystem::path path);
  // Waits for the queue to drain.
  ~FileStorage();
  FileStorage(const FileStorage&) = delete;
  FileStorage& operator=(const FileStorage&) = delete;

  const std::filesystem::path& Path() const noexcept { return _path; }
  // A value is cached, or the file exists.
  bool Exists() const;
  // The value: cached, else read from the file (nullopt when there is none, and nullopt is then cached).
  std::optional<Bytes> Read();
  // Calls back with the value: at once when cached, else on the background thread once read.
  void ReadAsync(ReadCallback callback);
  void Write(Bytes value);
  void Delete();
  // Blocks until nothing is queued or running.
  void WaitIdle() const;

 private:
  struct WriteAction {
    Bytes value;
  };
  struct DeleteAction {};
  struct ReadAction {
    ReadCallback callback;
  };
  using Action = std::variant<WriteAction, DeleteAction, ReadAction>;

  void Enqueue(Action action, bool replaceQueuedWrite);
  void Drain();
  void Perform(Action& action);
  std::optional<Bytes> ReadFile() const;

  const std::filesystem::path _path;

  mutable std::mutex _cacheLock;
  bool _cached = false;
  std::optional<Bytes> _value;

  mutable std::mutex _queueLock;
  mutable std::condition_variable _idle;
  std::deque<Action> _queue;
  bool _running = false;
  std::thread _worker;
};

}  // namespace orbisk::assets
