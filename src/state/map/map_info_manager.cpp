/*
 * Hands out cell details along two separate routes: Request keeps an event for each point and
 * fires it with the replies to its own requests, while Update fires the one kingdom-wide event,
 * naming the point.
 */
#include "state/map/map_info_manager.h"

#include "core/errors.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_request_manager.h"

namespace orbisk {

MapInfoManager::MapInfoManager(MapKingdomManager& kingdom, const Lifetime& lifetime)
    : _kingdomManager(kingdom),
      _lifetime(lifetime),
      _onCellInfoChanged(lifetime, "Exception while firing event MapInfoManager->OnCellInfoChanged: {0}") {}

void MapInfoManager::Request(const Lifetime& lifetime, MapPoint point, CellInfoEvent::Handler listener) {
  if (!listener) throw ArgumentNullError("listener");
  auto& signal = _requests[point];
  if (!signal) {
    signal = std::make_unique<CellInfoEvent>(_lifetime, "Exception while firing event MapInfoManager->Request: {0}");
  }
  // Subscribed before the request goes out, so that the listener is in place whenever the reply
  // comes.
  signal->Subscribe(lifetime, std::move(listener));
  KingdomLocation location;
  location.X = point.x;
  location.Y = point.y;
  // The plain pointer outlives a rehash of the table, since the event is held by unique_ptr and
  // its entry is never erased.
  CellInfoEvent* cell = signal.get();
  _kingdomManager.Request().RequestCellInfo(location)->Then(
      _lifetime, [cell](const Ref<KingdomCellInfo>& info) { cell->Fire(info); });
}

void MapInfoManager::SubscribeCellInfoChanged(const Lifetime& lifetime,
                                              ManagerEvent<MapPoint, Ref<KingdomCellInfo>>::Handler handler) {
  _onCellInfoChanged.Subscribe(lifetime, std::move(handler));
}

void MapInfoManager::Update(MapPoint point, const Ref<KingdomCellInfo>& info) { _onCellInfoChanged.Fire(point, info); }

}  // namespace orbisk
