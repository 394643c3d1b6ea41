// MapViewBackgroundCellController: the editor's ground tiles: every tile of the backgrounds grid shown at once, a
// random new layout (recorded, so that undo brings the old one back), the layout saved as the backgrounds file, and
// the decor that stands on a lake's water removed, with the water's cells locked.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/templates/template_pool_factory.h"
#include "gamedata/geometry/point.h"
#include "map/controllers/map_background_cell_template.h"
#include "map/data/map_background_cell.h"
#include "map/editor/texture_mask.h"
#include "map/view/map_view_controller.h"

namespace orbisk {

class IMapBackgroundWriteData;
class MapEditorHistory;
class MapGridLockCellsController;
class MapViewGridDecorController;

class MapViewBackgroundCellController : public MapViewController {
 public:
  struct Tile {
    std::string Id;
    orbisk::Point Point;
    engine::Handle<MapBackgroundCellTemplate> View;
  };

  const std::vector<Tile>& Tiles() const noexcept { return _tiles; }
  // The shown tiles as cells of the backgrounds grid, in the order they were made.
  std::vector<MapBackgroundCell> Capture() const;
  void Update();
  void Randomize();
  void RandomizeHandler();
  void Save(IMapBackgroundWriteData& writer) const;
  void RemoveCrossDecor();
  void RemoveCrossDecorHandler();

  std::mt19937 Random{std::random_device{}()};

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  using Pool = engine::TemplatePoolFactory<MapBackgroundCellTemplate>;
  void InstantiateById(const std::string& id, orbisk::Point point);
  void InstantiateRandom(orbisk::Point point);
  void Rebuild(const std::vector<MapBackgroundCell>& cells);
  void DisposeTemplates();

  std::map<std::string, std::unique_ptr<Pool>, std::less<>> _templates;
  std::vector<std::string> _ids;
  std::vector<Tile> _tiles;
  MapBackgroundGrid _grid;
  MapViewGridDecorController* _decor = nullptr;
  MapGridLockCellsController* _locks = nullptr;
  std::shared_ptr<MapEditorHistory> _history;
  std::function<MaskTexture(const std::string&)> _lakeMasks;
};

}  // namespace orbisk
