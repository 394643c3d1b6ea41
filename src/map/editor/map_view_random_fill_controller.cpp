/*
 * Fills the map with random decor, or removes decor at random or on locked cells, as undoable
 * entries. A brush event reaches one of the handlers; for a fill, RunFill can move the heavy part
 * to the thread pool, and RecordFill then puts the result into the history. The do actions restore
 * a snapshot first, so a redo starts from the same decor as the first run. The random choices are
 * made before recording and kept in the entry.
 */
#include "map/editor/map_view_random_fill_controller.h"

#include "core/thread_pool_executor.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/editor/map_editor_context_provider.h"
#include "map/editor/map_editor_decor.h"
#include "map/editor/map_editor_history.h"
#include "map/editor/map_engine_brush_provider.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"

namespace orbisk {

// The template numbers in cells index into templates, so both have to come from the same fill.
// They are held in one shared object, so that copies of the action don't copy them.
void RecordFill(MapEditorHistory& history, MapViewGridDecorController& decor, std::vector<BrushTemplate> templates,
                FillResult cells) {
  auto snapshot = std::make_shared<DecorSnapshot>(TakeSnapshot(decor));
  auto shared =
      std::make_shared<const std::pair<std::vector<BrushTemplate>, FillResult>>(std::move(templates), std::move(cells));
  auto* grid = &decor;
  history.Execute(
      [grid, snapshot, shared] {
        RestoreSnapshot(*grid, *snapshot);
        const auto& [list, placed] = *shared;
        for (const auto& cell : placed) {
          if (!cell) continue;
          const auto& brush = list[static_cast<std::size_t>(cell->Template)];
          grid->Add(cell->Position, brush.Path, cell->Rotation, brush.Offsets ? &*brush.Offsets : nullptr);
        }
      },
      [grid, snapshot] { RestoreSnapshot(*grid, *snapshot); }, "fill random");
}

void RecordRemoval(MapEditorHistory& history, MapViewGridDecorController& decor, std::vector<Point> candidates,
                   std::int64_t count, const std::function<bool(Point)>& take) {
  auto snapshot = std::make_shared<DecorSnapshot>(TakeSnapshot(decor));
  auto* grid = &decor;
  // Keeps the count within the list: asked for 10 of 4 candidates it gives 4, and for -3 the next
  // line makes it 0. The first ones are taken, so the caller decides the order.
  const auto limit = std::min<std::int64_t>(count, static_cast<std::int64_t>(candidates.size()));
  candidates.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, limit)));
  history.Execute(
      [grid, snapshot, candidates = std::move(candidates), take] {
        RestoreSnapshot(*grid, *snapshot);
        for (const auto cell : candidates) {
          if (!take || take(cell)) grid->Remove(cell);
        }
      },
      [grid, snapshot] { RestoreSnapshot(*grid, *snapshot); }, "remove filled random");
}

void RunFill(const Lifetime& lifetime, IDispatcher* dispatcher, std::function<FillResult()> work,
             std::function<void(FillResult)> done, std::function<void()> failed) {
  // Without a dispatcher the work runs at once in the caller, done is called before RunFill
  // returns, and an exception from work passes to the caller instead of to failed.
  if (!dispatcher) {
    done(work());
    return;
  }
  ThreadPoolExecutor executor(*dispatcher);
  executor.QueueUserWorkItem(std::move(work))
      ->Then(
          lifetime, [done = std::move(done)](const FillResult& result) { done(result); },
          [failed = std::move(failed)](const std::exception_ptr&) {
            if (failed) failed();
          });
}

