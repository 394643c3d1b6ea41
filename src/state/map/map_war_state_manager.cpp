/*
 * Judges each of the player's marches by state, kind and destination, and looks for incoming
 * attacks, to tell whether there is fighting.
 */
#include "state/map/map_war_state_manager.h"

#include <algorithm>

#include "state/map/map_context.h"
#include "state/map/map_incoming_attack_manager.h"
#include "state/map/map_user_marches_manager.h"

namespace orbisk {

bool MapWarStateManager::IsWarMarch(const MarchInfo& info) {
  const auto state = static_cast<MarchState>(info.MarchState);
  const auto kind = static_cast<MarchKind>(info.MarchKind);
  const bool advancing = state == MarchState::MovingForward || state == MarchState::MovingInJointAttack;
  const bool hostile = kind == MarchKind::SpyMarch || kind == MarchKind::ArmyMarch ||
                       kind == MarchKind::JoinAttackMarch || kind == MarchKind::JointAttackParticipantMarch;
  // All three must hold: an ArmyMarch in MovingForward with a DestinationInfo counts, but the same
  // march in MovingBackward does not, so a war march stops counting once it turns home.
  return advancing && hostile && info.DestinationInfo;
}

bool MapWarStateManager::HasWarMarches() const {
  const auto marches = _context.UserMarches().GetList();
  return std::ranges::any_of(marches, [](const Ref<MarchInfo>& march) { return march && IsWarMarch(*march); });
}

bool MapWarStateManager::HasIncomingAttacks() const { return !_context.IncomingAttack().IsEmpty(); }

}  // namespace orbisk
