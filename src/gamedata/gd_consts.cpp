/*
 * Keeps fixed tables and answers lookups over them. The two constexpr arrays are handed out as
 * spans, while the matching lookups scan them from the front and report a miss as false or an
 * empty optional. The item lists hold run-time strings, so each is built at its first call and
 * shared by reference from then on.
 */
#include "gamedata/gd_consts.h"

#include <algorithm>

namespace orbisk {
namespace {

// The order is visible to callers, because AppliableCards hands out the array as it stands;
// IsAppliableCard does not depend on it.
constexpr ItemKind kAppliableCards[] = {
    ItemKind::CardVipTime,
    ItemKind::CardVipPoints,
    ItemKind::CardXP,
    ItemKind::Booster,
    ItemKind::CardFood,
    ItemKind::CardStone,
    ItemKind::CardIron,
    ItemKind::CardWood,
    ItemKind::CardSilver,
    ItemKind::CardGold,
    ItemKind::CardHeroEnergy,
    ItemKind::CardHeroPointsReset,
    ItemKind::Loot,
    ItemKind::CardRefreshDailyQuest,
    ItemKind::CardRefreshClanQuest,
    ItemKind::CardRefreshVipQuest,
    ItemKind::CardChangeAllianceBanner,
    ItemKind::CardChangeAllianceName,
    ItemKind::CardGroupAttackSlot,
    ItemKind::CardIncreaseLandmarksLimit,
};

// Tier 5 shares the tier-4 kinds: there are no tier-5 cost kinds, and beasts have no tier 5.
constexpr std::pair<std::string_view, BoostKind> kUnitToCostReduce[] = {
    {"Beasts1", BoostKind::BeastsT1CostPercent},     {"Infantry1", BoostKind::InfantryT1CostPercent},
    {"Cavalry1", BoostKind::CavalryT1CostPercent},   {"Archers1", BoostKind::ArchersT1CostPercent},
    {"Siege1", BoostKind::SiegeT1CostPercent},       {"Spies1", BoostKind::SpiesT1CostPercent},
    {"Beasts2", BoostKind::BeastsT2CostPercent},     {"Infantry2", BoostKind::InfantryT2CostPercent},
    {"Cavalry2", BoostKind::CavalryT2CostPercent},   {"Archers2", BoostKind::ArchersT2CostPercent},
    {"Siege2", BoostKind::SiegeT2CostPercent},       {"Spies2", BoostKind::SpiesT2CostPercent},
    {"Beasts3", BoostKind::BeastsT3CostPercent},     {"Infantry3", BoostKind::InfantryT3CostPercent},
    {"Cavalry3", BoostKind::CavalryT3CostPercent},   {"Archers3", BoostKind::ArchersT3CostPercent},
    {"Siege3", BoostKind::SiegeT3CostPercent},       {"Spies3", BoostKind::SpiesT3CostPercent},
    {"Beasts4", BoostKind::BeastsT4CostPercent},     {"Infantry4", BoostKind::InfantryT4CostPercent},
    {"Cavalry4", BoostKind::CavalryT4CostPercent},   {"Archers4", BoostKind::ArchersT4CostPercent},
    {"Siege4", BoostKind::SiegeT4CostPercent},       {"Spies4", BoostKind::SpiesT4CostPercent},
    {"Infantry5", BoostKind::InfantryT4CostPercent}, {"Cavalry5", BoostKind::CavalryT4CostPercent},
    {"Archers5", BoostKind::ArchersT4CostPercent},   {"Siege5", BoostKind::SiegeT4CostPercent},
    {"Spies5", BoostKind::SpiesT4CostPercent},
};

}  // namespace

// The static local is initialised once, even when threads race to the first call, and the
// reference stays valid until the program shuts down.
const std::vector<std::string>& GDConsts::ItemsToAddInPriceWithGold() {
  static const std::vector<std::string> items{ItemIds::FragmentGem().Str()};
  return items;
}

// Kept apart from the gold list although both hold the same id, so one can change without the
// other.
const std::vector<std::string>& GDConsts::ItemsToAddOnDestroyBuildings() {
  static const std::vector<std::string> items{ItemIds::FragmentGem().Str()};
  return items;
}

// The span views static storage, so a caller may keep it.
std::span<const ItemKind> GDConsts::AppliableCards() noexcept { return kAppliableCards; }

bool GDConsts::IsAppliableCard(ItemKind kind) noexcept {
  return std::ranges::find(kAppliableCards, kind) != std::end(kAppliableCards);
}

// Do not invert this map blindly: InfantryT4CostPercent, for one, belongs to both Infantry4 and
// Infantry5.
std::span<const std::pair<std::string_view, BoostKind>> GDConsts::UnitToCostReduceMap() noexcept {
  return kUnitToCostReduce;
}

// Infantry5 gives InfantryT4CostPercent, while Beasts5 and infantry1 match no row and give an
// empty optional.
std::optional<BoostKind> GDConsts::CostReduceBoostOf(std::string_view unitName) noexcept {
  for (const auto& [name, kind] : kUnitToCostReduce) {
    if (name == unitName) return kind;
  }
  return std::nullopt;
}

}  // namespace orbisk
