// MapUserDataProvider: who the player is on the map, read live from the player's state, and whose a cell is as the
// player sees it.
#pragma once

#include <functional>
#include <initializer_list>

#include "core/lifetime.h"
#include "core/ref.h"
#include "model/map/map_cell.h"
#include "protocol/messages.h"
#include "state/map/map_kinds.h"

namespace orbisk {

class MapContext;

class MapUserDataProvider {
 public:
  explicit MapUserDataProvider(MapContext& context) : _mapContext(context) {}

  Ref<orbisk::UserId> UserId() const;
  // None without an alliance.
  Ref<AllianceId> UserAllianceId() const;
  bool IsPlayer(const Ref<orbisk::UserId>& id) const;
  static bool AnyType(KingdomCellObjectType type, std::initializer_list<KingdomCellObjectType> types);
  MapMarchOwnerType GetOwnerType(const MapCell& cell) const;

 private:
  MapContext& _mapContext;
};

}  // namespace orbisk
