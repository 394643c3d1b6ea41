/*
 * Reads a file to its end in one pass, giving nullopt on failure and an empty vector for an empty
 * file.
 */
#include "assets/bundles/file_bytes.h"

#include <fstream>
#include <span>

namespace orbisk::assets {

std::optional<std::vector<std::byte>> ReadFileBytes(const std::filesystem::path& path) {
  std::error_code error;
  // Turns folders away; the error_code overload reports a failed lookup without throwing.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  auto bytes = std::as_bytes(std::span(chars));
  return std::vector<std::byte>(bytes.begin(), bytes.end());
}

}  // namespace orbisk::assets
