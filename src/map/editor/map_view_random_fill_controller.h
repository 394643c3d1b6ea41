// MapViewRandomFillController: scatters decor of the brush suite over the whole map (computed on a worker thread,
// recorded when it is done), removes a random share of the decor, and clears the decor of locked cells.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/dispatcher.h"
#include "core/lifetime.h"
#include "map/editor/brush_suite.h"
#include "map/editor/map_editor_fills.h"
#include "map/view/map_view_controller.h"

namespace orbisk {

class MapEditorHistory;
class MapEngineBrushProvider;
class MapGridLockCellsController;
class MapViewGridDecorController;

// Records a fill's result as one change: redo puts the decor as it was when the result came, then the new decor;
// undo puts it back as it was.
void RecordFill(MapEditorHistory& history, MapViewGridDecorController& decor, std::vector<BrushTemplate> templates,
                FillResult cells);
// Removes the decor at the first share of the candidates (roots, in the order given), as one recorded change.
void RecordRemoval(MapEditorHistory& history, MapViewGridDecorController& decor, std::vector<Point> candidates,
                   std::int64_t count, const std::function<bool(Point)>& take = {});

class MapViewRandomFillController : public MapViewController {
 public:
  void RandomFillHandler(float percent);
  void RemoveFilledHandler(float percent);
  void RemoveDecorByLockCells();
  // Fills handed to the worker whose results have not come back yet.
  int Pending() const noexcept { return _pending; }

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  std::optional<LifetimeDefinition> _lifetime;
  MapViewGridDecorController* _decor = nullptr;
  MapGridLockCellsController* _locks = nullptr;
  MapEngineBrushProvider* _brush = nullptr;
  std::shared_ptr<MapEditorHistory> _history;
  int _pending = 0;
};

// Runs a fill on the thread pool and records it on the main thread, unless `lifetime` has ended by then.
void RunFill(const Lifetime& lifetime, IDispatcher* dispatcher, std::function<FillResult()> work,
             std::function<void(FillResult)> done, std::function<void()> failed);

}  // namespace orbisk
