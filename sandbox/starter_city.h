// The state of a new account: a small furnished city past the tutorial, with troops, resources, gold and a few
// items, and the boosts that set the player's limits (marches, march size, monster level, beasts, free speed-up);
// or a beginner's city, with the same stock, at the tutorial's start.
// Troops and items are the first ones the game data offer, so they always exist there.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/date_time.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "sandbox/account_store.h"

namespace orbisk::sandbox {

struct StarterCity {
  static constexpr std::int32_t CitadelLevel = 5;
  static constexpr std::int32_t Kingdom = 1;
  static constexpr std::uint64_t Gold = 5000;
  // How much of a resource that buildings produce the city holds.
  static constexpr std::uint64_t ProducedCapacity = 1'000'000'000;
  // The resource that each production boost fills by the hour.
  static constexpr std::array<std::pair<BoostKind, std::string_view>, 5> Produced = {{
      {BoostKind::FoodProductionByBuildingsPerHourValue, "Food"},
      {BoostKind::WoodProductionByBuildingsPerHourValue, "Wood"},
      {BoostKind::StoneProductionByBuildingsPerHourValue, "Stone"},
      {BoostKind::IronProductionByBuildingsPerHourValue, "Iron"},
      {BoostKind::SilverProductionByBuildingsPerHourValue, "Silver"},
  }};

  static constexpr std::int32_t BeginnerCitadelLevel = 3;

  static Ref<UserFullState> Make(const Account& account, const GDBundle& gameData, DateTime now);
  // A new player's city at the tutorial's start: the Citadel, the Walls and one Farm on empty places, no troops, and
  // nothing of the tutorial shown yet.
  static Ref<UserFullState> MakeBeginner(const Account& account, const GDBundle& gameData, DateTime now);
  // Raises the city of a lord the sandbox plays to his standing: the citadel, the barracks, three farms and two
  // sawmills at the lord's level, with what they give. A city already raised is left as it is.
  static void FurnishLord(UserFullState& state, const GDBundle& gameData, DateTime now);
  // A city kept from before its hospital gave the wounded their room holds a flat 240 of it, given as a limit, and one
  // kept from before its watchtower gave its range a flat 40 cells: each flat limit goes, and each hospital or
  // watchtower gives what its level gives, as a new city's does. Any other city is left as it is.
  static void MendKept(UserFullState& state, const GDBundle& gameData);
  // The first building quest of the game data whose goal the city has not reached: the one the player is offered.
  static Ref<QuestId> SuggestedQuest(const GDBundle& gameData, const CityBuildings& buildings);
};

}  // namespace orbisk::sandbox
