#include "core/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/errors.h"

namespace orbisk {
namespace {

std::string Reason(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes all of `bytes` to a file of our own making and puts it on the disk. Whatever stood at the path (left by a
// killed write, or planted there as a link) goes first, and the file is made only if none is there then.
void WriteSynced(const std::filesystem::path& path, std::span<const std::byte> bytes, mode_t mode) {
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) throw IoError(Reason("Cannot create", path));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      const std::string message = Reason("Cannot write", path);
      ::close(fd);
      throw IoError(message);
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(fd) != 0) {
    const std::string message = Reason("Cannot flush", path);
    ::close(fd);
    throw IoError(message);
  }
  if (::close(fd) != 0) throw IoError(Reason("Cannot close", path));
}

}  // namespace

void DurableFile::Replace(const std::filesystem::path& path, std::span<const std::byte> bytes, mode_t mode) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw IoError("Cannot make the folder " + folder.string() + ": " + error.message());
  auto aside = path;
  aside += ".new";
  try {
    WriteSynced(aside, bytes, mode);
  } catch (...) {
    ::unlink(aside.c_str());
    throw;
  }
  if (::rename(aside.c_str(), path.c_str()) != 0) {
    const std::string message = Reason("Cannot replace", path);
    ::unlink(aside.c_str());
    throw IoError(message);
  }
  // Without this the rename may not outlive a power cut; it has happened for every reader already.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace orbisk
