#include "state/map/map_grid_manager.h"

#include <algorithm>

#include "core/log.h"
#include "protocol/map/kingdom_geometry.h"
#include "protocol/our_serializer.h"

namespace orbisk {

namespace {

bool IsEmpty(const Ref<KingdomCellObjectRpc>& data) { return !data || data->ObjectType == MapCell::EmptyKingdomCell; }

bool ByColumnThenRow(MapPoint a, MapPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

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
  return found == _cells.end() ? Ref<MapCell>() : found->second;
}

MapGridManager::Cells& MapGridManager::GetArea(const MapArea& area, Cells& result) const {
  // Clipped on all four sides, in 64 bits, so that no size from outside makes the walk leave the map.
  const std::int64_t left = std::max<std::int64_t>(0, area.X);
  const std::int64_t top = std::max<std::int64_t>(0, area.Y);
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
  if (!MapSize{_width, _height}.Contains(point)) {
    Log::Warning("[MapGridManager] - a cell outside the map is ignored: " + point.ToString());
    return;
  }
  if (auto cell = Get(point)) {
    if (IsEmpty(data)) {
      Remove(point, isNotification);
      return;
    }
    cell->Data = data;
    _onUpdate.Fire(cell);
    _onChanged.Fire(point);
    return;
  }
  if (IsEmpty(data)) return;
  auto cell = MakeRef<MapCell>(point.x, point.y, data);
  _cells.emplace(point, cell);
  _onAdd.Fire(cell, isNotification);
  _onChanged.Fire(point);
}

void MapGridManager::Remove(MapPoint point, bool isNotification) {
  auto cell = Get(point);
  if (!cell) return;
  _onRemove.Fire(cell, isNotification);
  _cells.erase(point);
  _onRemoved.Fire(point);
  _onChanged.Fire(point);
}

void MapGridManager::Update(const KingdomArea& area, const std::vector<CellData>& cells) {
  _area = area;
  _listed.clear();
  for (const auto& cell : cells) _listed.push_back(cell.Point);
  std::ranges::sort(_listed, ByColumnThenRow);
  _listToRemove.clear();
  for (const auto& [point, cell] : _cells) {
    if (!std::ranges::binary_search(_listed, point, ByColumnThenRow)) _listToRemove.push_back(point);
  }
  for (const auto& cell : cells) {
    if (const auto held = Get(cell.Point); held && !IsEmpty(cell.Data) && SameObject(held->Data, cell.Data)) continue;
    Update(cell.Point, cell.Data, false);
  }
  std::vector<MapPoint> marked;
  marked.swap(_listToRemove);
  for (const auto& point : marked) Remove(point, false);
  marked.clear();
  _listToRemove.swap(marked);
  _onAreaUpdated.Fire(MapArea{area.X, area.Y, area.Width, area.Height});
}

// Both are written out whole, so that a field added to the record later is compared too.
bool MapGridManager::SameObject(const Ref<KingdomCellObjectRpc>& held, const Ref<KingdomCellObjectRpc>& data) {
  if (Same(held, data)) return true;
  if (!held || !data) return false;
  _heldBytes.clear();
  _dataBytes.clear();
  OurSerializer::Serialize(_heldBytes, *held);
  OurSerializer::Serialize(_dataBytes, *data);
  return _heldBytes == _dataBytes;
}

bool MapGridManager::InSubscribeArea(const MapViewport& viewport) const {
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
