#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbisk::StringUtil {

// A text of blanks is not empty.
constexpr bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
constexpr bool IsNullOrEmpty(const char* s) { return !s || !*s; }
inline bool IsNullOrEmpty(const std::string& s) { return s.empty(); }
inline bool IsNullOrEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }

template <class S>
bool IsNotEmpty(const S& s) {
  return !IsNullOrEmpty(s);
}

}  // namespace orbisk::StringUtil
