// Small values by key, one file each in one folder: "prefs_" + key + ".bytes". The file holds exactly the value's
// bytes. Keys are the callers' own; characters that could leave the folder or are not safe in a file name ("/",
// "\", "%", control characters) are written as "%XX", so a key names a file in the folder and nothing else.
//
// Typed access goes through StorageCodec<T> (storage_codec.h). Main thread, except that GetAsync completes through the
// dispatcher.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "assets/storage/file_storage.h"
#include "core/dispatcher.h"
#include "core/lifetime.h"
#include "core/signal.h"

namespace orbisk::assets {

// A value that a read delivers later: the result once completed, and the handlers that wait for it.
template <class T>
class IAsyncStorage {
 public:
  virtual ~IAsyncStorage() = default;
  virtual bool IsCompleted() const = 0;
  // The value once completed; the empty value before.
  virtual const T& Result() const = 0;
  // Calls `complete` with the value: at once when completed, else on completion unless `lifetime` has ended.
  virtual void Subscribe(const Lifetime& lifetime, std::function<void(const T&)> complete) = 0;
};

// Completes once, on the thread that sets its result; a later result is ignored. Its signal belongs to the
// storage's lifetime.
template <class T>
class AsyncPrefs final : public IAsyncStorage<T> {
 public:
  explicit AsyncPrefs(const Lifetime& lifetime) : _completed(lifetime) {}

  bool IsCompleted() const override { return _isCompleted; }
  const T& Result() const override { return _result; }
  void SetResult(T result) {
    if (_isCompleted) return;
    _result = std::move(result);
    _isCompleted = true;
    _completed.Fire(_result);
  }
  void Subscribe(const Lifetime& lifetime, std::function<void(const T&)> complete) override {
    if (_isCompleted) return complete(_result);
    _completed.Subscribe(lifetime, std::move(complete));
  }

 private:
  T _result{};
  bool _isCompleted = false;
  Signal<T> _completed;
};

class StorageManager {
 public:
  static constexpr std::string_view FilePrefix = "prefs_";
  static constexpr std::string_view FileExtension = ".bytes";

  StorageManager(const std::filesystem::path& storageDirectory, const Lifetime& lifetime, IDispatcher& dispatcher);
  StorageManager(const StorageManager&) = delete;
  StorageManager& operator=(const StorageManager&) = delete;

  static std::filesystem::path GetFullFilePath(const std::filesystem::path& storageDirectory, std::string_view key);

  template <class T>
  T Get(const std::string& key, T defaultValue) {
    return File(key).ReadObject(std::move(defaultValue));
  }
  // Completes on the main thread while the storage lasts: at once with the default when the key has no value.
  template <class T>
  std::shared_ptr<IAsyncStorage<T>> GetAsync(const std::string& key, T defaultValue) {
    auto prefs = std::make_shared<AsyncPrefs<T>>(_lifetime);
    FileStorage& file = File(key);
    if (!file.Exists()) {
      prefs->SetResult(std::move(defaultValue));
      return prefs;
    }
    file.ReadObjectAsync<T>(std::move(defaultValue), [this, owner = _lifetime, prefs](T value) {
      _dispatcher.Dispatch([owner, prefs, value = std::move(value)] {
        if (!owner.IsTerminated()) prefs->SetResult(value);
      });
    });
    return prefs;
  }
  template <class T>
  void SetAsync(const std::string& key, const T& value) {
    File(key).Write(StorageCodec<T>::Encode(value));
  }

  bool Has(const std::string& key);
  // Whether the key had a value.
  bool Delete(const std::string& key);
  // Deletes the key files of the folder, and nothing else that lies there.
  void Clear();
  // Blocks until every key's queue has drained; for tests and shutdown.
  void Flush();

  const std::filesystem::path& Directory() const noexcept { return _directory; }

 private:
  FileStorage& File(std::string_view key);
  FileStorage& FileAt(const std::filesystem::path& path);

  std::filesystem::path _directory;
  Lifetime _lifetime;
  IDispatcher& _dispatcher;
  std::mutex _lock;
  std::map<std::filesystem::path, std::unique_ptr<FileStorage>> _files;
};

}  // namespace orbisk::assets
