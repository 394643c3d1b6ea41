// MapGridManager: the cache of the objects standing on one kingdom's cells: the cells of the area last received,
// corrected by single-cell pushes and replies. Every cached cell holds an object of a type other than the empty
// cell's; a cell that becomes empty leaves the cache. Its events let the map's view add, update and remove cell
// views, and let open screens follow the cell they show. `isNotification` tells whether a change came from a
// server push. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/geometry/map_viewport.h"
#include "model/map/map_cell.h"
#include "protocol/messages.h"
#include "state/manager_event.h"
#include "state/map/map_kinds.h"

namespace orbisk {

class MapGridManager {
 public:
  using Cells = std::vector<Ref<MapCell>>;

  // `size` is the kingdom's map; cells outside it are never cached.
  MapGridManager(const Lifetime& lifetime, MapSize size);

  Ref<MapCell> Get(std::int32_t x, std::int32_t y) const;
  Ref<MapCell> Get(MapPoint point) const { return Get(point.x, point.y); }
  // Appends the cached cells inside the area, clipped to the map, columns outer and rows inner.
  Cells& GetArea(const MapArea& area, Cells& result) const;
  Cells GetArea(const MapArea& area) const {
    Cells result;
    GetArea(area, result);
    return result;
  }

  // Adds, replaces or (for an empty object) removes one cell. A point outside the map is ignored with a warning.
  void Update(MapPoint point, const Ref<KingdomCellObjectRpc>& data, bool isNotification);
  void Remove(MapPoint point, bool isNotification);
  // Takes an area reply: the area is held, and the cache then holds exactly the listed cells. A listed cell whose
  // object says the same as the cached one, field for field, keeps the cached object and tells nothing: a reply
  // brings every cell of its area again, nearly all of them as they were. The objects are compared by their
  // serialized bytes, the cached one's kept from when they were first written: cached objects are replaced, never
  // changed in place.
  void Update(const KingdomArea& area, std::vector<CellData> cells);

  bool InSubscribeArea(const MapViewport& viewport) const;
  bool InSubscribeArea(const KingdomLocation& location) const;
  const std::optional<KingdomArea>& SubscribeArea() const noexcept { return _area; }
  // Forgets the area so that the next viewport test fails; the cells stay until the next area replaces them.
  void UnsubscribeArea() { _area.reset(); }
  void Dispose() { _area.reset(); }

  std::size_t Count() const noexcept { return _cells.size(); }

  void SubscribeOnCellAdded(const Lifetime& lifetime, ManagerEvent<Ref<MapCell>, bool>::Handler handler);
  // Before the cell leaves the cache.
  void SubscribeOnCellRemove(const Lifetime& lifetime, ManagerEvent<Ref<MapCell>, bool>::Handler handler);
  void SubscribeOnCellUpdated(const Lifetime& lifetime, ManagerEvent<Ref<MapCell>>::Handler handler);
  void SubscribeOnCellRemoved(const Lifetime& lifetime, ManagerEvent<MapPoint>::Handler handler);
  // After any add, update or removal at the point.
  void SubscribeOnCellChanged(const Lifetime& lifetime, ManagerEvent<MapPoint>::Handler handler);
  void SubscribeOnAreaUpdated(const Lifetime& lifetime, ManagerEvent<MapArea>::Handler handler);

 private:
  struct Held {
    Ref<MapCell> Cell;
    // The cell's object as the serializer writes it, once written; empty until then.
    Bytes Written;
    // The number of the last area reply that listed the cell.
    std::uint64_t Listed = 0;
  };

  void Place(MapPoint point, const Ref<KingdomCellObjectRpc>& data, bool isNotification, Bytes written);
  bool SameObject(Held& held, const CellData& cell);

  std::unordered_map<MapPoint, Held> _cells;
  std::uint64_t _replies = 0;
  // Kept between area replies, so that their room is not made again for each.
  std::vector<MapPoint> _listToRemove;
  Bytes _dataBytes;
  std::int32_t _width;
  std::int32_t _height;
  ManagerEvent<Ref<MapCell>, bool> _onAdd;
  ManagerEvent<Ref<MapCell>, bool> _onRemove;
  ManagerEvent<Ref<MapCell>> _onUpdate;
  ManagerEvent<MapPoint> _onRemoved;
  ManagerEvent<MapPoint> _onChanged;
  ManagerEvent<MapArea> _onAreaUpdated;
  std::optional<KingdomArea> _area;
};

}  // namespace orbisk
