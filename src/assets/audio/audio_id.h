// The fixed sounds of the game. Library clips are matched to them by name.
#pragma once

#include <array>
#include <string_view>

namespace orbisk::assets {

enum class AudioId {
  CityTheme = 0,
  WarTheme = 1,
  WorldTheme = 2,
  Click = 3,
  QuestStartButton = 4,
  ChestOpen = 5,
  Gold = 6,
  ButtonTimeBoost = 7,
  BattleStepsLoop = 8,
  BattleAnimation = 9,
  Teleportation = 10,
};

inline constexpr std::array<std::string_view, 11> AudioIdNames{
    "CityTheme", "WarTheme",        "WorldTheme",      "Click",           "QuestStartButton", "ChestOpen",
    "Gold",      "ButtonTimeBoost", "BattleStepsLoop", "BattleAnimation", "Teleportation"};

constexpr std::string_view NameOf(AudioId id) { return AudioIdNames[static_cast<size_t>(id)]; }
constexpr bool IsMusicTheme(AudioId id) { return static_cast<int>(id) <= 2; }

}  // namespace orbisk::assets
