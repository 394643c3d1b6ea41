// What the journeys on the kingdom map send out: one unit of the first kind at home, as an army march to a cell.
#pragma once

#include "game/game.h"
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

}  // namespace orbisk::journeys
