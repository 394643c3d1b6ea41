// What the journeys on the kingdom map send out: one unit of the first kind at home, as an army march to a cell; and
// the waits for marches, each as long as its own timer says, for the server sets a march's pace by its troops.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "game/game.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"

namespace orbisk::journeys {

// The server sends no army that the city does not hold: the unit is one the city has.
inline void SendOneUnit(Player& player, const KingdomLocation& to) {
  auto army = MakeRef<ArmyState>();
  for (const auto& troop : Game::State().UserArmy().CityArmy()) {
    if (!troop || troop->Amount == 0) continue;
    auto one = MakeRef<Troop>();
    one->CombatUnitType = troop->CombatUnitType;
    one->Amount = 1;
    army->Troops.push_back(one);
    break;
  }
  Game::State().MapManager().Context().UserMarches().StartMarch(MarchKind::ArmyMarch, army,
                                                                MakeRef<KingdomLocation>(to), false, {});
  player.Frames(3);
}

// Frames until the game clock has passed the real end of a march's timer (the player's own or one seen coming on the
// map), and a second more for the server's step at that moment and its pushes.
template <ITimerInfo T>
void WaitOut(Player& player, const T& timer) {
  const std::int64_t left = TimerInfoEx::RealFinishTime(timer).Subtract(Game::TimeSource().Now()).Ticks();
  player.Wait(std::chrono::milliseconds(std::max<std::int64_t>(left, 0) / 10'000 + 1'000));
}

// Frames until the player's march to `to` has got there.
inline void WaitForArrival(Player& player, const KingdomLocation& to) {
  const auto march = Game::State().MapManager().Context().UserMarches().GetPlayerMarchToLocation(to);
  ASSERT_TRUE(march && march->TimerInfo) << "no march of the player's is on its way there";
  WaitOut(player, *march->TimerInfo);
}

// Frames until no march of the player's is out, its legs and its stays each as long as its timer says; whether all
// are home after `steps` of them (a march that stays until it is called home never is).
inline bool WaitUntilHome(Player& player, int steps = 6) {
  const auto& marches = Game::State().MapManager().Context().UserMarches();
  for (int step = 0; step < steps && marches.Any(); ++step) {
    Ref<TimerInfo> next;
    for (const auto& march : marches.GetList()) {
      if (march->TimerInfo && (!next || TimerInfoEx::RealFinishTime(*march->TimerInfo).Ticks() <
                                            TimerInfoEx::RealFinishTime(*next).Ticks()))
        next = march->TimerInfo;
    }
    if (!next) break;
    WaitOut(player, *next);
  }
  return marches.IsEmpty();
}

}  // namespace orbisk::journeys
