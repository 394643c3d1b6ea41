// Marks on cells whose object is in a particular state, each a small view standing on the cell under "Elements":
// the deposit a march gathers from, the object under siege (crossed swords), and the player's satellite whose event
// runs. Each controller keeps one mark per cell, follows the cells the cell controller shows (added, updated,
// removed) and takes the mark away when the state ends or the cell leaves the view. The satellite event lives in
// the player's satellite list, not in the map cell, so its controller follows that list as well.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/pool_factory.h"
#include "core/ref.h"
#include "map/view/map_view_cell_base.h"
#include "map/view/map_view_controller.h"
#include "model/map/map_cell.h"
#include "protocol/messages.h"

namespace orbisk {

class MapViewCellController;
class SatellitesManager;

// A mark standing on a cell's centre at its template's own height.
class MapViewElementCell : public MapViewCellBase {
 public:
  MapViewElementCell& Load(MapViewContext& context, MapPoint position, const std::string& templatePath);

 protected:
  engine::Handle<engine::SceneObject> ParentTransform() const override;
};

class MapViewActiveDepositCell final : public MapViewElementCell {};
class MapViewSwordCell final : public MapViewElementCell {};
class MapViewSatelliteEventCell final : public MapViewElementCell {
 public:
  std::int32_t SatelliteId = 0;
};

// The frame shared by the three: one pooled mark per cell, and the cell controller's signals.
template <class Cell>
class MapViewCellEffectController : public MapViewController {
 public:
  static PoolFactory<std::shared_ptr<Cell>>& Factory() {
    static PoolFactory<std::shared_ptr<Cell>> pool([] { return std::make_shared<Cell>(); });
    return pool;
  }
  // Null when the cell shows no mark.
  Cell* Get(MapPoint point) const {
    const auto found = _map.find(point);
    return found == _map.end() ? nullptr : found->second.get();
  }
  std::size_t Count() const noexcept { return _map.size(); }

 protected:
  void Initialize() override;
  void OnDispose() override;
  virtual void CellAdded(const MapCell& cell) = 0;
  virtual void CellUpdated(const MapCell& cell) = 0;
  virtual void CellRemoved(MapPoint point) { Remove(point); }
  virtual std::string TemplatePath() const = 0;
  Cell& Show(MapPoint point);
  void Remove(MapPoint point);
  bool Shown(MapPoint point) const { return _map.contains(point); }
  MapViewCellController* CellController() const { return _controller; }

 private:
  std::unordered_map<MapPoint, std::shared_ptr<Cell>> _map;
  MapViewCellController* _controller = nullptr;
};

class MapViewActiveDepositEffectController final : public MapViewCellEffectController<MapViewActiveDepositCell> {
 protected:
  void CellAdded(const MapCell& cell) override;
  void CellUpdated(const MapCell& cell) override;
  std::string TemplatePath() const override;

 private:
  static bool Qualifies(const MapCell& cell);
};

class MapViewSatelliteSiegeController final : public MapViewCellEffectController<MapViewSwordCell> {
 public:
  static bool NeedEffect(const MapCell& cell);

 protected:
  void CellAdded(const MapCell& cell) override;
  void CellUpdated(const MapCell& cell) override;
  std::string TemplatePath() const override;
};

class MapViewSatelliteEventController final : public MapViewCellEffectController<MapViewSatelliteEventCell> {
 protected:
  void Initialize() override;
  void CellAdded(const MapCell& cell) override;
  void CellUpdated(const MapCell& cell) override;
  void CellRemoved(MapPoint point) override;
  std::string TemplatePath() const override;

 private:
  static bool IsSatellite(const MapCell& cell);
  void Apply(const MapCell& cell);
  void SatelliteChanged(const Ref<RpcSatelliteData>& satellite);

  std::unordered_map<MapPoint, MapCell> _data;
  SatellitesManager* _satelliteManager = nullptr;
};

}  // namespace orbisk
