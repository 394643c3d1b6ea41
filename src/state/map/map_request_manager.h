// MapRequestManager: one kingdom's requests to the server: the visual subscription to an area's pushes, the objects
// and the visible marches of an area, the details of single cells and the city's teleport.
//
// Each area channel (objects, marches) has at most one request in flight; an area asked for meanwhile waits, the
// newest replacing the one before, and goes out when the reply is in. A new visual subscription frees both
// channels. Objects replies are decoded off the main thread; a decoded area is applied unless an area requested
// later has already been applied, and the cell pushes that arrived after its reply are laid over it, so that a
// slow decode never overwrites newer cells. Main thread only, except the decoding.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/lifetime.h"
#include "core/promise_task.h"
#include "core/ref.h"
#include "gamedata/geometry/map_point.h"
#include "protocol/messages.h"
#include "state/manager_event.h"
#include "state/map/map_kinds.h"

namespace orbisk {

class MapKingdomManager;
class ActionServiceClient;

// The state of one area channel.
class MapRequestAreaHelper {
 public:
  bool Contains(const MapArea& area) const;
  void Add(const MapArea& area) { _requestKingdomObjects.push_back(area); }
  void Remove(const MapArea& area);
  bool SubscribeAreaRequested() const noexcept { return _subscribeAreaRequested; }
  void Request() noexcept { _subscribeAreaRequested = true; }
  void ResetRequest() noexcept { _subscribeAreaRequested = false; }
  // Empties the set and clears the flag; the waiting area stays.
  void Dispose() {
    _requestKingdomObjects.clear();
    _subscribeAreaRequested = false;
  }

  // The newest area wanted while a request was in flight.
  std::optional<KingdomArea> AreaToSubscribe;

 private:
  std::vector<MapArea> _requestKingdomObjects;
  bool _subscribeAreaRequested = false;
};

class MapRequestManager {
 public:
  template <class T>
  using Task = std::shared_ptr<IPromiseTask<Ref<T>>>;

  MapRequestManager(MapKingdomManager& manager, const Lifetime& lifetime);

  // Drops the current subscription, then subscribes to the area's pushes.
  void SubscibeVisualNotifications(const KingdomArea& area);
  // Forgets pending cell-info requests and frees both channels; tells the server when connected and not preloading.
  void UbsubscibeVisualNotifications();
  void SubscribeOnSubscribeNotifications(const Lifetime& lifetime, std::function<void()> action);
  void SubscribeOnUnsubscribeNotifications(const Lifetime& lifetime, std::function<void()> action);

  void RequestToSubscribeKingdomArea(const KingdomArea& area);
  void RequestToSubscribeKingdomMarchArea(const KingdomArea& area);

  // Shared by every caller asking for the same cell while its reply is pending. Without a connection
  // InvalidOperationError.
  Task<KingdomCellInfo> RequestCellInfo(const KingdomLocation& location);
  Task<KingdomCellObjectRpc> RequestCell(const KingdomLocation& location);
  Task<BoolAck> RequestTeleport(const KingdomLocation& location);

  // Decodes an objects reply, each object written out as the cache compares it; DataError for a reply that does not
  // fit the area.
  static std::vector<CellData> ToCellData(const KingdomArea& area,
                                          const Ref<const CompressedKingdomObjectsResponse>& reply);

  // A cell push of this kingdom, noted so that it can be laid over areas still being decoded.
  void NoteCellPush(MapPoint point, const Ref<KingdomCellObjectRpc>& data);

  const MapRequestAreaHelper& ObjectsChannel() const noexcept { return _requestArea; }
  const MapRequestAreaHelper& MarchesChannel() const noexcept { return _requestMarches; }
  void Dispose();

 private:
  struct NotedPush {
    std::uint64_t Index;
    MapPoint Point;
    Ref<KingdomCellObjectRpc> Data;
  };

  ActionServiceClient& Rpc() const;
  bool Blocked() const;
  // Keeps the area as the channel's newest wanted one, or marks it in flight: true when it is to be sent now.
  bool TakeForSending(MapRequestAreaHelper& channel, const KingdomArea& area);
  void SendObjects(const KingdomArea& area, const MapArea& key);
  void ApplyObjects(const KingdomArea& area, const MapArea& key, std::uint64_t sequence, std::uint64_t pushesBefore,
                    std::vector<CellData> cells);
  void ReleaseObjects(const MapArea& key);
  void EndDecode();
  void SendMarches(const KingdomArea& area, const MapArea& key);

  ManagerEvent<> _onSubscribe;
  ManagerEvent<> _onUnsubscribe;
  MapKingdomManager& _manager;
  Lifetime _lifeTime;
  std::unordered_map<MapPoint, Task<KingdomCellInfo>> _requestsCellInfo;
  std::unordered_map<MapPoint, Task<KingdomCellObjectRpc>> _requestsCellObject;
  MapRequestAreaHelper _requestArea;
  MapRequestAreaHelper _requestMarches;
  // Objects requests are numbered in the order sent; the number of the newest area applied.
  std::uint64_t _areasSent = 0;
  std::uint64_t _areaApplied = 0;
  // Cell pushes are numbered as they arrive; they are kept while any area is being decoded.
  std::uint64_t _pushesSeen = 0;
  std::int32_t _decoding = 0;
  std::deque<NotedPush> _notedPushes;
};

}  // namespace orbisk
