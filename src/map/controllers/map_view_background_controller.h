// MapViewBackgroundController: the ground under the map: tiles of 100 × 100 world units, each drawn from the
// template its id names in the backgrounds table, made only where the camera looks and recycled through a pool per
// template. A tile that leaves the view goes back to its pool and is parked under "Pool" only when no tile that
// came into view took it again in the same step.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/templates/template_pool_factory.h"
#include "gamedata/geometry/point.h"
#include "map/controllers/map_background_cell_template.h"
#include "map/data/map_background_cell.h"
#include "map/view/map_view_controller.h"
#include "map/view/world_viewport.h"

namespace orbisk {

class MapViewBackgroundController : public MapViewController {
 public:
  using Pool = engine::TemplatePoolFactory<MapBackgroundCellTemplate>;

  // The tiles of the walk over the viewport that touch it and lie inside the table.
  std::vector<Ref<MapBackgroundCell>>& GetArea(const WorldViewport& viewport,
                                               std::vector<Ref<MapBackgroundCell>>& result) const;
  std::size_t Tiles() const noexcept { return _views.size(); }
  engine::Handle<MapBackgroundCellTemplate> Tile(Point index) const;
  void Update();

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  void DisposePools();
  // A tile of the cell's template under the ground's parent at the cell's place; none, logged, for an id that has
  // no template.
  engine::Handle<MapBackgroundCellTemplate> Instantiate(const MapBackgroundCell& cell);
  // Gives a tile that left the view back to the pool of its id.
  void ReleaseInstance(const engine::Handle<MapBackgroundCellTemplate>& tile);
  // Whether the pool of the tile's id has it out, handed out again after its release.
  bool IsInstantiated(const engine::Handle<MapBackgroundCellTemplate>& tile) const;

  std::map<std::string, std::unique_ptr<Pool>> _templates;
  std::map<std::pair<std::int32_t, std::int32_t>, engine::Handle<MapBackgroundCellTemplate>> _views;
  std::shared_ptr<const MapBackgroundGrid> _backgrounds;
  std::int32_t _maxX = 0, _maxY = 0;
};

}  // namespace orbisk
