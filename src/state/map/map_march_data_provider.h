// MapMarchDataProvider: how a visible march relates to the player: whose it is, and whether it leaves or heads for
// the player's city. These pick its colour and line on the map.
#pragma once

#include "protocol/messages.h"
#include "state/map/kingdom_id.h"
#include "state/map/map_kinds.h"

namespace orbisk {

class MapContext;

class MapMarchDataProvider {
 public:
  explicit MapMarchDataProvider(MapContext& context) : _context(context) {}

  MarchMoveType GetMoveType(KingdomId kingdom, const MarchVisualData& march) const;
  // Self, Clan or Enemy; never None.
  MapMarchOwnerType GetOwnerType(const MarchVisualData& march) const;

 private:
  MapContext& _context;
};

}  // namespace orbisk
