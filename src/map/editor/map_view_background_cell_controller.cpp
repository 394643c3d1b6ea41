/*
 * Shows the ground tiles in the editor and lets the brush randomize them, save them and clear
 * decor where lakes lie. Initialize makes a pool for each tile template, subscribes to the brush
 * and copies the game's ground into _grid, from which Update builds the first tiles. After that
 * _tiles holds the current ground: Capture reads it, Rebuild replaces it, and Save writes it,
 * while _grid supplies the size. Edits go through the history as a pair of actions, one to do and
 * one to undo.
 */
#include "map/editor/map_view_background_cell_controller.h"

#include <algorithm>
#include <cmath>

#include "assets/resources/resource_result.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gamedata/geometry/map_background_converter.h"
#include "gamedata/geometry/map_converter.h"
#include "map/controllers/map_background_cell_template.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/data/map_background_provider.h"
#include "map/editor/map_editor_context_provider.h"
#include "map/editor/map_editor_decor.h"
#include "map/editor/map_editor_history.h"
#include "map/editor/map_engine_brush_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"

namespace orbisk {

namespace {

// The colour between the four pixels around (u, v), v from the image's bottom.
engine::Color Bilinear(const engine::Image& image, float u, float v) {
  // Pixel centres lie at half steps, hence the 0.5: in an image 4 wide, u = 0.5 gives 1.5, halfway
  // between pixels 1 and 2. The clamp needs an image of at least one pixel.
  const float fx =
      std::clamp(u * static_cast<float>(image.Width()) - 0.5f, 0.0f, static_cast<float>(image.Width() - 1));
  const float fy =
      std::clamp((1 - v) * static_cast<float>(image.Height()) - 0.5f, 0.0f, static_cast<float>(image.Height() - 1));
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  // At the right and lower edges the neighbour is the edge pixel itself, so no read leaves the
  // image.
  const int x1 = std::min(x0 + 1, image.Width() - 1), y1 = std::min(y0 + 1, image.Height() - 1);
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  const auto mix = [](engine::Color a, engine::Color b, float t) {
    return engine::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  };
  return mix(mix(image.ColorAt(x0, y0), image.ColorAt(x1, y0), tx),
             mix(image.ColorAt(x0, y1), image.ColorAt(x1, y1), tx), ty);
}

}  // namespace

void MapViewBackgroundCellController::Initialize() {
  // Drops the pools and ids of an earlier run, so that initializing again does not list them
  // twice.
  DisposeTemplates();
  for (const auto& name : View().BackgroundTemplates()) {
    auto& result = ViewContext().TemplateProvider().GetTemplate(name);
    const auto pattern = result.GetTemplate();
    const auto tile =
        pattern ? pattern->GetComponent<MapBackgroundCellTemplate>() : engine::Handle<MapBackgroundCellTemplate>{};
    if (!tile) continue;
    // An id is listed once even if two templates share it, which keeps the random choice even; the
    // later template's pool replaces the earlier one.
    if (!_templates.contains(tile->Id())) _ids.push_back(tile->Id());
    _templates[tile->Id()] = std::make_unique<Pool>(tile);
  }
  _decor = Get<MapViewGridDecorController>();
  _locks = Get<MapGridLockCellsController>();
  auto* editor = MapEditorContextProvider::Of(*this);
  auto* brush = editor ? editor->Brush : nullptr;
  if (editor) _lakeMasks = editor->LakeMasks;
  _history = TakeHistory(*this, brush);
  if (brush) {
    brush->SubscribeOnBackgroundRandomize(LifeTime(), [this] { RandomizeHandler(); });
    brush->SubscribeOnBackgroundSaveData(LifeTime(), [this](IMapBackgroundWriteData* writer) { Save(*writer); });
    brush->SubscribeOnRemoveCrossDecor(LifeTime(), [this] { RemoveCrossDecorHandler(); });
  }
  // Stands in when the game context has no background provider. It lives only for this call, which
  // is enough because the cells are copied below.
  const MapBackgroundProvider defaults;
  const auto* provider =
      GameContextProvider().BackgroundProvider() ? GameContextProvider().BackgroundProvider() : &defaults;
  const auto grid = provider->GetBackgrounds();
  _grid = MapBackgroundGrid(grid->Width(), grid->Height());
  for (std::int32_t x = 0; x < grid->Width(); ++x) {
    for (std::int32_t y = 0; y < grid->Height(); ++y) {
      // A new cell object for each one, so the editor does not share cells with the provider.
      // Empty places stay empty.
      if (const auto& cell = grid->At(x, y)) _grid.At(x, y) = MakeRef<MapBackgroundCell>(*cell);
    }
  }
  Update();
}

// A tile whose id has no template is still recorded, without a view, so Capture and Save keep its
// id.
void MapViewBackgroundCellController::InstantiateById(const std::string& id, orbisk::Point point) {
  Tile tile{id, point, {}};
  if (const auto pool = _templates.find(id); pool != _templates.end()) {
    tile.View = pool->second->Instantiate(ViewContext().TransformProvider().BackgruoundsTransform());
    tile.View->Point = point;
    tile.View->Object().SetName(point.ToString());
    tile.View->Transform().SetLocalPosition(MapBackgroundConverter::ToWorld(point));
  } else {
    Log::Error("[MapViewBackgroundCellController] - No ground template for the tile id " + id);
  }
  _tiles.push_back(std::move(tile));
}

void MapViewBackgroundCellController::InstantiateRandom(orbisk::Point point) {
  if (_ids.empty()) return;
  InstantiateById(_ids[std::uniform_int_distribution<std::size_t>(0, _ids.size() - 1)(Random)], point);
}

void MapViewBackgroundCellController::Update() {
  std::vector<MapBackgroundCell> cells;
  for (std::int32_t x = 0; x < _grid.Width(); ++x) {
    for (std::int32_t y = 0; y < _grid.Height(); ++y) {
      // The position comes from the grid indexes, not from the point stored in the cell.
      if (const auto& cell = _grid.At(x, y)) cells.push_back({cell->Id, {x, y}});
    }
  }
  Rebuild(cells);
}

// Hands the old views back before making new ones, so the pools can use them again. A view already
// being destroyed is skipped, and Release is called only on a pool that knows the view.
void MapViewBackgroundCellController::Rebuild(const std::vector<MapBackgroundCell>& cells) {
  const auto& transforms = ViewContext().TransformProvider();
  for (auto& tile : _tiles) {
    if (!tile.View || tile.View->IsDestroyPending()) continue;
    if (const auto pool = _templates.find(tile.Id);
        pool != _templates.end() && pool->second->IsInstantiated(tile.View)) {
      pool->second->Release(tile.View);
    }
    transforms.AddToPool(tile.View->Object());
  }
  _tiles.clear();
  for (const auto& cell : cells) InstantiateById(cell.Id, cell.Point);
}

// Holds ids and points but no views, so a captured state stays usable after Rebuild has recycled
// the views.
std::vector<MapBackgroundCell> MapViewBackgroundCellController::Capture() const {
  std::vector<MapBackgroundCell> cells;
  cells.reserve(_tiles.size());
  for (const auto& tile : _tiles) cells.push_back({tile.Id, tile.Point});
  return cells;
}

void MapViewBackgroundCellController::Randomize() {
  std::vector<MapBackgroundCell> cells;
  for (std::int32_t x = 0; x < _grid.Width(); ++x) {
    for (std::int32_t y = 0; y < _grid.Height(); ++y) {
      if (_ids.empty()) continue;
      cells.push_back({_ids[std::uniform_int_distribution<std::size_t>(0, _ids.size() - 1)(Random)], {x, y}});
    }
  }
  Rebuild(cells);
}

// The random draw happens once, outside the command, and its outcome is captured. A redo then
// brings back the same ground; drawing again would give another one.
void MapViewBackgroundCellController::RandomizeHandler() {
  const auto before = Capture();
  Randomize();
  const auto after = Capture();
  _history->Execute([this, after] { Rebuild(after); }, [this, before] { Rebuild(before); }, "randomize background");
}

void MapViewBackgroundCellController::Save(IMapBackgroundWriteData& writer) const {
  MapBackgroundGrid grid(_grid.Width(), _grid.Height());
  for (const auto& tile : _tiles) {
    // Tiles outside the grid are left out, and if two tiles share a point the later one is stored.
    if (grid.Contains(tile.Point.x, tile.Point.y)) {
      grid.At(tile.Point.x, tile.Point.y) = MakeRef<MapBackgroundCell>(MapBackgroundCell{tile.Id, tile.Point});
    }
  }
  writer.Write(grid);
}

// Samples the lake mask of each tile and, wherever it is bright, removes the decor of the map cell
// below and locks that cell. Does nothing until the decor is loaded and a source of masks is set.
void MapViewBackgroundCellController::RemoveCrossDecor() {
  if (!_decor || !_decor->Loaded() || !_lakeMasks) return;
  const auto size = Context().GameProvider().MapSize();
  for (const auto& tile : _tiles) {
    const Vector3 corner = MapBackgroundConverter::ToWorld(tile.Point);
    if (corner.x < 0 || corner.z > 0) continue;
    // Only tiles whose id is listed with a lake mask path are sampled.
    const auto path = MapBackgroundProvider::AssetLake().find(tile.Id);
    if (path == MapBackgroundProvider::AssetLake().end() || path->second.empty()) continue;
    const auto mask = _lakeMasks(path->second);
    if (!mask || mask->Empty()) continue;
    // A million samples per tile; over its 100 world units they lie 0.1 apart.
    constexpr int samples = 1000;
    for (int i = 0; i < samples; ++i) {
      for (int k = 0; k < samples; ++k) {
        // Caught per sample, so one that throws is logged and the rest of the tile is still worked
        // through.
        try {
          const float u = static_cast<float>(i) / samples, v = 1 - static_cast<float>(k) / samples;
          const auto colour = Bilinear(*mask, u, v);
          // The brightest channel decides: (0.95, 0, 0) counts as lake, (0.8, 0.8, 0.8) does not.
          if (std::max({colour.r, colour.g, colour.b}) < 0.9f) continue;
          // The mask lies mirrored along x: for i = 250 and k = 250, u is 0.25 and v is 0.75,
          // which gives a point 75 to the right of the corner and 75 down in z.
          const MapPoint cell = Converter().WorldToMap(Vector3{corner.x + (1 - u) * 100, 0, corner.z - v * 100});
          if (cell.x < 0 || cell.y < 0 || cell.x >= size.Width || cell.y >= size.Height) continue;
          // Samples this close can fall in the same cell, so both calls may repeat for it.
          _decor->Remove(cell);
          if (_locks) SetLockInside(*_locks, cell, true);
        } catch (const std::exception& error) {
          Log::Error(std::string("[MapViewBackgroundCellController] - ") + error.what());
        }
      }
    }
  }
}

// Both actions share one snapshot of the decor. Doing restores it first, so a redo starts from the
// same decor as the first run.
void MapViewBackgroundCellController::RemoveCrossDecorHandler() {
  if (!_decor) return;
  auto snapshot = std::make_shared<DecorSnapshot>(TakeSnapshot(*_decor));
  _history->Execute(
      [this, snapshot] {
        RestoreSnapshot(*_decor, *snapshot);
        RemoveCrossDecor();
      },
      [this, snapshot] { RestoreSnapshot(*_decor, *snapshot); }, "remove cross decor");
}

// The ids go together with the pools, so a random pick cannot name a template that is no longer
// there.
void MapViewBackgroundCellController::DisposeTemplates() {
  for (auto& [id, pool] : _templates) pool->Dispose();
  _templates.clear();
  _ids.clear();
}

void MapViewBackgroundCellController::OnDispose() {
  // The tiles hold handles to views made by the pools, so they are dropped before the pools are
  // disposed.
  _tiles.clear();
  DisposeTemplates();
}

}  // namespace orbisk