void MapViewRandomFillController::Initialize() {
  _lifetime.emplace(Lifetimes::Define(LifeTime(), "randomFill"));
  auto* editor = MapEditorContextProvider::Of(*this);
  _brush = editor ? editor->Brush : nullptr;
  if (_brush) {
    const auto& lifetime = _lifetime->Lifetime();
    _brush->SubscribeOnFill(lifetime, [this](const float& percent) { RandomFillHandler(percent); });
    _brush->SubscribeOnRemoveFilled(lifetime, [this](const float& percent) { RemoveFilledHandler(percent); });
    _brush->SubscribeOnRemoveDecorByLockCells(lifetime, [this] { RemoveDecorByLockCells(); });
  }
  _history = TakeHistory(*this, _brush);
  _decor = Get<MapViewGridDecorController>();
  _locks = Get<MapGridLockCellsController>();
}

void MapViewRandomFillController::RandomFillHandler(float percent) {
  if (!_lifetime || !_brush || !_brush->IsBrushSuiteValid() || !_decor || !_decor->Loaded()) return;
  const auto& suite = _brush->BrushSuite();
  if (!suite || !suite->Templates) return;
  const auto size = _decor->Size();
  // Single-cell templates win: a suite that mixes both kinds is filled with these alone, and the
  // whole suite is used when it has none.
  auto templates = map_fills::SingleCellTemplates(*suite);
  const bool useSingle = !templates.empty();
  if (!useSingle) templates = *suite->Templates;
  // Raised before RunFill, since without a dispatcher the done callback lowers it within that
  // call.
  ++_pending;
  RunFill(
      _lifetime->Lifetime(), Context().GameProvider().Dispatcher(),
      [size, percent, templates, useSingle] {
        // The work uses copies and a generator of its own, so it touches no controller state from
        // another thread.
        map_fills::Generator random{std::random_device{}()};
        return useSingle ? map_fills::SingleCell(size.Width, size.Height, percent, templates, random)
                         : map_fills::MultiCell(size.Width, size.Height, percent, templates, random);
      },
      [this, templates](FillResult result) {
        --_pending;
        // The history may have been disposed while the fill was running; the result is then
        // dropped.
        if (_history && !_history->Disposed()) RecordFill(*_history, *_decor, templates, std::move(result));
      },
      [this] { --_pending; });
}

void MapViewRandomFillController::RemoveFilledHandler(float percent) {
  if (!_brush || !_brush->IsBrushSuiteValid() || !_decor || !_decor->Loaded()) return;
  std::vector<Point> roots;
  for (const auto& cell : _decor->ToArray()) {
    // Cells with a parent are passed over, so a decor counts once however many cells it covers.
    if (!cell->HasParent()) roots.push_back(cell->Position());
  }
  map_fills::Generator random{std::random_device{}()};
  map_fills::Shuffle(roots, random, false);
  // The share is cut down to a whole number: 0.25 of 10 roots is 2.5, which gives 2. The shuffle
  // has made the first ones a random pick.
  const auto count = static_cast<std::int64_t>(static_cast<double>(roots.size()) * map_fills::Clamp01(percent));
  RecordRemoval(*_history, *_decor, std::move(roots), count);
}

void MapViewRandomFillController::RemoveDecorByLockCells() {
  if (!_decor || !_locks || !_locks->Loaded()) return;
  auto snapshot = std::make_shared<DecorSnapshot>(TakeSnapshot(*_decor));
  auto* decor = _decor;
  auto* locks = _locks;
  _history->Execute(
      [decor, locks, snapshot] {
        RestoreSnapshot(*decor, *snapshot);
        // Read when the action runs, so a redo goes by the locks set at that time.
        const auto& area = *locks->Data();
        for (std::int32_t x = 0; x < area.Width(); ++x) {
          for (std::int32_t y = 0; y < area.Height(); ++y) {
            if (area.Get(x, y)) decor->Remove({x, y});
          }
        }
      },
      [decor, snapshot] { RestoreSnapshot(*decor, *snapshot); }, "remove decor by lock cells");
}

void MapViewRandomFillController::OnDispose() {
  if (_lifetime) _lifetime->Terminate();
}

}  // namespace orbisk
