// MapAllianceHallManager: one kingdom's face of the alliance-hall table; every kingdom sees the same halls.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

class MapUserAllianceHallManager;
class MapKingdomManager;

class MapAllianceHallManager {
 public:
  explicit MapAllianceHallManager(MapKingdomManager& kingdom) : _kingdomManager(kingdom) {}

  Ref<AllianceHallInfoCropped> Get(const Ref<AllianceHallId>& id) const;
  void SubscribeOnInitialized(const Lifetime& lifetime, std::function<void()> action);
  void SubscribeOnCaptured(const Lifetime& lifetime, ManagerEvent<Ref<AllianceHallId>>::Handler handler);

 private:
  MapUserAllianceHallManager& Halls() const;
  MapKingdomManager& _kingdomManager;
};

}  // namespace orbisk
