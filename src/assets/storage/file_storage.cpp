#include "assets/storage/file_storage.h"

#include <fstream>

#include "core/durable_file.h"
#include "core/errors.h"
#include "core/log.h"

namespace orbisk::assets {

FileStorage::FileStorage(std::filesystem::path path) : _path(std::move(path)) {}

FileStorage::~FileStorage() {
  WaitIdle();
  if (_worker.joinable()) _worker.join();
}

bool FileStorage::Exists() const {
  {
    std::lock_guard lock(_cacheLock);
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
  Enqueue(ReadAction{std::move(callback)}, false);
}

void FileStorage::Write(Bytes value) {
  {
    std::lock_guard lock(_cacheLock);
    _value = value;
    _cached = true;
  }
  Enqueue(WriteAction{std::move(value)}, true);
}

void FileStorage::Delete() {
  {
    std::lock_guard lock(_cacheLock);
    _value.reset();
    _cached = true;
  }
  Enqueue(DeleteAction{}, false);
}

void FileStorage::WaitIdle() const {
  std::unique_lock lock(_queueLock);
  _idle.wait(lock, [this] { return !_running && _queue.empty(); });
}

void FileStorage::Enqueue(Action action, bool replaceQueuedWrite) {
  std::unique_lock lock(_queueLock);
  if (replaceQueuedWrite && !_queue.empty() && std::holds_alternative<WriteAction>(_queue.back())) {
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
    Action action;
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
    try {
      Perform(action);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

void FileStorage::Perform(Action& action) {
  if (auto* write = std::get_if<WriteAction>(&action)) {
    try {
      DurableFile::Replace(_path, std::string_view(write->value.data(), write->value.size()));
    } catch (const IoError& e) {
      Log::Warning(std::string("[FileStorage] - Could not write: ") + e.what());
    }
  } else if (std::holds_alternative<DeleteAction>(action)) {
    std::error_code error;
    std::filesystem::remove(_path, error);
    if (error) Log::Warning("[FileStorage] - Could not delete " + _path.string() + ": " + error.message());
  } else if (auto* read = std::get_if<ReadAction>(&action)) {
    std::optional<Bytes> value;
    {
      std::lock_guard lock(_cacheLock);
      if (!_cached) {
        _value = ReadFile();
        _cached = true;
      }
      value = _value;
    }
    read->callback(std::move(value));
  }
}

std::optional<FileStorage::Bytes> FileStorage::ReadFile() const {
  std::error_code error;
  if (!std::filesystem::is_regular_file(_path, error)) return std::nullopt;
  std::ifstream in(_path, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::Warning("[FileStorage] - Could not read " + _path.string());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace orbisk::assets
