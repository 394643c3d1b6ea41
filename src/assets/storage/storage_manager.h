// Small values by key, one file each in one folder: "prefs_" + key + ".bytes". The file holds exactly the value's
// bytes. Keys are the callers' own; characters that could leave the folder or are not safe in a file name ("/",
// "\", "%", control characters) are written as "%XX", so a key names a file in the folder and nothing else.
//
// Typed access goes through StorageCodec<T> (Encode to bytes, Decode to nullopt for bytes that do not read);
// std::string is stored as is. Main thread, except that GetAsync completes through the dispatcher.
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

namespace orbisk::assets {

template <class T>
struct StorageCodec;

template <>
struct StorageCodec<std::string> {
  static std::string Encode(const std::string& value) { return value; }
  static std::optional<std::string> Decode(const std::string& bytes) { return bytes; }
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
    auto bytes = File(key).Read();
    if (!bytes) return defaultValue;
    return StorageCodec<T>::Decode(*bytes).value_or(std::move(defaultValue));
  }
  // Completes on the main thread, for as long as `lifetime` lasts: at once when the key has no value.
  template <class T>
  void GetAsync(const std::string& key, T defaultValue, const Lifetime& lifetime, std::function<void(T)> complete) {
    GetBytesAsync(key, lifetime, [complete = std::move(complete), defaultValue](std::optional<std::string> bytes) {
      if (!bytes) return complete(defaultValue);
      complete(StorageCodec<T>::Decode(*bytes).value_or(defaultValue));
    });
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
  void GetBytesAsync(const std::string& key, const Lifetime& lifetime,
                     std::function<void(std::optional<std::string>)> complete);

  std::filesystem::path _directory;
  Lifetime _lifetime;
  IDispatcher& _dispatcher;
  std::mutex _lock;
  std::map<std::filesystem::path, std::unique_ptr<FileStorage>> _files;
};

}  // namespace orbisk::assets
