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
#include <type_traits>

#include "assets/storage/storage_codec.h"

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
  // The value as T: `defaultValue` when there is none or its bytes do not read as T.
  template <class T>
  T ReadObject(T defaultValue) {
    auto bytes = Read();
    if (!bytes) return defaultValue;
    return StorageCodec<T>::Decode(*bytes).value_or(std::move(defaultValue));
  }
  // The same, handed to `callBack` as ReadAsync hands its bytes.
  template <class T>
  void ReadObjectAsync(T defaultValue, std::type_identity_t<std::function<void(T)>> callBack) {
    ReadAsync([defaultValue = std::move(defaultValue), callBack = std::move(callBack)](std::optional<Bytes> bytes) {
      callBack(bytes ? StorageCodec<T>::Decode(*bytes).value_or(defaultValue) : defaultValue);
    });
  }
  void Write(Bytes value);
  void Delete();
  // Blocks until nothing is queued or running.
  void WaitIdle() const;

 private:
  enum class FileStatus { Read = 0, Write = 1, Delete = 2 };
  // One queued action: a write carries its bytes, a read the callback that takes the value.
  struct FileAction {
    FileStatus Status = FileStatus::Read;
    Bytes Data;
    ReadCallback CallBack;
  };

  void Enqueue(FileAction action);
  void Drain();
  void Perform(FileAction& action);
  std::optional<Bytes> ReadFile() const;

  const std::filesystem::path _path;

  mutable std::mutex _cacheLock;
  bool _cached = false;
  std::optional<Bytes> _value;

  mutable std::mutex _queueLock;
  mutable std::condition_variable _idle;
  std::deque<FileAction> _queue;
  bool _running = false;
  std::thread _worker;
};

}  // namespace orbisk::assets
