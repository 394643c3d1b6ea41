/*
 * Maps each key to an escaped file name and keeps one FileStorage per path, created on first use.
 * Lookups by key go through FileAt, so all work on a key shares one cache and one queue. Clear
 * combines the folder's listing with the map, because either may know keys that the other lacks.
 */
#include "assets/storage/storage_manager.h"

#include "core/log.h"

namespace orbisk::assets {
namespace {

// The percent sign is escaped as well, so different keys keep different names: "a/b" becomes
// "a%2Fb", while "a%2Fb" becomes "a%252Fb". Bytes from 0x80 up pass unchanged, which leaves UTF-8
// letters whole.
bool IsSafe(unsigned char c) { return c >= 0x20 && c != 0x7f && c != '/' && c != '\\' && c != '%'; }

std::string EscapeKey(std::string_view key) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string name;
  for (unsigned char c : key) {
    if (IsSafe(c)) {
      name += static_cast<char>(c);
    } else {
      name += '%';
      name += Hex[c >> 4];
      name += Hex[c & 15];
    }
  }
  return name;
}

// Stops at one character so that the root "/" survives; "saves//" becomes "saves".
std::filesystem::path Trimmed(const std::filesystem::path& directory) {
  std::string text = directory.string();
  while (text.size() > 1 && text.ends_with('/')) text.pop_back();
  while (text.size() > 1 && text.ends_with('\\')) text.pop_back();
  return text;
}

}  // namespace

StorageManager::StorageManager(const std::filesystem::path& storageDirectory, const Lifetime& lifetime,
                               IDispatcher& dispatcher)
    : _directory(Trimmed(storageDirectory)), _lifetime(lifetime), _dispatcher(dispatcher) {}

std::filesystem::path StorageManager::GetFullFilePath(const std::filesystem::path& storageDirectory,
                                                      std::string_view key) {
  return Trimmed(storageDirectory) / (std::string(FilePrefix) + EscapeKey(key) + std::string(FileExtension));
}

FileStorage& StorageManager::File(std::string_view key) { return FileAt(GetFullFilePath(_directory, key)); }

FileStorage& StorageManager::FileAt(const std::filesystem::path& path) {
  std::lock_guard lock(_lock);
  // Entries are not removed while the manager lives, so the returned reference outlasts the lock.
  auto& file = _files[path];
  if (!file) file = std::make_unique<FileStorage>(path);
  return *file;
}

bool StorageManager::Has(const std::string& key) { return File(key).Exists(); }

bool StorageManager::Delete(const std::string& key) {
  FileStorage& file = File(key);
  // A cached value counts as existing, so a key whose write is still queued is deleted too.
  if (!file.Exists()) return false;
  file.Delete();
  return true;
}

void StorageManager::Clear() {
  std::error_code error;
  if (!std::filesystem::is_directory(_directory, error)) return;
  // Paths are collected before any delete, as the workers would otherwise change the folder during
  // its listing.
  std::vector<std::filesystem::path> keys;
  for (const auto& entry : std::filesystem::directory_iterator(_directory, error)) {
    const auto name = entry.path().filename().string();
    if (entry.is_regular_file(error) && name.starts_with(FilePrefix) && name.ends_with(FileExtension)) {
      keys.push_back(entry.path());
    }
  }
  if (error) Log::Warning("[StorageManager] - Listing " + _directory.string() + ": " + error.message());
  // FileAt takes _lock, which is not recursive, so this loop must end before the lock below is
  // taken.
  for (const auto& path : keys) FileAt(path).Delete();
  // Keys cached but never written have no file; they are cleared too.
  std::lock_guard lock(_lock);
  for (auto& [path, file] : _files) {
    if (std::ranges::find(keys, path) == keys.end() && file->Exists()) file->Delete();
  }
}

void StorageManager::Flush() {
  std::lock_guard lock(_lock);
  for (auto& [path, file] : _files) file->WaitIdle();
}

}  // namespace orbisk::assets
