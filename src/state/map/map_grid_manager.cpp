/*
 * Caches the non-empty cells of a map and turns incoming data into add, update and remove events.
 * Single changes and whole replies both go through Place, which decides by what is cached and
 * whether the new data is empty. For a reply, the listed cells that differ are placed first, then
 * the cached cells it did not list are removed, and the area event fires last. Serialized bytes
 * kept beside each cell let SameObject recognise unchanged ones.
 */
#include "state/map/map_grid_manager.h"

#include <utility>

#include "core/log.h"
#include "protocol/map/kingdom_geometry.h"
#include "protocol/our_serializer.h"

namespace orbisk {

namespace {

// A null record and one of the empty type mean the same here, and Place stores neither.
bool IsEmpty(const Ref<KingdomCellObjectRpc>& data) { return !data || data->ObjectType == MapCell::EmptyKingdomCell; }

std::string Message(const char* event) {
  return std::string("Exception while firing event MapGridManager->") + event + ": {0}";
}

}  // namespace

MapGridManager::MapGridManager(const Lifetime& lifetime, MapSize size)
    : _width(size.Width),
      _height(size.Height),
      _onAdd(lifetime, Message("OnAdd")),
      _onRemove(lifetime, Message("OnRemove")),
      _onUpdate(lifetime, Message("OnUpdate")),
      _onRemoved(lifetime, Message("OnRemoved")),
      _onChanged(lifetime, Message("OnChanged")),
      _onAreaUpdated(lifetime, Message("OnAreaUpdated")) {}

Ref<MapCell> MapGridManager::Get(std::int32_t x, std::int32_t y) const {
  const auto found = _cells.find(MapPoint(x, y));
  return found == _cells.end() ? Ref<MapCell>() : found->second.Cell;
}

MapGridManager::Cells& MapGridManager::GetArea(const MapArea& area, Cells& result) const {
  // Clipped on all four sides, in 64 bits, so that no size from outside makes the walk leave the map.
  const std::int64_t left = std::max<std::int64_t>(0, area.X);
  const std::int64_t top = std::max<std::int64_t>(0, area.Y);
  // On a map 100 wide, an area at X -3 with Width 5 gives left 0 and right 2, so columns 0 and 1
  // are walked. A negative width counts as 0 and yields nothing.
  const std::int64_t right = std::min<std::int64_t>(_width, std::int64_t{area.X} + std::max(0, area.Width));
  const std::int64_t bottom = std::min<std::int64_t>(_height, std::int64_t{area.Y} + std::max(0, area.Height));
  for (std::int64_t x = left; x < right; ++x) {
    for (std::int64_t y = top; y < bottom; ++y) {
      if (auto cell = Get(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y))) result.push_back(cell);
    }
  }
  return result;
}

void MapGridManager::Update(MapPoint point, const Ref<KingdomCellObjectRpc>& data, bool isNotification) {
  Place(point, data, isNotification, {});
}

void MapGridManager::Place(MapPoint point, const Ref<KingdomCellObjectRpc>& data, bool isNotification, Bytes written) {
  if (!MapSize{_width, _height}.Contains(point)) {
    Log::Warning("[MapGridManager] - a cell outside the map is ignored: " + point.ToString());
    return;
  }
  if (const auto found = _cells.find(point); found != _cells.end()) {
    if (IsEmpty(data)) {
      Remove(point, isNotification);
      return;
    }
    // The MapCell stays and only its Data is replaced, so whoever holds the Ref sees the new
    // record. The bytes must change with it, or SameObject would compare against the old one. The
    // Ref is copied because a listener may remove the entry.
    const Ref<MapCell> cell = found->second.Cell;
    cell->Data = data;
    found->second.Written = std::move(written);
    _onUpdate.Fire(cell);
    _onChanged.Fire(point);
    return;
  }
  if (IsEmpty(data)) return;
  auto cell = MakeRef<MapCell>(point.x, point.y, data);
  // Stored before the events fire, so a listener that calls Get finds the cell.
  _cells.emplace(point, Held{cell, std::move(written)});
  _onAdd.Fire(cell, isNotification);
  _onChanged.Fire(point);
}

void MapGridManager::Remove(MapPoint point, bool isNotification) {
  auto cell = Get(point);
  if (!cell) return;
  // The erase sits between two signals: during _onRemove the cell can still be found with Get,
  // while by _onRemoved it is gone and only its point is passed.
  _onRemove.Fire(cell, isNotification);
  _cells.erase(point);
  _onRemoved.Fire(point);
  _onChanged.Fire(point);
}

