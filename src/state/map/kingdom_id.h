// KingdomId: the number of one kingdom map, the key of the map model's kingdom table. 0 means no kingdom.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace orbisk {

struct KingdomId {
  std::int32_t Id = 0;

  constexpr KingdomId() = default;
  constexpr KingdomId(std::int32_t id) : Id(id) {}        // NOLINT(google-explicit-constructor): a kingdom number
  constexpr operator std::int32_t() const { return Id; }  // NOLINT(google-explicit-constructor)
  std::string ToString() const { return std::to_string(Id); }
  friend constexpr bool operator==(KingdomId, KingdomId) = default;
};

}  // namespace orbisk

template <>
struct std::hash<orbisk::KingdomId> {
  std::size_t operator()(orbisk::KingdomId id) const noexcept { return std::hash<std::int32_t>{}(id.Id); }
};
