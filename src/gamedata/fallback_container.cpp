/*
 * Builds the substitute ruin yield places by crossing five resources with a table of six tiers;
 * the storage then groups them by resource.
 */
#include "gamedata/fallback_container.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/item_kind.h"

namespace orbisk {
namespace {

struct TierRow {
  std::uint64_t Capacity;
  std::int32_t MiningSpeedBoost;
};

// The row index is tier - 1, so tier 1 holds 500000 and tier 6 holds 15000000; the loop bound
// below must match the row count.
constexpr TierRow kTiers[] = {{500000, 50000},   {1000000, 125000}, {2000000, 250000},
                              {4000000, 500000}, {7500000, 750000}, {15000000, 1000000}};
const ItemId* const kResources[] = {&ItemIds::Wood(), &ItemIds::Silver(), &ItemIds::Stone(), &ItemIds::Food(),
                                    &ItemIds::Iron()};

}  // namespace

std::vector<Ref<RuinYieldPlaceDescriptor>> FallbackContainer::RuinYieldPlaceFallback() {
  std::vector<Ref<RuinYieldPlaceDescriptor>> places;
  for (const auto resource : kResources) {
    for (std::int32_t tier = 1; tier <= 6; ++tier) {
      auto place = MakeRef<RuinYieldPlaceDescriptor>();
      place->Resource = resource->Str();
      place->Tier = tier;
      // Minimum equals maximum, so a tier has one fixed capacity.
      place->MinCapacity = place->MaxCapacity = kTiers[tier - 1].Capacity;
      place->MiningSpeedBoost = kTiers[tier - 1].MiningSpeedBoost;
      places.push_back(place);
    }
  }
  return places;
}

}  // namespace orbisk
