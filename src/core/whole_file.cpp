/*
 * Reads a binary stream into the free tail of a growing buffer until a read falls short, then
 * trims the buffer to the bytes received.
 */
#include "core/whole_file.h"

#include <fstream>
#include <system_error>

namespace orbisk {

template <class Buffer>
std::optional<Buffer> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  constexpr std::size_t kBlock = 64 * 1024;
  Buffer buffer;
  // One byte over the size it had, so that a file that did not grow ends in the first read.
  std::size_t room = error ? kBlock : static_cast<std::size_t>(size) + 1;
  std::size_t filled = 0;
  for (;;) {
    buffer.resize(filled + room);
    in.read(reinterpret_cast<char*>(buffer.data() + filled), static_cast<std::streamsize>(room));
    filled += static_cast<std::size_t>(in.gcount());
    // A short read sets the end and fail flags together: a file of 100 bytes asks for 101, gets
    // 100 and stops here.
    if (!in) break;
    room = kBlock;
  }
  // An ordinary end sets the fail flag too, so only the bad and end flags tell a whole file from a
  // broken read.
  if (in.bad() || !in.eof()) return std::nullopt;
  buffer.resize(filled);
  return buffer;
}

template std::optional<std::string> ReadWholeFile(const std::filesystem::path&);
template std::optional<std::vector<char>> ReadWholeFile(const std::filesystem::path&);
template std::optional<std::vector<std::byte>> ReadWholeFile(const std::filesystem::path&);
template std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path&);

}  // namespace orbisk
