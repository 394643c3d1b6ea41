#include "game/file_token_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/durable_file.h"
#include "core/errors.h"
#include "core/log.h"

namespace orbisk {

FileTokenStore::FileTokenStore(std::filesystem::path folder) : _folder(std::move(folder)) {
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) return;
  auto json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) {
    Log::Warning("The token file " + FilePath().string() + " does not read; it is treated as empty");
    return;
  }
  for (auto& [key, value] : json.items()) {
    if (value.is_string()) _values[key] = value.get<std::string>();
  }
  // Tighten a file that someone loosened.
  ::chmod(FilePath().c_str(), S_IRUSR | S_IWUSR);
}

std::optional<std::string> FileTokenStore::Read(std::string_view key) const {
  auto found = _values.find(key);
  if (found == _values.end()) return std::nullopt;
  return found->second;
}

void FileTokenStore::Write(std::string_view key, const std::optional<std::string>& value) {
  auto before = _values;
  if (value) {
    _values[std::string(key)] = *value;
  } else {
    _values.erase(std::string(key));
  }
  try {
    Save();
  } catch (...) {
    _values = std::move(before);
    throw;
  }
}

void FileTokenStore::Save() const {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : _values) json[key] = value;
  DurableFile::Replace(FilePath(), json.dump(), DurableFile::Private);
}

}  // namespace orbisk
