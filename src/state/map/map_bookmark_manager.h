// MapBookmarkManager: the player's map markers, a colour and a comment on a cell, one per cell. They live on the
// server: loaded once the player's state is ready, written back on every change. A change the player made that the
// server refuses is undone (the table goes back to what it was, with the matching event), unless the player has
// changed that cell again since; a refused write-back of a loaded marker changes nothing. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ref.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/geometry/map_viewport.h"
#include "gamedata/ordered_map.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

class MapContext;

struct Bookmark {
  MapPoint Cell;
  KingdomMarkerType Index = KingdomMarkerType::Red;
  std::string Comment;
};

class MapBookmarkManager {
 public:
  using Bookmarks = std::vector<Ref<Bookmark>>;

  explicit MapBookmarkManager(MapContext& context);

  // The cell must hold no bookmark yet (else the call behaves as Update).
  void Add(const Ref<Bookmark>& bookmark);
  // Replaces the cell's bookmark (deleting it on the server first), or adds one.
  void Update(const Ref<Bookmark>& bookmark);
  void Remove(MapPoint cell);
  Ref<Bookmark> Get(MapPoint cell) const;
  Bookmarks& GetCollection(Bookmarks& result) const;
  Bookmarks GetCollection() const {
    Bookmarks result;
    return GetCollection(result);
  }
  Bookmarks& GetArea(const MapViewport& viewport, Bookmarks& result) const;
  std::size_t Count() const noexcept { return _map.Size(); }

  void SubscribeOnAdded(const Lifetime& lifetime, ManagerEvent<Ref<Bookmark>>::Handler handler);
  void SubscribeOnRemoved(const Lifetime& lifetime, ManagerEvent<MapPoint>::Handler handler);
  void SubscribeOnUpdate(const Lifetime& lifetime, ManagerEvent<Ref<Bookmark>>::Handler handler);

  void InitializeMarkers();
  void Dispose() { _map.Clear(); }

 private:
  void SendSet(const Ref<Bookmark>& bookmark, const Ref<Bookmark>& previous, bool byPlayer);
  void SendDelete(MapPoint cell, const Ref<Bookmark>& previous, const Ref<Bookmark>& current);
  // False when the cell no longer holds `expected`: nothing is undone then.
  bool Restore(MapPoint cell, const Ref<Bookmark>& expected, const Ref<Bookmark>& previous);

  MapContext& _context;
  // In the order the markers came: lists of them keep it from one showing to the next.
  OrderedMap<MapPoint, Ref<Bookmark>> _map;
  ManagerEvent<Ref<Bookmark>> _onAdded;
  ManagerEvent<MapPoint> _onRemoved;
  ManagerEvent<Ref<Bookmark>> _onUpdated;
  bool _initializing = false;
};

}  // namespace orbisk
