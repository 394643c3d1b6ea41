/*
 * Sorts a march by comparing its ends with the player's city and its owner with the player and the
 * alliance; the first match wins.
 */
#include "state/map/map_march_data_provider.h"

#include "state/map/map_context.h"
#include "state/map/map_user_data_provider.h"
#include "state/map/map_user_manager.h"

namespace orbisk {

namespace {

bool SameCell(const Ref<KingdomLocation>& a, const Ref<KingdomLocation>& b) {
  // A missing location matches nothing, not even another missing one.
  return a && b && a->X == b->X && a->Y == b->Y;
}

}  // namespace

MarchMoveType MapMarchDataProvider::GetMoveType(KingdomId kingdom, const MarchVisualData& march) const {
  auto& user = _context.User();
  // The same coordinates exist in other kingdoms, so they are compared only in the player's own.
  if (kingdom != user.KingdomId()) return MarchMoveType::Move;
  if (SameCell(march.From, user.Location())) return MarchMoveType::MoveFromSelf;
  if (SameCell(march.To, user.Location())) return MarchMoveType::MoveToSelf;
  return MarchMoveType::Move;
}

MapMarchOwnerType MapMarchDataProvider::GetOwnerType(const MarchVisualData& march) const {
  const auto& users = _context.UserData();
  // Tested before the alliance, or the player's own marches would count as Clan.
  if (march.MarchId && users.IsPlayer(march.MarchId->UserId)) return MapMarchOwnerType::Self;
  const auto alliance = users.UserAllianceId();
  if (alliance && march.MarchAllianceId && *alliance == *march.MarchAllianceId) return MapMarchOwnerType::Clan;
  return MapMarchOwnerType::Enemy;
}

}  // namespace orbisk
