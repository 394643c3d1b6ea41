// MapViewTooltipController: one label holder for every cell that has a cell view, following the cell controller's
// adds, refills, releases and removals, and rebuilding every label when the game's language or the player's
// alliance changes. The labels are drawn in the map's own screen-space canvas, which this controller makes for the
// showing, on the world's layer above the map and below every window; its runs see the map through the map's camera.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "core/lifetime.h"
#include "core/pool_factory.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/map_point.h"
#include "map/view/map_view_controller.h"
#include "model/map/map_cell.h"

namespace orbisk {

namespace engine::ui {
class Canvas;
}
class MapGUITooltip;

class MapViewTooltipController : public MapViewController {
 public:
  static PoolFactory<std::shared_ptr<MapGUITooltip>>& Factory();

  const engine::Handle<engine::ui::Canvas>& Canvas() const noexcept { return _canvas; }
  MapGUITooltip* Get(MapPoint point) const;
  std::size_t Count() const noexcept { return _map.size(); }

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  void Add(const Ref<MapCell>& cell);
  void OnCellUpdatedHandler(const Ref<MapCell>& cell);
  void OnCellReleasedHandler(MapPoint point);
  void Remove(MapPoint point);
  void RefreshAll();

  std::optional<LifetimeDefinition> _lifetime;
  std::unordered_map<MapPoint, std::shared_ptr<MapGUITooltip>> _map;
  engine::Handle<engine::ui::Canvas> _canvas;
};

}  // namespace orbisk
