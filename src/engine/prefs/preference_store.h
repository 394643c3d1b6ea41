// The engine's key/value preference store: integers, floats and strings by key, kept in one file of a data folder.
//
// Values live in memory; Save writes the whole file atomically (a file beside it, fsync, rename, fsync of the
// folder), so a crash leaves the old file or the new one, never half of one. A file that does not read is set aside
// under a new name and logged, and the store starts empty: it is never silently overwritten. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace orbisk::engine {

class PreferenceStore {
 public:
  // The file's name within the data folder.
  static constexpr std::string_view kFileName = "preferences";

  // Reads the file in `dataFolder` if there is one. The folder is made on the first Save.
  explicit PreferenceStore(std::filesystem::path dataFolder);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The value under `key`, or `fallback` when there is none or it is of another type.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  // Replaces whatever is under `key`, of any type.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every entry to the file. IoError when it cannot; the file on disk is then as it was.
  void Save();

  const std::filesystem::path& FilePath() const noexcept { return _file; }
  size_t Count() const noexcept { return _entries.size(); }

  // The store that the engine's users share; installed by the application at start-up.
  static PreferenceStore& Main();
  // Installs the shared store (nullptr removes it). The caller keeps ownership.
  static void SetMain(PreferenceStore* store);

 private:
  using Value = std::variant<int32_t, float, std::string>;

  void Load();
  void SetAside(const std::string& why);

  std::filesystem::path _folder, _file;
  std::map<std::string, Value, std::less<>> _entries;
  // Set when a damaged file could not be moved away: saving would destroy it.
  bool _mustNotWrite = false;
};

}  // namespace orbisk::engine
