// Raw bytes as the wire carries them: serialized bodies, byte fields, kept unknown fields. Never text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orbisk {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The bytes of a text, for tests and literals.
inline Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

namespace detail {
inline bool SameBytes(const Bytes& bytes, std::string_view text) noexcept {
  return bytes.size() == text.size() &&
         std::equal(bytes.begin(), bytes.end(), text.begin(),
                    [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
}
}  // namespace detail

}  // namespace orbisk
