// PVPRankingManager: the arithmetic of the PvP leagues over a player's PvP ranking score: 20 leagues of 500 points,
// the last one open-ended, with their score ranges, progress, icons and reward amounts. It holds no server state.
// A league outside 1 to 20 is not refused: the formulas apply as they stand, and an icon index is clamped.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"

namespace orbisk {

class PVPRankingManager final {
 public:
  using Sprite = IconPreloader::Sprite;
  // The player's own record; none before the snapshot.
  using Player = std::function<Ref<UserInfoCropped>()>;
  // The game's icons; none while there are none (every icon is then null).
  using Icons = std::function<const IconPreloader*()>;

  static constexpr int PointsPerLeague = 500;
  static constexpr int LeagueCount = 20;
  // The reward amount of leagues 1 to 20; the league screen shows league L's as "×" and entry L − 1, clamped.
  static constexpr std::array<int, LeagueCount> rewardOfleague{2,  3,  4,  5,  6,   8,   11,  15,  20,  26,
                                                               35, 50, 65, 85, 110, 150, 200, 270, 350, 500};

  PVPRankingManager(Player player, Icons icons) : _player(std::move(player)), _icons(std::move(icons)) {}

  static int GetLeaguteOfScore(int score);
  // "1000-1499"; "9500+" for the last league.
  static std::string GetLeagueRange(int league);
  static int GetMinScoreOfLeague(int league) { return league * PointsPerLeague - PointsPerLeague; }
  static int GetMaxScoreOfLeague(int league) { return league * PointsPerLeague - 1; }
  static int MaxRankingOfLeague(int league);
  static int GetMaxScoreInLegueOfScore(int score) { return GetMaxScoreOfLeague(GetLeaguteOfScore(score)); }
  static bool IsTopLeague(int score) { return GetLeaguteOfScore(score) > LeagueCount - 1; }
  // The progress through the score's league, 0 at its first point and 1 at its last; 1 in the last league.
  static float GetDeltaForNextRanking(int score);

  // "league_ico_" and the score's league plus `offset`, clamped into 0 to 20.
  Sprite GetIcoLegueOfScore(int score, int offset) const;
  Sprite CurrentPlayerLeagueIco() const;

 private:
  Player _player;
  Icons _icons;
};

}  // namespace orbisk
