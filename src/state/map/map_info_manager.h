// MapInfoManager: the details of single cells (owner, resources, loot), fetched on demand and handed to the
// listeners registered for each cell. Main thread only.
#pragma once

#include <memory>
#include <unordered_map>

#include "core/lifetime.h"
#include "core/ref.h"
#include "gamedata/geometry/map_point.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

class MapKingdomManager;

class MapInfoManager {
 public:
  using CellInfoEvent = ManagerEvent<Ref<KingdomCellInfo>>;

  MapInfoManager(MapKingdomManager& kingdom, const Lifetime& lifetime);

  // Registers the listener for the cell and asks for the cell's info; every listener of the cell still running
  // hears each reply. ArgumentNullError for a missing listener, before anything is registered.
  void Request(const Lifetime& lifetime, MapPoint point, CellInfoEvent::Handler listener);
  // Every cell-info reply of the kingdom.
  void SubscribeCellInfoChanged(const Lifetime& lifetime,
                                ManagerEvent<MapPoint, Ref<KingdomCellInfo>>::Handler handler);
  void Update(MapPoint point, const Ref<KingdomCellInfo>& info);

 private:
  MapKingdomManager& _kingdomManager;
  Lifetime _lifetime;
  ManagerEvent<MapPoint, Ref<KingdomCellInfo>> _onCellInfoChanged;
  // An entry, once made, stays for the kingdom's lifetime.
  std::unordered_map<MapPoint, std::unique_ptr<CellInfoEvent>> _requests;
};

}  // namespace orbisk
