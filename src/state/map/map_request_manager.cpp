/*
 * Sends one kingdom's area, cell and teleport requests and hands the replies to the kingdom
 * manager. An area request passes through TakeForSending, which either marks its channel busy or
 * leaves the area waiting, and then through SendObjects or SendMarches. Objects replies are
 * decoded by ToCellData, on the executor when there is one, and end in ApplyObjects, which uses
 * the request and push numbers to keep older data from replacing newer. Cell requests are shared
 * through maps keyed by the cell's point.
 */
#include "state/map/map_request_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/thread_pool_executor.h"
#include "net/action_service_client.h"
#include "protocol/map/kingdom_geometry.h"
#include "protocol/map/kingdom_object_decompressor.h"
#include "protocol/our_serializer.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_tutorial.h"

namespace orbisk {

namespace {

// Only position and size make up the key, so two requests for the same rectangle have equal keys.
MapArea KeyOf(const KingdomArea& area) { return {area.X, area.Y, area.Width, area.Height}; }

Ref<KingdomArea> RequestOf(const KingdomArea& area) { return MakeRef<KingdomArea>(area); }

Ref<KingdomLocation> LocationOf(const KingdomLocation& location) { return MakeRef<KingdomLocation>(location); }

}  // namespace

bool MapRequestAreaHelper::Contains(const MapArea& area) const {
  return std::ranges::find(_requestKingdomObjects, area) != _requestKingdomObjects.end();
}

// Does nothing when the area is not in the set. A reply may come after Dispose has emptied the
// set, so its key can already be gone.
void MapRequestAreaHelper::Remove(const MapArea& area) {
  if (auto found = std::ranges::find(_requestKingdomObjects, area); found != _requestKingdomObjects.end()) {
    _requestKingdomObjects.erase(found);
  }
}

MapRequestManager::MapRequestManager(MapKingdomManager& manager, const Lifetime& lifetime)
    : _onSubscribe(lifetime, "Exception while firing event MapRequestManager->OnSubscribe: {0}"),
      _onUnsubscribe(lifetime, "Exception while firing event MapRequestManager->OnUnsubscribe: {0}"),
      _manager(manager),
      _lifeTime(lifetime) {
  // The action holds a plain pointer to this manager, which must therefore still exist when the
  // lifetime ends.
  lifetime.AddAction([this] { Dispose(); });
}

// The area senders get here only after TakeForSending has seen a connection. The cell and teleport
// requests have no such check, so for them the exception reaches the caller.
ActionServiceClient& MapRequestManager::Rpc() const {
  ActionServiceClient* rpc = _manager.Context().GameProvider().Rpc();
  if (!rpc) throw InvalidOperationError("The map has no connection to send requests on");
  return *rpc;
}

bool MapRequestManager::Blocked() const { return _manager.Context().Tutorial().BlockTutorialRequest(); }

void MapRequestManager::SubscibeVisualNotifications(const KingdomArea& area) {
  // A blocked call returns before the old subscription is dropped, so that one stays as it was.
  if (Blocked()) return;
  UbsubscibeVisualNotifications();
  if (auto* rpc = _manager.Context().GameProvider().Rpc()) rpc->SubscibeVisualNotifications(RequestOf(area));
  _onSubscribe.Fire();
}

void MapRequestManager::UbsubscibeVisualNotifications() {
  _requestsCellInfo.clear();
  // Freeing a channel does not cancel the request in flight: its reply still arrives and runs its
  // handlers. Two objects requests can thus be under way at once, and ApplyObjects tells them
  // apart by their sequence.
  _requestArea.Dispose();
  _requestMarches.Dispose();
  auto& provider = _manager.Context().GameProvider();
  if (provider.ConnectionProvider().Connected() && !provider.GameIsPreloading()) {
    if (auto* rpc = provider.Rpc()) rpc->UbsubscibeVisualNotifications(MakeRef<Void>());
  }
  _onUnsubscribe.Fire();
}

void MapRequestManager::SubscribeOnSubscribeNotifications(const Lifetime& lifetime, std::function<void()> action) {
  _onSubscribe.Subscribe(lifetime, std::move(action));
}

void MapRequestManager::SubscribeOnUnsubscribeNotifications(const Lifetime& lifetime, std::function<void()> action) {
  _onUnsubscribe.Subscribe(lifetime, std::move(action));
}

// The area is stored as the wanted one before the checks, so an area refused because the channel
// is busy or there is no connection is remembered. With A in flight, asking for B and then C
// leaves only C waiting. While requests are blocked, nothing is stored.
bool MapRequestManager::TakeForSending(MapRequestAreaHelper& channel, const KingdomArea& area) {
  if (Blocked()) return false;
  channel.AreaToSubscribe = area;
  if (channel.SubscribeAreaRequested()) return false;
  const MapArea key = KeyOf(area);
  if (channel.Contains(key)) return false;
  if (!_manager.Context().GameProvider().Rpc()) return false;
  // The area is about to be sent, so it must no longer count as waiting, or the reply would send
  // it once more.
  channel.AreaToSubscribe.reset();
  channel.Request();
  channel.Add(key);
  return true;
}

void MapRequestManager::RequestToSubscribeKingdomArea(const KingdomArea& area) {
  if (TakeForSending(_requestArea, area)) SendObjects(area, KeyOf(area));
}

void MapRequestManager::SendObjects(const KingdomArea& area, const MapArea& key) {
  // Numbering starts at 1, so the initial 0 in _areaApplied is below every area sent.
  const std::uint64_t sequence = ++_areasSent;
  Rpc()
      .GetKingdomObjects(RequestOf(area))
      ->Then(
          _lifeTime,
          [this, area, key, sequence](const Ref<CompressedKingdomObjectsResponse>& reply) {
            // Marks which pushes are newer than this reply. If 5 pushes were seen by now, numbers
            // 6 and up are laid over the decoded cells, even when another area's decode began
            // earlier and noted lower ones.
            const std::uint64_t pushesBefore = _pushesSeen;
            // From here NoteCellPush keeps the pushes. Each way out of the decode must call
            // EndDecode once to balance this.
            ++_decoding;
            Ref<const CompressedKingdomObjectsResponse> source =
                reply ? reply : MakeRef<CompressedKingdomObjectsResponse>();
            ThreadPoolExecutor* executor = _manager.Context().ThreadPoolExecutor();
            // Without an executor the decode runs here on the calling thread, and its failure has
            // to be caught and cleaned up by hand.
            if (!executor) {
              std::vector<CellData> cells;
              try {
                cells = ToCellData(area, source);
              } catch (...) {
                Log::Exception(std::current_exception());
                EndDecode();
                ReleaseObjects(key);
                return;
              }
              ApplyObjects(area, key, sequence, pushesBefore, std::move(cells));
              return;
            }
            // The cells come back held, so that the main thread takes them over rather than copying each.
            executor
                ->QueueUserWorkItem(
                    [area, source] { return std::make_shared<std::vector<CellData>>(ToCellData(area, source)); })
                ->Then(
                    _lifeTime,
                    [this, area, key, sequence, pushesBefore](const std::shared_ptr<std::vector<CellData>>& cells) {
                      // The held vector is not used again, so its contents are moved out.
                      ApplyObjects(area, key, sequence, pushesBefore, std::move(*cells));
                    },
                    [this, key](const std::exception_ptr&) {
                      // A failed decode must leave the count too, or the noted pushes would go on
                      // piling up.
                      EndDecode();
                      ReleaseObjects(key);
                    });
          },
          [this, key](const std::exception_ptr&) { ReleaseObjects(key); });
}

void MapRequestManager::ApplyObjects(const KingdomArea& area, const MapArea& key, std::uint64_t sequence,
                                     std::uint64_t pushesBefore, std::vector<CellData> cells) {
  _requestArea.ResetRequest();
  // Decodes can finish out of order. If area 2 was applied while area 1 was still decoding, 1 < 2
  // holds and area 1 is dropped.
  if (sequence < _areaApplied) {
    Log::Message("[MapRequestManager] - an area decoded after a newer one is dropped: " + key.ToString());
  } else {
    // The pushes that came after the reply are newer than it; those inside the area are laid over it. The cells are
    // looked up by their place only when there is such a push.
    const auto laidOver = [&](const NotedPush& push) {
      return push.Index > pushesBefore && KingdomGeometry::Contains(area, push.Point.x, push.Point.y);
    };
    if (std::ranges::any_of(_notedPushes, laidOver)) {
      std::unordered_map<MapPoint, std::size_t> at;
      for (std::size_t i = 0; i < cells.size(); ++i) at[cells[i].Point] = i;
      // Pushes are walked in order of arrival, so for several on one cell the last one stays.
      for (const auto& push : _notedPushes) {
        if (!laidOver(push)) continue;
        if (auto found = at.find(push.Point); found != at.end()) {
          cells[found->second].Data = push.Data;
          // The written bytes belong to the object just replaced and no longer match Data.
          cells[found->second].Written.clear();
        } else {
          // The decoded area had no entry for this cell. Its index is recorded before the append,
          // so a later push for the same cell replaces this entry instead of adding another.
          at[push.Point] = cells.size();
          cells.push_back({push.Point, push.Data, {}});
        }
      }
    }
    _areaApplied = sequence;
    _manager.UpdateArea(area, std::move(cells));
  }
  // Comes after the overlay, since ending the last decode clears the noted pushes.
  EndDecode();
  if (_requestArea.AreaToSubscribe) RequestToSubscribeKingdomArea(*_requestArea.AreaToSubscribe);
  _requestArea.Remove(key);
}

// Reopens the channel after a failed request or decode. With the flag left set, later areas would
// only be kept waiting.
void MapRequestManager::ReleaseObjects(const MapArea& key) {
  _requestArea.Remove(key);
  _requestArea.ResetRequest();
}

// The noted pushes are shared by all running decodes, so they are cleared only when the last one
// ends.
void MapRequestManager::EndDecode() {
  if (--_decoding <= 0) {
    _decoding = 0;
    _notedPushes.clear();
  }
}

// Pushes are counted even when no decode runs, so that the number taken at the next reply is
// right. Only the keeping depends on a running decode.
void MapRequestManager::NoteCellPush(MapPoint point, const Ref<KingdomCellObjectRpc>& data) {
  ++_pushesSeen;
  if (_decoding > 0) _notedPushes.push_back({_pushesSeen, point, data});
}

void MapRequestManager::RequestToSubscribeKingdomMarchArea(const KingdomArea& area) {
  if (TakeForSending(_requestMarches, area)) SendMarches(area, KeyOf(area));
}

void MapRequestManager::SendMarches(const KingdomArea& area, const MapArea& key) {
  Rpc()
      .GetAllVisibleMarches(RequestOf(area))
      ->Then(
          _lifeTime,
          [this, key](const Ref<MarchContainer>& reply) {
            _requestMarches.ResetRequest();
            // A null reply is passed on as an empty list, the same as a reply without marches.
            _manager.UpdateMarches(reply ? reply->Marches : std::vector<Ref<MarchVisualData>>{});
            if (_requestMarches.AreaToSubscribe) RequestToSubscribeKingdomMarchArea(*_requestMarches.AreaToSubscribe);
            _requestMarches.Remove(key);
          },
          [this, key](const std::exception_ptr&) {
            _requestMarches.Remove(key);
            _requestMarches.ResetRequest();
          });
}

// While requests are blocked, the caller gets a task already resolved with an empty info, and
// nothing is sent.
MapRequestManager::Task<KingdomCellInfo> MapRequestManager::RequestCellInfo(const KingdomLocation& location) {
  if (Blocked()) {
    auto task = PromiseTask<Ref<KingdomCellInfo>>::Create(_manager.Context().GameProvider().Dispatcher());
    task->Resolve(MakeRef<KingdomCellInfo>());
    return task;
  }
  const MapPoint point(location.X, location.Y);
  if (auto found = _requestsCellInfo.find(point); found != _requestsCellInfo.end()) return found->second;
  auto task = Rpc().GetKingdomCellInfo(LocationOf(location));
  task->Then(
      _lifeTime,
      [this, point](const Ref<KingdomCellInfo>& info) {
        // The entry goes before the cell is updated, so a request for this cell made during the
        // update is sent anew instead of getting the finished task.
        _requestsCellInfo.erase(point);
        _manager.UpdateCell(point, info);
      },
      [](const std::exception_ptr& error) {
        Log::Format(LogType::Error, "[{0}] {1}", {"MapRequestManager", DescribeException(error)});
      });
  _requestsCellInfo[point] = task;
  return task;
}

// While requests are blocked, the answer comes from the current kingdom's grid, and is null when
// the grid has no such cell.
MapRequestManager::Task<KingdomCellObjectRpc> MapRequestManager::RequestCell(const KingdomLocation& location) {
  if (Blocked()) {
    auto task = PromiseTask<Ref<KingdomCellObjectRpc>>::Create(_manager.Context().GameProvider().Dispatcher());
    auto cell = _manager.Context().CurrentKingdom().Grid().Get(location.X, location.Y);
    task->Resolve(cell ? cell->Data : Ref<KingdomCellObjectRpc>());
    return task;
  }
  const MapPoint point(location.X, location.Y);
  if (auto found = _requestsCellObject.find(point); found != _requestsCellObject.end()) return found->second;
  auto task = Rpc().GetSingleObject(LocationOf(location));
  task->Then(_lifeTime, [this, point](const Ref<KingdomCellObjectRpc>& data) {
    _requestsCellObject.erase(point);
    _manager.UpdateCell(point, data, false);
  });
  _requestsCellObject[point] = task;
  return task;
}

// Unlike the cell requests, this is neither blocked by the tutorial nor shared, so each call sends
// a request. The city counts as teleported only when the server acknowledges with a true result.
MapRequestManager::Task<BoolAck> MapRequestManager::RequestTeleport(const KingdomLocation& location) {
  auto task = Rpc().TeleportCity(LocationOf(location));
  task->Then(_lifeTime, [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) _manager.Context().GameProvider().CityTeleported();
  });
  return task;
}

// Static and working only on its arguments, so it can run on the executor without touching the
// manager's state.
std::vector<CellData> MapRequestManager::ToCellData(const KingdomArea& area,
                                                    const Ref<const CompressedKingdomObjectsResponse>& reply) {
  const KingdomObjectDecompressor decompressor(reply);
  auto cells = decompressor.DecompressArea(area);
  std::vector<CellData> result;
  result.reserve(cells.size());
  // Each object is written into one buffer and copied out at its size, so that no cell's bytes grow step by step.
  Bytes scratch;
  for (auto& cell : cells) {
    scratch.clear();
    // The object is written out before the next line moves it away.
    OurSerializer::Serialize(scratch, cell.Object);
    result.push_back({MapPoint(cell.Location.X, cell.Location.Y), std::move(cell.Object), scratch});
  }
  return result;
}

void MapRequestManager::Dispose() {
  _requestsCellInfo.clear();
  _requestArea.Dispose();
  _requestMarches.Dispose();
}

}  // namespace orbisk
