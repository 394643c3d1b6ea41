// The hash arithmetic of the id records, as the peers compute it: 32-bit values combined as first × 397 XOR second,
// wrapping. Keeping the same numbers keeps sets and maps of ids in the same order on both sides.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "protocol/nullable.h"

namespace orbisk::HashMix {

constexpr std::uint32_t Combine(std::uint32_t first, std::uint32_t second) noexcept { return first * 397u ^ second; }

// A 64-bit number folded to 32 bits: its low half XOR its high half.
constexpr std::uint32_t Fold(std::int64_t value) noexcept {
  const auto bits = static_cast<std::uint64_t>(value);
  return static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
}

// A text's hash; 0 for an empty or absent one, which the wire of some fields cannot tell apart.
inline std::uint32_t Text(const std::string& text) {
  return text.empty() ? 0u : static_cast<std::uint32_t>(std::hash<std::string>{}(text));
}
inline std::uint32_t Text(const NullableString& text) { return text.HasValue() ? Text(text.Value()) : 0u; }

}  // namespace orbisk::HashMix
