// Reading a whole file into memory in a few large reads: the file's size is asked first and the buffer made that
// large, then read into directly, and whatever the file grew by meanwhile is read on in blocks. (Reading through a
// stream's iterator instead costs a call for every byte, which at the start's tens of megabytes of bundles adds up.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orbisk {

// The bytes of the regular file at `path`, or nullopt when there is none, or it cannot be opened or read to its end.
// Buffer is std::string or a vector of bytes (char, std::byte or std::uint8_t).
template <class Buffer>
std::optional<Buffer> ReadWholeFile(const std::filesystem::path& path);

extern template std::optional<std::string> ReadWholeFile(const std::filesystem::path&);
extern template std::optional<std::vector<char>> ReadWholeFile(const std::filesystem::path&);
extern template std::optional<std::vector<std::byte>> ReadWholeFile(const std::filesystem::path&);
extern template std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path&);

}  // namespace orbisk
