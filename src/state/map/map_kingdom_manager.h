// MapKingdomManager: everything the client holds about one kingdom's map: the cell cache, the requests, the visible
// marches, the cell details and the alliance halls. It lives on its own lifetime "kingdom_<id>" inside the map
// model's; ending it disposes all of them.
#pragma once

#include <memory>
#include <vector>

#include "core/lifetime.h"
#include "core/promise_task.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/map/kingdom_id.h"
#include "state/map/map_kinds.h"

namespace orbisk {

class MapContext;
class MapGridManager;
class MapRequestManager;
class MapMarchesManager;
class MapInfoManager;
class MapAllianceHallManager;

class MapKingdomManager {
 public:
  MapKingdomManager(MapContext& context, KingdomId id, const Lifetime& lifetime);
  ~MapKingdomManager();
  MapKingdomManager(const MapKingdomManager&) = delete;
  MapKingdomManager& operator=(const MapKingdomManager&) = delete;

  MapContext& Context() const noexcept { return _context; }
  KingdomId Id() const noexcept { return _id; }
  const orbisk::Lifetime& Lifetime() const noexcept { return _lifetimeDefinition.Lifetime(); }
  MapGridManager& Grid() const noexcept { return *_gridManager; }
  MapRequestManager& Request() const noexcept { return *_requestManager; }
  MapMarchesManager& Marches() const noexcept { return *_marchesManager; }
  MapInfoManager& Info() const noexcept { return *_infoManager; }
  MapAllianceHallManager& AllianceHall() const noexcept { return *_allianceHallManager; }
  bool IsPlayerKingdom() const;

  // A push's change is also noted by the requests, so that an area still being decoded keeps it.
  void UpdateCell(MapPoint point, const Ref<KingdomCellObjectRpc>& data, bool isNotification);
  void RemoveCell(MapPoint point, bool isNotification);
  void UpdateArea(const KingdomArea& area, std::vector<CellData> cells);
  void UpdateCell(MapPoint point, const Ref<KingdomCellInfo>& info);
  void UpdateMarches(const std::vector<Ref<MarchVisualData>>& marches);
  void AddMarch(const Ref<MarchVisualData>& march);
  void UpdateMarche(const Ref<MarchVisualData>& march);
  void RemoveMarch(const Ref<MarchId>& id);

  // Subscribes to the area's pushes and asks for its objects and marches, in that order.
  void RequestArea(const KingdomArea& area);
  // Forgets the area held and asks for `area` afresh: the server has said that what the client holds is stale.
  void Refresh(const KingdomArea& area);

  // Moves the player's city; the task is resolved on the main thread with the server's refusal, or with success
  // once the new cell's details have arrived.
  std::shared_ptr<IPromiseTask<Ref<BoolAck>>> MoveCity(KingdomId kingdomId, const KingdomLocation& location);
  std::shared_ptr<IPromiseTask<Ref<BoolAck>>> MoveCity(const KingdomLocation& location);

 private:
  MapContext& _context;
  KingdomId _id;
  LifetimeDefinition _lifetimeDefinition;
  std::unique_ptr<MapGridManager> _gridManager;
  std::unique_ptr<MapRequestManager> _requestManager;
  std::unique_ptr<MapMarchesManager> _marchesManager;
  std::unique_ptr<MapInfoManager> _infoManager;
  std::unique_ptr<MapAllianceHallManager> _allianceHallManager;
};

}  // namespace orbisk
