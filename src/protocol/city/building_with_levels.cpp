/*
 * Keeps one table from pair to record and fills it as pairs are asked for, so a repeated request
 * gets the handle already stored.
 */
#include "protocol/city/building_with_levels.h"

#include <unordered_map>

#include "protocol/peer_hash.h"

namespace orbisk {
namespace {

// The key of the shared table: a building type and a level.
struct BWLProxy {
  BuildingType Type;
  std::int32_t Level;
  friend bool operator==(const BWLProxy&, const BWLProxy&) = default;
};

struct BWLProxyHash {
  std::size_t operator()(const BWLProxy& pair) const noexcept {
    return PeerHash::Fold(static_cast<std::uint32_t>(pair.Type), static_cast<std::uint32_t>(pair.Level));
  }
};

}  // namespace

Ref<BuildingWithLevel> BuildingWithLevels::Create(BuildingType buildingType, std::int32_t level) {
  static std::unordered_map<BWLProxy, Ref<BuildingWithLevel>, BWLProxyHash> Interned = [] {
    std::unordered_map<BWLProxy, Ref<BuildingWithLevel>, BWLProxyHash> table;
    // Room up front for 25 levels of each declared type: 40 types would reserve 1000 entries.
    // Further pairs still fit, at the cost of a rehash.
    table.reserve(25 * EnumValues<BuildingType>().size());
    return table;
  }();
  auto& slot = Interned[BWLProxy{buildingType, level}];
  // The lookup above has already inserted an empty handle for a new pair.
  if (!slot) {
    slot = MakeRef<BuildingWithLevel>();
    slot->BuildingType = buildingType;
    slot->Level = level;
  }
  return slot;
}

}  // namespace orbisk
