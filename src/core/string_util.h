#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbisk::StringUtil {

// A text of blanks is not empty.
constexpr bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
inline bool IsNullOrEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }
constexpr bool IsNotEmpty(std::string_view s) { return !IsNullOrEmpty(s); }
inline bool IsNotEmpty(const std::optional<std::string>& s) { return !IsNullOrEmpty(s); }

}  // namespace orbisk::StringUtil
