// MapViewGridDecorController: the decor of the whole map (trees, rocks, lakes, mountains), each rooted at a cell and
// perhaps covering more cells around it, as the decor file gives it; the editor changes it in place. A root entry
// carries the decor, a covered cell an entry that points to its root; empty cells hold nothing.
//
// A file that is missing or damaged, or whose grid does not fit the map, leaves an empty grid of the map's size, so
// that what waits on the decor still hears that it has loaded.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/signal.h"
#include "gamedata/geometry/map_point.h"
#include "map/data/decor_cell.h"
#include "map/view/map_view_controller.h"

namespace orbisk {

class MapViewGridDecorController : public MapViewController {
 public:
  bool Loaded() const noexcept { return _map != nullptr; }
  MapSize Size() const;
  // None outside the grid or before it has loaded.
  Ref<DecorCell> Get(std::int32_t x, std::int32_t y) const;
  Ref<DecorCell> Get(MapPoint point) const { return Get(point.x, point.y); }
  // Appends the entries of the area that lies inside the grid, columns outer and rows inner.
  std::vector<Ref<DecorCell>>& GetArea(const MapArea& area, std::vector<Ref<DecorCell>>& result) const;
  std::vector<Ref<DecorCell>> ToArray() const;

  void Add(Point position, const std::string& templatePath, float rotation, const std::vector<Point>* offsets);
  void Remove(Point position);
  void RemoveAll();
  void Clear();

  void SubscribeOnAdded(const Lifetime& lifetime, std::function<void(const Ref<DecorCell>&)> handler);
  void SubscribeOnRemoved(const Lifetime& lifetime, std::function<void(const MapPoint&)> handler);
  // Only subscribes: a grid that has already loaded does not call back.
  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> handler);
  // Takes a grid as the decor file delivered it (none for no file).
  void TakeGrid(std::shared_ptr<DecorGrid> grid);

 protected:
  void Initialize() override;
  void OnDispose() override { _map.reset(); }

 private:
  bool Inside(Point p) const { return _map && _map->Contains(p.x, p.y); }

  std::optional<Signal<Ref<DecorCell>>> _onAdded;
  std::optional<Signal<MapPoint>> _onRemoved;
  std::optional<Signal<>> _onLoaded;
  std::shared_ptr<DecorGrid> _map;
};

}  // namespace orbisk