void MapGridManager::Update(const KingdomArea& area, std::vector<CellData> cells) {
  _area = area;
  // What the reply lists is marked with its number; the cached cells left unmarked leave after the listed ones are
  // taken, in the order the cache holds them now.
  const std::uint64_t reply = ++_replies;
  // If the cache holds A, B and C and the reply lists B and D, B gets the new number while A and C
  // keep older ones and are marked to leave. Counting up makes old marks stale without a pass to
  // reset them.
  for (const auto& cell : cells) {
    if (const auto found = _cells.find(cell.Point); found != _cells.end()) found->second.Listed = reply;
  }
  _listToRemove.clear();
  for (const auto& [point, held] : _cells) {
    if (held.Listed != reply) _listToRemove.push_back(point);
  }
  for (auto& cell : cells) {
    if (!IsEmpty(cell.Data)) {
      // An unchanged cell fires no event. One listed as empty skips this test and goes to Place,
      // which removes it if it is cached.
      if (const auto found = _cells.find(cell.Point); found != _cells.end() && SameObject(found->second, cell))
        continue;
    }
    Place(cell.Point, cell.Data, false, std::move(cell.Written));
  }
  // The loop walks a local list, because a listener that calls this Update again clears and
  // refills _listToRemove. Swapping back afterwards keeps the allocated buffer for the next reply.
  std::vector<MapPoint> marked;
  marked.swap(_listToRemove);
  for (const auto& point : marked) Remove(point, false);
  marked.clear();
  _listToRemove.swap(marked);
  _onAreaUpdated.Fire(MapArea{area.X, area.Y, area.Width, area.Height});
}

// Both are written out whole, so that a field added to the record later is compared too. The cached object is
// written once and its bytes kept; the reply's were written where it was decoded, off the main thread.
bool MapGridManager::SameObject(Held& held, const CellData& cell) {
  const Ref<KingdomCellObjectRpc>& data = held.Cell->Data;
  if (Same(data, cell.Data)) return true;
  if (!data || !cell.Data) return false;
  // Empty when the cell came through the single-cell Update, which passes no bytes; they are
  // filled at the first comparison. They stay right only while the cached record is replaced
  // through Place: editing it in place would leave them stale.
  if (held.Written.empty()) OurSerializer::Serialize(held.Written, *data);
  if (!cell.Written.empty()) return held.Written == cell.Written;
  // A buffer shared by all calls, so it is cleared before each use.
  _dataBytes.clear();
  OurSerializer::Serialize(_dataBytes, *cell.Data);
  return held.Written == _dataBytes;
}

bool MapGridManager::InSubscribeArea(const MapViewport& viewport) const {
  // Until the first area reply no area is held, and both overloads answer false.
  if (!_area) return false;
  KingdomArea inner;
  inner.X = viewport.X;
  inner.Y = viewport.Y;
  inner.Width = viewport.Width;
  inner.Height = viewport.Height;
  return KingdomGeometry::Contains(*_area, inner);
}

bool MapGridManager::InSubscribeArea(const KingdomLocation& location) const {
  return _area && KingdomGeometry::Contains(*_area, location);
}

void MapGridManager::SubscribeOnCellAdded(const Lifetime& lifetime, ManagerEvent<Ref<MapCell>, bool>::Handler handler) {
  _onAdd.Subscribe(lifetime, std::move(handler));
}
void MapGridManager::SubscribeOnCellRemove(const Lifetime& lifetime,
                                           ManagerEvent<Ref<MapCell>, bool>::Handler handler) {
  _onRemove.Subscribe(lifetime, std::move(handler));
}
void MapGridManager::SubscribeOnCellUpdated(const Lifetime& lifetime, ManagerEvent<Ref<MapCell>>::Handler handler) {
  _onUpdate.Subscribe(lifetime, std::move(handler));
}
void MapGridManager::SubscribeOnCellRemoved(const Lifetime& lifetime, ManagerEvent<MapPoint>::Handler handler) {
  _onRemoved.Subscribe(lifetime, std::move(handler));
}
void MapGridManager::SubscribeOnCellChanged(const Lifetime& lifetime, ManagerEvent<MapPoint>::Handler handler) {
  _onChanged.Subscribe(lifetime, std::move(handler));
}
void MapGridManager::SubscribeOnAreaUpdated(const Lifetime& lifetime, ManagerEvent<MapArea>::Handler handler) {
  _onAreaUpdated.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
