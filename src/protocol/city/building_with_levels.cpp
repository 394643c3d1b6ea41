#include "protocol/city/building_with_levels.h"

#include <unordered_map>

#include "protocol/peer_hash.h"

namespace orbisk {
namespace {

struct Pair {
  BuildingType Type;
  std::int32_t Level;
  friend bool operator==(const Pair&, const Pair&) = default;
};

struct PairHash {
  std::size_t operator()(const Pair& pair) const noexcept {
    return PeerHash::Fold(static_cast<std::uint32_t>(pair.Type), static_cast<std::uint32_t>(pair.Level));
  }
};

}  // namespace

Ref<BuildingWithLevel> BuildingWithLevels::Create(BuildingType buildingType, std::int32_t level) {
  static std::unordered_map<Pair, Ref<BuildingWithLevel>, PairHash> interned = [] {
    std::unordered_map<Pair, Ref<BuildingWithLevel>, PairHash> table;
    table.reserve(25 * EnumValues<BuildingType>().size());
    return table;
  }();
  auto& slot = interned[Pair{buildingType, level}];
  if (!slot) {
    slot = MakeRef<BuildingWithLevel>();
    slot->BuildingType = buildingType;
    slot->Level = level;
  }
  return slot;
}

}  // namespace orbisk
