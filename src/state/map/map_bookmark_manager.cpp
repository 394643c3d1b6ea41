/*
 * Keeps the table of markers and applies each change locally first: the table is altered, the
 * event fires, then the request goes to the server. SendSet and SendDelete carry the old and the
 * new marker into their reply callbacks, so that a refusal can be handed to Restore, which puts
 * the old one back. InitializeMarkers feeds the loaded markers through Add with _initializing set,
 * so listeners hear of them as they do of new ones.
 */
#include "state/map/map_bookmark_manager.h"

#include "core/log.h"
#include "net/action_service_client.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"

namespace orbisk {

namespace {

std::string Message(const char* event) {
  return std::string("Exception while firing event MapBookmarkManager->") + event + ": {0}";
}

Ref<KingdomLocation> LocationOf(MapPoint cell) {
  auto location = MakeRef<KingdomLocation>();
  location->X = cell.x;
  location->Y = cell.y;
  return location;
}

// A reply that is null counts as a refusal, so a watched change is undone then too.
bool Refused(const Ref<BoolAck>& ack) { return !ack || !ack->Result; }

}  // namespace

MapBookmarkManager::MapBookmarkManager(MapContext& context)
    : _context(context),
      _onAdded(context.Lifetime(), Message("OnAdded")),
      _onRemoved(context.Lifetime(), Message("OnRemoved")),
      _onUpdated(context.Lifetime(), Message("OnUpdated")) {
  // The load starts at once if the connection and the state are both ready, else on the
  // initialized signal. It uses _map and _onAdded, which are made by the time this body runs.
  auto& provider = context.GameProvider();
  if (provider.ConnectionProvider().Connected() && provider.StateProvider().Initialized()) {
    InitializeMarkers();
  } else {
    provider.StateProvider().SubscribeOnInitialized(context.Lifetime(), [this] { InitializeMarkers(); });
  }
}

// Add and Update hand over to each other; this ends because Add passes on only an occupied cell
// and Update only an empty one.
void MapBookmarkManager::Add(const Ref<Bookmark>& bookmark) {
  if (!bookmark) return;
  if (_map.Contains(bookmark->Cell)) {
    Update(bookmark);
    return;
  }
  _map.Set(bookmark->Cell, bookmark);
  _onAdded.Fire(bookmark);
  SendSet(bookmark, {}, !_initializing);
}

void MapBookmarkManager::Update(const Ref<Bookmark>& bookmark) {
  if (!bookmark) return;
  auto* found = _map.Find(bookmark->Cell);
  if (!found) {
    Add(bookmark);
    return;
  }
  // Copied before the slot is overwritten, since both requests need the old marker for an undo.
  // The pointer found is not used once the event has fired, as a listener may change the table.
  const Ref<Bookmark> previous = *found;
  *found = bookmark;
  _onUpdated.Fire(bookmark);
  SendDelete(bookmark->Cell, previous, bookmark);
  SendSet(bookmark, previous, true);
}

void MapBookmarkManager::Remove(MapPoint cell) {
  const auto* found = _map.Find(cell);
  if (!found) return;
  const Ref<Bookmark> previous = *found;
  _map.Remove(cell);
  _onRemoved.Fire(cell);
  SendDelete(cell, previous, {});
}

void MapBookmarkManager::SendSet(const Ref<Bookmark>& bookmark, const Ref<Bookmark>& previous, bool byPlayer) {
  ActionServiceClient* rpc = _context.GameProvider().Rpc();
  if (!rpc) return;
  auto request = MakeRef<KingdomMarkerRequest>();
  request->Location = LocationOf(bookmark->Cell);
  request->Type = bookmark->Index;
  request->Comment = bookmark->Comment;
  auto task = rpc->SetMarker(request);
  if (!byPlayer) return;
  // Say a cell goes from A to B. If the delete is refused, Restore puts A back; if the set is then
  // refused as well, the cell no longer holds B, Restore returns false and nothing more is sent.
  // If only the set is refused, Restore succeeds here and A is sent again, this time without
  // watching the reply.
  task->Then(_context.Lifetime(), [this, bookmark, previous](const Ref<BoolAck>& ack) {
    if (!Refused(ack) || !Restore(bookmark->Cell, bookmark, previous) || !previous) return;
    // The replaced marker was deleted on the server first; it is written back as it was.
    SendSet(previous, {}, false);
  });
}

void MapBookmarkManager::SendDelete(MapPoint cell, const Ref<Bookmark>& previous, const Ref<Bookmark>& current) {
  ActionServiceClient* rpc = _context.GameProvider().Rpc();
  if (!rpc) return;
  rpc->DeleteMarker(LocationOf(cell))
      ->Then(_context.Lifetime(), [this, cell, previous, current](const Ref<BoolAck>& ack) {
        if (Refused(ack)) Restore(cell, current, previous);
      });
}

bool MapBookmarkManager::Restore(MapPoint cell, const Ref<Bookmark>& expected, const Ref<Bookmark>& previous) {
  auto* found = _map.Find(cell);
  const Ref<Bookmark> now = found ? *found : Ref<Bookmark>();
  // A later change of the player's to this cell stands; so does an undo already made.
  if (!Same(now, expected)) return false;
  Log::Warning("[MapBookmarkManager] - the server refused a marker change at " + cell.ToString() + "; it is undone");
  // No previous marker means an add is undone, so the cell is emptied; no present one means a
  // removal is undone; with both, a replacement is. Listeners hear the reverse event: a refused
  // removal fires _onRemoved first and _onAdded later.
  if (!previous) {
    _map.Remove(cell);
    _onRemoved.Fire(cell);
  } else if (!now) {
    _map.Set(cell, previous);
    _onAdded.Fire(previous);
  } else {
    *found = previous;
    _onUpdated.Fire(previous);
  }
  return true;
}

Ref<Bookmark> MapBookmarkManager::Get(MapPoint cell) const {
  const auto* found = _map.Find(cell);
  return found ? *found : Ref<Bookmark>();
}

MapBookmarkManager::Bookmarks& MapBookmarkManager::GetCollection(Bookmarks& result) const {
  for (const auto& [cell, bookmark] : _map.Entries()) result.push_back(bookmark);
  return result;
}

// Tests each bookmark, so the cost follows their number and not the size of the viewport. Matches
// are appended to what result already holds.
MapBookmarkManager::Bookmarks& MapBookmarkManager::GetArea(const MapViewport& viewport, Bookmarks& result) const {
  for (const auto& [cell, bookmark] : _map.Entries()) {
    if (viewport.Contains(cell)) result.push_back(bookmark);
  }
  return result;
}

void MapBookmarkManager::SubscribeOnAdded(const Lifetime& lifetime, ManagerEvent<Ref<Bookmark>>::Handler handler) {
  _onAdded.Subscribe(lifetime, std::move(handler));
}
void MapBookmarkManager::SubscribeOnRemoved(const Lifetime& lifetime, ManagerEvent<MapPoint>::Handler handler) {
  _onRemoved.Subscribe(lifetime, std::move(handler));
}
void MapBookmarkManager::SubscribeOnUpdate(const Lifetime& lifetime, ManagerEvent<Ref<Bookmark>>::Handler handler) {
  _onUpdated.Subscribe(lifetime, std::move(handler));
}

void MapBookmarkManager::InitializeMarkers() {
  // Markers are asked for only over a connection that is up.
  auto& provider = _context.GameProvider();
  ActionServiceClient* rpc = provider.Rpc();
  if (!rpc || !provider.ConnectionProvider().Connected()) return;
  rpc->GetMarkers(MakeRef<Void>())->Then(_context.Lifetime(), [this](const Ref<KingdomMarkersList>& reply) {
    if (!reply) return;
    // While this is set, Add passes byPlayer as false and the reply is not watched. It must be
    // lowered after the loop, or a refusal of the player's later additions would not be undone.
    _initializing = true;
    for (const auto& marker : reply->Markers) {
      if (!marker || !marker->Location) continue;
      auto bookmark = MakeRef<Bookmark>();
      bookmark->Cell = MapPoint(marker->Location->X, marker->Location->Y);
      bookmark->Index = marker->Type;
      bookmark->Comment = marker->Comment.Value();
      Add(bookmark);
    }
    _initializing = false;
  });
  // Registered only past the early return above, so a load that was skipped adds no action.
  _context.Lifetime().AddAction([this] { Dispose(); });
}

}  // namespace orbisk
