/*
 * Turns a score into a league by integer division and derives progress and icons from that league.
 * The player and icon sources are asked anew on each call.
 */
#include "state/pvp_ranking_manager.h"

#include <algorithm>
#include <limits>

namespace orbisk {

// Scores 0 to 499 give league 1 and 500 gives 2; 12000 would give 25 and is clamped to 20.
int PVPRankingManager::GetLeaguteOfScore(int score) { return std::clamp(score / PointsPerLeague + 1, 1, LeagueCount); }

std::string PVPRankingManager::GetLeagueRange(int league) {
  if (league == LeagueCount) return std::to_string(GetMinScoreOfLeague(league)) + "+";
  return std::to_string(GetMinScoreOfLeague(league)) + "-" + std::to_string(GetMaxScoreOfLeague(league));
}

int PVPRankingManager::MaxRankingOfLeague(int league) {
  return league == LeagueCount ? std::numeric_limits<int>::max() : GetMaxScoreOfLeague(league);
}

float PVPRankingManager::GetDeltaForNextRanking(int score) {
  const int league = GetLeaguteOfScore(score);
  if (league == LeagueCount) return 1.0f;
  // The divisor is 499, the distance from first to last point: 749 gives 249 / 499, and 999 gives
  // exactly 1.
  return static_cast<float>(score - GetMinScoreOfLeague(league)) / static_cast<float>(PointsPerLeague - 1);
}

PVPRankingManager::Sprite PVPRankingManager::GetIcoLegueOfScore(int score, int offset) const {
  const IconPreloader* icons = _icons ? _icons() : nullptr;
  if (!icons) return nullptr;
  const int index = std::clamp(GetLeaguteOfScore(score) + offset, 0, LeagueCount);
  return icons->LoadExternalSprite("league_ico_" + std::to_string(index));
}

PVPRankingManager::Sprite PVPRankingManager::CurrentPlayerLeagueIco() const {
  const Ref<UserInfoCropped> player = _player ? _player() : nullptr;
  // Without a player record the score counts as 0, which selects league 1.
  const auto ranking = player ? static_cast<int>(player->PVPRanking) : 0;
  return GetIcoLegueOfScore(ranking, 0);
}

}  // namespace orbisk
