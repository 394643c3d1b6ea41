/*
 * Measures a hero's total experience against the level table; GetXpProgress divides the results of
 * the two functions before it.
 */
#include "model/players/hero_info_ex.h"

#include <limits>

#include "gamedata/game_data_storage.h"

namespace orbisk::HeroInfoEx {

std::uint64_t GetXpOnLevel(const GameDataStorage& data, const HeroInfo& hero, std::uint64_t currentXp) {
  // The subtraction is unsigned, so currentXp must be at least the level's TotalXP. With a TotalXP
  // of 1000, 1250 points give 250.
  return currentXp - static_cast<std::uint64_t>(data.GetHeroDescriptorByLevel(hero.Level)->TotalXP);
}

std::uint64_t GetXpToNextLevel(const GameDataStorage& data, const HeroInfo& hero) {
  const Ref<HeroLevelDescriptor> next = data.TryGetHeroDescriptorByLevel(hero.Level + 1);
  // XP is the span of the next level alone, where TotalXP is a running sum. With a span of 500,
  // the 250 points above make a progress of 0.5.
  return next ? static_cast<std::uint64_t>(next->XP) : std::numeric_limits<std::uint64_t>::max();
}

float GetXpProgress(const GameDataStorage& data, const HeroInfo& hero, std::uint64_t currentXp) {
  return static_cast<float>(GetXpOnLevel(data, hero, currentXp)) / static_cast<float>(GetXpToNextLevel(data, hero));
}

bool IsMaxLevelReached(const GameDataStorage& data, const HeroInfo& hero) {
  return static_cast<std::int64_t>(hero.Level) >= data.GetHeroMaxLevel();
}

}  // namespace orbisk::HeroInfoEx
