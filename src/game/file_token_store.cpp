#include "game/file_token_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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
  std::error_code error;
  std::filesystem::create_directories(_folder, error);
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : _values) json[key] = value;
  const std::string text = json.dump();
  const std::filesystem::path temporary = _folder / (std::string(FileName) + ".new");
  ::unlink(temporary.c_str());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) throw IoError("Cannot write " + temporary.string() + ": " + std::strerror(errno));
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(temporary.c_str(), FilePath().c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw IoError("Cannot write " + FilePath().string());
  }
}

}  // namespace orbisk
