/*
 * Turns a texture mask into a list of map cells and applies one kind of edit to them. Both
 * controllers share one static collector: a brush event gets the cells back inside the event,
 * while an action request is sent by its type to a handler that collects first and then edits.
 * Clearing and locking act at once, thinning out picks its share at once and records it, and a
 * fill is computed on a worker thread and recorded when the result comes back. A handler returns
 * without effect when the decor or lock controller it edits is absent or not loaded.
 */
#include "map/editor/map_view_texture_mask_controllers.h"

#include <algorithm>
#include <cctype>

#include "gamedata/geometry/map_converter.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/editor/map_editor_context_provider.h"
#include "map/editor/map_editor_decor.h"
#include "map/editor/map_editor_fills.h"
#include "map/editor/map_editor_history.h"
#include "map/editor/map_engine_brush_provider.h"
#include "map/editor/map_view_random_fill_controller.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"

namespace orbisk {

namespace {

// tolower is undefined for negative values other than EOF, and a plain char may be negative for
// bytes above 127, so each character is taken as unsigned char.
std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void MapViewCollectCellsByTextureMaskController::Initialize() {
  auto* editor = MapEditorContextProvider::Of(*this);
  if (!editor || !editor->Brush) return;
  editor->Brush->SubscribeOnCollectByTextureMask(LifeTime(), [this](CollectByTextureMaskEvent* event) {
    if (event) CollectHandler(*event);
  });
}

// The answer travels in the event: Result is filled before the call returns and keeps its old
// value when there is no converter. The world extent comes from the event, whereas the action
// controller passes its own constants.
void MapViewCollectCellsByTextureMaskController::CollectHandler(CollectByTextureMaskEvent& event) const {
  if (!event.Converter) return;
  event.Result =
      CollectCells(*event.Converter, event.EngineWorldWidth, event.EngineWorldHeight, event.Texture, event.Accuracy,
                   event.Color, event.Threashold, event.EqualsType, event.EqualsPercent, false);
}

std::vector<Point> MapViewCollectCellsByTextureMaskController::CollectCells(
    const IWorldToPointConverter& converter, float worldWidth, float worldHeight, const MaskTexture& texture,
    float accuracy, engine::Color color, float threshold, TextureMaskEqualsType equalsType, float equalsPercent,
    bool /*showProgress*/) {
  // No texture means no cells, so the fill and removal handlers stop early and the loops of the
  // others do not run.
  if (!texture) return {};
  return map_fills::CollectCells(converter, *texture,
                                 {.WorldWidth = worldWidth,
                                  .WorldHeight = worldHeight,
                                  .Accuracy = accuracy,
                                  .Color = color,
                                  .Threshold = threshold,
                                  .EqualsType = equalsType,
                                  .EqualsPercent = equalsPercent});
}

void MapViewTextureMaskActionController::Initialize() {
  auto* editor = MapEditorContextProvider::Of(*this);
  _brush = editor ? editor->Brush : nullptr;
  if (_brush) {
    _brush->SubscribeOnTextureMaskActionExecute(
        LifeTime(), [this](const TextureMaskActionData& data) { MaskTextureActionHandler(data); });
  }
  _decor = Get<MapViewGridDecorController>();
  _locks = Get<MapGridLockCellsController>();
  _collect = Get<MapViewCollectCellsByTextureMaskController>();
  _history = TakeHistory(*this, _brush, false);
}

void MapViewTextureMaskActionController::MaskTextureActionHandler(const TextureMaskActionData& data) {
  switch (data.Type) {
    case TextureMaskActionType::Clear: ClearHandler(data); break;
    case TextureMaskActionType::Lock: LockHandler(data, true); break;
    case TextureMaskActionType::UnLock: LockHandler(data, false); break;
    case TextureMaskActionType::Fill: FillHandler(data); break;
    case TextureMaskActionType::Remove: RemoveFilledHandler(data); break;
    case TextureMaskActionType::None: break;
  }
}

std::vector<Point> MapViewTextureMaskActionController::Collect(const TextureMaskActionData& data) const {
  return MapViewCollectCellsByTextureMaskController::CollectCells(
      Converter(), EngineWorldWidth, EngineWorldHeight, data.Texture, data.Accuracy, data.Color, data.Threashold,
      data.EqualsType, data.EqualsPercent, false);
}

// Takes the decor away cell by cell, directly and without RecordRemoval, which RemoveFilledHandler
// uses.
void MapViewTextureMaskActionController::ClearHandler(const TextureMaskActionData& data) {
  if (!_decor || !_decor->Loaded()) return;
  for (const auto cell : Collect(data)) _decor->Remove(cell);
}

void MapViewTextureMaskActionController::LockHandler(const TextureMaskActionData& data, bool value) {
  if (!_locks || !_locks->Loaded()) return;
  // A mask laid past the map's edge finds cells off it: those are left out.
  for (const auto cell : Collect(data)) SetLockInside(*_locks, cell, value);
}

void MapViewTextureMaskActionController::FillHandler(const TextureMaskActionData& data) {
  if (!_brush || !_brush->IsBrushSuiteValid() || !_decor || !_decor->Loaded()) return;
  const auto& suite = _brush->BrushSuite();
  if (!suite || !suite->Templates) return;
  auto cells = Collect(data);
  if (cells.empty()) return;
  // One-cell templates take precedence: if the suite has at least one, the rest are left out of
  // the fill. A suite with none of them falls back to its whole list, and the map size then goes
  // along to MaskMultiCell.
  auto templates = map_fills::SingleCellTemplates(*suite);
  const bool useSingle = !templates.empty();
  if (!useSingle) templates = *suite->Templates;
  const auto size = _decor->Size();
  const float ratio = data.Ratio;
  // Counted before the work is handed over. Both callbacks below count down, so a failed fill does
  // not leave Pending() raised.
  ++_pending;
  // The worker owns the cells and has copies of everything else it reads, so it does not touch the
  // controller or the decor while the main thread goes on using them.
  RunFill(
      LifeTime(), Context().GameProvider().Dispatcher(),
      [cells = std::move(cells), size, ratio, templates, useSingle] {
        map_fills::Generator random{std::random_device{}()};
        return useSingle ? map_fills::MaskSingleCell(cells, ratio, templates, random)
                         : map_fills::MaskMultiCell(cells, size, ratio, templates, random);
      },
      [this, templates](FillResult result) {
        --_pending;
        // The history may have been disposed while the worker ran, in which case the result is
        // dropped.
        if (_history && !_history->Disposed()) RecordFill(*_history, *_decor, templates, std::move(result));
      },
      [this] { --_pending; });
}

void MapViewTextureMaskActionController::RemoveFilledHandler(const TextureMaskActionData& data) {
  if (!_brush || !_brush->IsBrushSuiteValid() || !_decor || !_decor->Loaded()) return;
  const auto cells = Collect(data);
  if (cells.empty()) return;
  std::vector<Point> candidates;
  for (const auto cell : cells) {
    const auto at = _decor->Get(cell);
    if (!at) continue;
    const Point root = at->RootPosition();
    // Several cells of the mask can belong to one piece of decor, and they all lead to the same
    // root. Keeping a root once means a piece covering four cells counts as one candidate, not
    // four.
    if (std::ranges::find(candidates, root) == candidates.end()) candidates.push_back(root);
  }
  map_fills::Generator random{std::random_device{}()};
  // RecordRemoval takes candidates from the front, so the shuffle is what makes the removed share
  // random.
  map_fills::Shuffle(candidates, random, false);
  // The ratio is limited to 0 to 1 and the fraction is cut off: 7 candidates at 0.5 give 3.5, so
  // 3. The count is based on all candidates, before the name filter below is applied.
  const auto count = static_cast<std::int64_t>(static_cast<double>(candidates.size()) * map_fills::Clamp01(data.Ratio));
  std::function<bool(Point)> take;
  if (data.Method == EqualMethod::ByBrush) {
    std::vector<std::string> names;
    if (data.Names) {
      for (const auto& name : *data.Names) names.push_back(Lower(name));
    }
    auto* decor = _decor;
    // A listed name matches when it contains the template path of the decor's root, ignoring case;
    // it may be longer than the path. With no names listed, nothing matches.
    take = [decor, names](Point cell) {
      const auto at = decor->Get(cell);
      if (!at) return false;
      const auto path = Lower(DecorCell::Root(at)->Template.value_or(std::string()));
      return std::ranges::any_of(names, [&](const std::string& name) { return name.find(path) != std::string::npos; });
    };
  }
  RecordRemoval(*_history, *_decor, std::move(candidates), count, take);
}

}  // namespace orbisk
