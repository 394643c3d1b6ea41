// Configuration: the names of the game-design files that the per-file game-data loader reads, relative to the working
// directory.
#pragma once

#include <string_view>

namespace orbisk {

struct Configuration {
  static constexpr std::string_view ServerFolder = "Server";
  static constexpr std::string_view DailyQuestsFile = "daily_quests";
  static constexpr std::string_view BuildingsFile = "buildings";
  static constexpr std::string_view ResearchesFile = "researches";
  static constexpr std::string_view CombatUnitsFile = "combat";
  static constexpr std::string_view HeroFile = "hero";
  static constexpr std::string_view MonstersFile = "monsters";
  static constexpr std::string_view QuestsFile = "quests";
  static constexpr std::string_view GemsFile = "gems";
  static constexpr std::string_view MaterialsFile = "materials";
  static constexpr std::string_view ShopItemsFile = "shop_items";
  static constexpr std::string_view BoostersFile = "boosters";
  // Server data files of the scout chests and the custom prizes, in ServerFolder; the client never opens them.
  static constexpr std::string_view LokiChestsFile = "loki_chests";
  static constexpr std::string_view CustomPrizeChestsFile = "custom_prize_chests";
};

}  // namespace orbisk
