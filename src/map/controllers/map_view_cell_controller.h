// MapViewCellController: keeps a view for every cached map object inside the visible rectangle and one for every
// decor whose footprint touches it and that no object covers. An object's view goes only once its cell lies more
// than a cell beyond the rectangle, so that the rectangle's edges stepping out and back as the camera pans leave the
// views at them where they are. It follows the cell cache, the decor grid and the
// camera, and tells the other controllers which views it added, refilled, released and removed.
//
// Views are never destroyed while the map is shown: one that leaves the rectangle is released first (its instance
// goes back to its template's pool, where a view coming in may take it) and disposed after, into the shared pools
// of view cells.
//
// Most moves of the camera keep the rectangle, and most of the others shift it by a row or a column. Between
// validations the cell and decor signals keep the views right for the rectangle they were last matched against, so
// a validation over the same rectangle changes nothing and is skipped, and one over a shifted rectangle looks only
// at the cells that came into it for additions and at those that left its hold for views to let go.
#pragma once

#include <memory>
#include <memory_resource>
#include <optional>
#include <unordered_map>

#include "core/pool_factory.h"
#include "core/signal.h"
#include "gamedata/geometry/map_viewport.h"
#include "map/view/map_view_cells.h"
#include "map/view/map_view_controller.h"
#include "model/map/map_cell.h"

namespace orbisk {

class MapGridManager;
class MapViewGridDecorController;
class MapViewLookController;

class MapViewCellController : public MapViewController {
 public:
  static PoolFactory<std::shared_ptr<MapViewCell>>& CellFactory();
  static PoolFactory<std::shared_ptr<MapViewDecorCell>>& DecorFactory();

  void SubscribeOnAdd(const Lifetime& lifetime, std::function<void(const Ref<MapCell>&)> handler);
  void SubscribeOnUpdated(const Lifetime& lifetime, std::function<void(const Ref<MapCell>&)> handler);
  void SubscribeOnRelease(const Lifetime& lifetime, std::function<void(const MapPoint&)> handler);
  void SubscribeOnRemoved(const Lifetime& lifetime, std::function<void(const MapPoint&)> handler);

  MapViewCell* Get(MapPoint point) const;
  MapViewDecorCell* GetDecor(MapPoint root) const;
  std::size_t Cells() const noexcept { return _cells.size(); }
  std::size_t Decors() const noexcept { return _decors.size(); }
  void Validate();
  void ValidateCells();
  void ValidateDecors();

 protected:
  void Preinitialize() override;
  void Initialize() override;
  void OnDispose() override;

 private:
  bool Visible(MapPoint cell) const;
  bool Visible(const Ref<DecorCell>& root) const;
  bool IsFilledCell(const Ref<DecorCell>& root) const;
  void CellAdded(const Ref<MapCell>& cell);
  void CellRemoved(MapPoint point);
  void CellUpdated(const Ref<MapCell>& cell);
  void DecorAdded(const Ref<DecorCell>& decor);
  void DecorRemoved(MapPoint position);
  void AddDecorOnCell(MapPoint point);
  void CacheChanged();
  // The cells whose object views stay once made while `seen` is the rectangle: it, and a cell around it.
  static MapViewport Held(const MapViewport& seen);

  // The rectangle the cell views were last validated against; then they hold every cached object inside it, and
  // some of those in its hold around it. Unset before the first validation and when the cache changed while the
  // camera saw another rectangle.
  std::optional<MapViewport> _cellsSeen;
  // The same for the decor views. Any change of the cell cache or of the decor grid unsets it, since what covers a
  // decor decides whether it shows.
  std::optional<MapViewport> _decorsSeen;

  // A validation that shifts the rectangle looks up the cells it left; one without a last rectangle walks all the
  // views. The maps' entries come from one pool of this controller, so that a walk goes through a few pages and not
  // to memory for each entry.
  std::pmr::unsynchronized_pool_resource _entries;
  std::pmr::unordered_map<MapPoint, std::shared_ptr<MapViewCell>> _cells{&_entries};
  std::pmr::unordered_map<MapPoint, std::shared_ptr<MapViewDecorCell>> _decors{&_entries};
  MapGridManager* _grid = nullptr;
  MapViewGridDecorController* _decorController = nullptr;
  MapViewLookController* _look = nullptr;
  std::optional<LifetimeDefinition> _lifetime;
  std::optional<Signal<Ref<MapCell>>> _onAdd, _onUpdated;
  std::optional<Signal<MapPoint>> _onRemove, _onRelease;
};

}  // namespace orbisk
