/*
 * Serves one file's value from a memory cache and applies changes to the disk through a queue that
 * a worker thread empties. Write and Delete change the cache first, so readers see the new state
 * before the disk has it. Enqueue starts a worker when none is running, and Drain ends it once the
 * queue is empty. Cache and queue have separate locks, so cached reads do not wait for queued
 * work.
 */
#include "assets/storage/file_storage.h"

#include "core/durable_file.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/whole_file.h"

namespace orbisk::assets {

FileStorage::FileStorage(std::filesystem::path path) : _path(std::move(path)) {}

FileStorage::~FileStorage() {
  WaitIdle();
  // An idle queue is not enough: the thread may still be returning from Drain, and destroying a
  // joinable std::thread terminates the program.
  if (_worker.joinable()) _worker.join();
}

bool FileStorage::Exists() const {
  {
    std::lock_guard lock(_cacheLock);
    // A cached nullopt means the value is known to be absent, so a delete counts here even while
    // its file still exists.
    if (_cached) return _value.has_value();
  }
  std::error_code error;
  const bool exists = std::filesystem::exists(_path, error);
  if (error) Log::Warning("[FileStorage] - " + _path.string() + ": " + error.message());
  return exists;
}

std::optional<FileStorage::Bytes> FileStorage::Read() {
  {
    std::lock_guard lock(_cacheLock);
    if (_cached) return _value;
  }
  // Waits without the cache lock, because a queued read needs it to finish. The flag is tested
  // again afterwards, as such a read may have filled the cache.
  WaitIdle();
  std::lock_guard lock(_cacheLock);
  if (!_cached) {
    _value = ReadFile();
    _cached = true;
  }
  return _value;
}

void FileStorage::ReadAsync(ReadCallback callback) {
  {
    std::lock_guard lock(_cacheLock);
    if (_cached) {
      auto value = _value;
      callback(std::move(value));
      return;
    }
  }
  Enqueue({.Status = FileStatus::Read, .CallBack = std::move(callback)});
}

void FileStorage::Write(Bytes value) {
  {
    std::lock_guard lock(_cacheLock);
    _value = value;
    _cached = true;
  }
  Enqueue({.Status = FileStatus::Write, .Data = std::move(value)});
}

void FileStorage::Delete() {
  {
    std::lock_guard lock(_cacheLock);
    _value.reset();
    _cached = true;
  }
  Enqueue({.Status = FileStatus::Delete});
}

void FileStorage::WaitIdle() const {
  std::unique_lock lock(_queueLock);
  // An empty queue alone does not mean idle, since Drain removes an action before performing it.
  _idle.wait(lock, [this] { return !_running && _queue.empty(); });
}

// A write replaces a write queued just before it that has not run yet.
void FileStorage::Enqueue(FileAction action) {
  std::unique_lock lock(_queueLock);
  // Only the last entry is compared, which keeps the order: waiting writes A and B leave B, while
  // write A, delete, write B keeps all three.
  if (action.Status == FileStatus::Write && !_queue.empty() && _queue.back().Status == FileStatus::Write) {
    _queue.back() = std::move(action);
  } else {
    _queue.push_back(std::move(action));
  }
  if (_running) return;
  _running = true;
  // The previous drain has cleared the flag under this lock and does nothing after that.
  if (_worker.joinable()) _worker.join();
  _worker = std::thread([this] { Drain(); });
}

void FileStorage::Drain() {
  while (true) {
    FileAction action;
    {
      std::lock_guard lock(_queueLock);
      if (_queue.empty()) {
        _running = false;
        _idle.notify_all();
        return;
      }
      action = std::move(_queue.front());
      _queue.pop_front();
    }
    // An exception that left the thread function would terminate the program; caught here, it lets
    // the later actions run.
    try {
      Perform(action);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

void FileStorage::Perform(FileAction& action) {
  switch (action.Status) {
    case FileStatus::Write: try { DurableFile::Replace(_path, std::string_view(action.Data.data(), action.Data.size()));
      } catch (const IoError& e) {
        Log::Warning(std::string("[FileStorage] - Could not write: ") + e.what());
      }
      return;
    case FileStatus::Delete: {
      std::error_code error;
      std::filesystem::remove(_path, error);
      if (error) Log::Warning("[FileStorage] - Could not delete " + _path.string() + ": " + error.message());
      return;
    }
    case FileStatus::Read: break;
  }
  std::optional<Bytes> value;
  {
    std::lock_guard lock(_cacheLock);
    // A write or delete made since this read was queued has already filled the cache, and its
    // state is delivered instead of the file's.
    if (!_cached) {
      _value = ReadFile();
      _cached = true;
    }
    value = _value;
  }
  action.CallBack(std::move(value));
}

std::optional<FileStorage::Bytes> FileStorage::ReadFile() const {
  std::error_code error;
  // A missing file is an ordinary absent value and gives no warning, unlike a file that exists but
  // cannot be read.
  if (!std::filesystem::is_regular_file(_path, error)) return std::nullopt;
  auto bytes = ReadWholeFile<Bytes>(_path);
  if (!bytes) Log::Warning("[FileStorage] - Could not read " + _path.string());
  return bytes;
}

}  // namespace orbisk::assets
