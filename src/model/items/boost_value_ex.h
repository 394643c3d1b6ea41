// BoostValueEx, BoosterDescriptorEx and BoostProviderEx: a boost's value as the player reads it ("15%", "+15%",
// "6m"), the names and descriptions of boost kinds, boosters and providers, and the groups the stats screen shows
// boosts in.
#pragma once

#include <cstdint>
#include <string>

#include "core/enum_names.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"

namespace orbisk {

class EquipmentInventory;
class GameDataStorage;

enum class BoostType { Undefined = 0, Military = 1, Research = 2, Economy = 3 };
ORBISK_ENUM_NAMES(BoostType, Undefined, Military, Research, Economy)

namespace BoostValueEx {

// A kind named "…Percent" is per mille shown as a percentage (150 is 15%); any other as a grouped number.
std::string GetStringValue(std::uint64_t value, BoostKind kind);
std::string GetStringValue(const SimpleBoostValue& boost);
// The value as a bonus: "+15%", "-15%" for the upkeep reduction, a duration for timer kinds, nothing for level kinds.
std::string GetSignStringValue(std::uint64_t value, BoostKind kind);
std::string GetSignStringValue(const SimpleBoostValue& boost);
std::string GetLocalizedName(BoostKind kind);
std::string GetLocalizedName(const SimpleBoostValue& boost);
// The name; a level kind's name is a format of the value.
std::string GetBoostName(const SimpleBoostValue& boost);
std::string GetLocalizedDescription(const SimpleBoostValue& boost);
std::string GetLocalizedDescription1(const SimpleBoostValue& boost);
std::string GetLocalizedEventDescription(const SimpleBoostValue& boost);
BoostType GetBoostType(BoostKind kind);
std::string GetBoostName(BoostType type);
IconPreloader::Sprite GetBoostSprite(const IconPreloader& icons, BoostType type);
IconPreloader::Sprite GetBuildingSprite(const IconPreloader& icons, BuildingType building);

}  // namespace BoostValueEx

namespace BoosterDescriptorEx {

// The kind's text as a format of the duration ({0}, long units) and the value ({1}).
std::string GetLocalizedName(const BoosterDescriptor& booster);
std::string GetLocalizedDescription(const BoosterDescriptor& booster);

}  // namespace BoosterDescriptorEx

namespace BoostProviderEx {

std::string GetLocalizedName(ProviderKind kind);
// The research, talent, building or equipment piece that gives the boost; the kind's name for the others.
std::string GetLocalizedName(const GameDataStorage& data, const EquipmentInventory& equipment,
                             const BoostProviderId& id);

}  // namespace BoostProviderEx
}  // namespace orbisk
