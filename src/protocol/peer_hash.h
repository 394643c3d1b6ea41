// The 32-bit hashes that the peers compute for ids, so that sets and maps keyed by ids order alike on both sides.
// Parts fold as h * 397 ^ next in wrapping unsigned arithmetic (the bits of the signed one); an absent part is 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/ref.h"
#include "protocol/nullable.h"

namespace orbisk::PeerHash {

// An int32 part: its own bits.
constexpr std::uint32_t Of(std::int32_t value) noexcept { return static_cast<std::uint32_t>(value); }

// A 64-bit part: its low half XOR its high half.
constexpr std::uint32_t Of(std::int64_t value) noexcept {
  const auto bits = static_cast<std::uint64_t>(value);
  return static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
}

// A nested record: its own hash, 0 when absent.
template <class T>
std::uint32_t Of(const Ref<T>& part) noexcept {
  return part ? static_cast<std::uint32_t>(std::hash<T>{}(*part)) : 0u;
}

// A string: any hash that agrees with ordinal equality (no such hash leaves the process); 0 when absent.
inline std::uint32_t Of(const NullableString& text) noexcept {
  if (!text.HasValue()) return 0u;
  return Of(static_cast<std::int64_t>(std::hash<std::string_view>{}(text.Value())));
}

constexpr std::uint32_t Fold(std::uint32_t hash, std::uint32_t next) noexcept { return hash * 397u ^ next; }

// What std::hash hands out: the 32 bits, zero-extended, so that a nested record's part hash reads back unchanged.
constexpr std::size_t Std(std::uint32_t hash) noexcept { return static_cast<std::size_t>(hash); }

}  // namespace orbisk::PeerHash
