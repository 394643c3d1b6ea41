/*
 * Forwards lookups and subscriptions for alliance halls to the one table held by the map context,
 * so this class keeps no halls of its own.
 */
#include "state/map/map_alliance_hall_manager.h"

#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_alliance_hall_manager.h"

namespace orbisk {

// The table is fetched on each call and not stored. The context makes it last in its constructor,
// so no call may come before that.
MapUserAllianceHallManager& MapAllianceHallManager::Halls() const {
  return _kingdomManager.Context().UserAllianceHall();
}

Ref<AllianceHallInfoCropped> MapAllianceHallManager::Get(const Ref<AllianceHallId>& id) const {
  return Halls().Get(id);
}

void MapAllianceHallManager::SubscribeOnInitialized(const Lifetime& lifetime, std::function<void()> action) {
  Halls().SubscribeOnInitialized(lifetime, std::move(action));
}

void MapAllianceHallManager::SubscribeOnCaptured(const Lifetime& lifetime,
                                                 ManagerEvent<Ref<AllianceHallId>>::Handler handler) {
  Halls().SubscribeOnCaptured(lifetime, std::move(handler));
}

}  // namespace orbisk
