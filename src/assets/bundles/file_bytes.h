// The whole content of a regular file, or nullopt when there is none or it cannot be read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace orbisk::assets {

std::optional<std::vector<std::byte>> ReadFileBytes(const std::filesystem::path& path);

}  // namespace orbisk::assets
