// What a bundle name and a version hash may be. Both come from a downloaded manifest and end up in file paths and
// URLs, so anything that could climb out of a folder, start a query or hide in a URL's escapes is refused.
#pragma once

#include <string_view>

namespace orbisk::assets {

inline constexpr size_t MaxBundleNameLength = 64;

// 1 to 64 characters of ASCII letters, digits, '_', '-' and '.', not starting with '.'.
bool IsValidBundleName(std::string_view name);
// 128 bits as 32 hexadecimal digits.
bool IsValidBundleHash(std::string_view hash);

}  // namespace orbisk::assets
