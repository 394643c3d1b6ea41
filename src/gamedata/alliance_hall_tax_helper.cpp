/*
 * Looks up a hall's territory in the game data and tests a map cell against its rectangle.
 */
#include "gamedata/alliance_hall_tax_helper.h"

namespace orbisk {

bool AllianceHallTaxHelper::HoldsLocation(const IGameDataStorage& storage, const AllianceHallId& hallId,
                                          const KingdomLocation& location) {
  const auto kind = storage.GetAllianceHallKind(hallId);
  if (!kind || !kind->TeritoryBoundaries) return false;
  const auto& first = kind->TeritoryBoundaries->FirstPoint;
  const auto& second = kind->TeritoryBoundaries->SecondPoint;
  if (!first || !second) return false;
  // FirstPoint must hold the smaller X and Y. From (10, 10) to (20, 20), cell (20, 10) is inside
  // and (21, 10) is not.
  return first->X <= location.X && location.X <= second->X && first->Y <= location.Y && location.Y <= second->Y;
}

}  // namespace orbisk
