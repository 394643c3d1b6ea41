// HeroInfoEx: the hero's experience against the level table of the game data: what was gained within the current
// level, the span to the next one (the largest value at the last level, so the progress there is close to 0) and
// whether the top has been reached. The hero's level must be one the game data know (1 and up).
#pragma once

#include <cstdint>

#include "protocol/messages.h"

namespace orbisk {

class GameDataStorage;

namespace HeroInfoEx {

std::uint64_t GetXpOnLevel(const GameDataStorage& data, const HeroInfo& hero, std::uint64_t currentXp);
std::uint64_t GetXpToNextLevel(const GameDataStorage& data, const HeroInfo& hero);
float GetXpProgress(const GameDataStorage& data, const HeroInfo& hero, std::uint64_t currentXp);
bool IsMaxLevelReached(const GameDataStorage& data, const HeroInfo& hero);

}  // namespace HeroInfoEx
}  // namespace orbisk
