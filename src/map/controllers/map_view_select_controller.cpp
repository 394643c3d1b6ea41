/*
 * Handles taps that open a cell's window, and the markers of bookmarked cells. Taps are subscribed
 * to once LoadControllersHandler finds its dependencies loaded; an accepted tap highlights the
 * cell and starts StartSelect, whose handle doubles as the busy flag. The bookmark controller
 * keeps a map from cell to pooled marker and changes it on bookmark events and camera moves. Both
 * controllers tie their subscriptions to a lifetime of their own, which OnDispose terminates.
 */
#include "map/controllers/map_view_select_controller.h"

#include <vector>

#include "assets/audio/audio_id.h"
#include "assets/audio/audio_manager.h"
#include "core/list_pool.h"
#include "core/log.h"
#include "engine/scene/routine_provider.h"
#include "gamedata/geometry/map_converter.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/controllers/map_view_look_controller.h"
#include "map/view/map_template_path_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"
#include "state/map/game_providers.h"
#include "state/map/map_bookmark_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_view_front.h"

namespace orbisk {

// ---- taps

engine::Routine StartSelect(MapViewSelectController& self, float duration, MapPoint cell) {
  co_await engine::WaitSeconds{duration};
  // Asked again because the pointer may have reached the interface during the wait. In that case
  // no window opens, and the handle is cleared without the pause, so the next tap counts at once.
  if (self.PointerOverUi()) {
    self._routineStart = {};
    co_return;
  }
  self.OpenWindow(cell);
  co_await engine::WaitSeconds{MapViewSelectController::OpenPause};
  self._routineStart = {};
}

void MapViewSelectController::Initialize() {
  _lifetime.emplace(Lifetimes::Define(LifeTime()));
  const auto& lifetime = _lifetime->Lifetime();
  _routineProvider = Services().routines;
  _mapSize = Context().GameProvider().MapSize();
  // Ending the lifetime also disarms the controller, so a later Initialize can subscribe to clicks
  // again.
  lifetime.AddAction([this] { _loaded = false; });
  _decorController = Get<MapViewGridDecorController>();
  _lockCellController = Get<MapGridLockCellsController>();
  if (_decorController && !_decorController->Loaded()) {
    _decorController->SubscribeOnLoaded(lifetime, [this] { LoadControllersHandler(); });
  }
  if (_lockCellController && !_lockCellController->Loaded()) {
    _lockCellController->SubscribeOnLoaded(lifetime, [this] { LoadControllersHandler(); });
  }
  // The decor grid, the lock grid and the context report to the same handler, which checks them
  // all each time, so they may finish in whatever order.
  SubscirbeOnContextLoaded(lifetime, [this] { LoadControllersHandler(); });
}

void MapViewSelectController::LoadControllersHandler() {
  // Several reports can arrive after everything is loaded; the flag keeps the click from being
  // subscribed to twice.
  if (_loaded || !_lifetime) return;
  if (_decorController && !_decorController->Loaded()) return;
  if (_lockCellController && !_lockCellController->Loaded()) return;
  if (!ViewContext().Loaded()) return;
  _loaded = true;
  ViewContext().SubscribeOnClick(_lifetime->Lifetime(), [this](const Vector3& point) { TargetOnClick(point); });
}

bool MapViewSelectController::PointerOverUi() const { return Services().pointerOverUi && Services().pointerOverUi(); }

void MapViewSelectController::TargetOnClick(const Vector3& point) {
  if (PointerOverUi() || _routineStart) return;
  const MapPoint cell = Converter().WorldToMap(point);
  // Converted back from the cell, so the highlight takes the cell's position and not the exact
  // point tapped. It stays on the tapped cell even when the window opens for a hall beside it.
  const Vector3 highlight = DVector3Ex::ToVector3(Converter().MapToWorld(cell));
  MapPoint target = cell;
  if (_lockCellController && _lockCellController->Loaded()) {
    // Cells off the map are dropped before the lock grid is asked: with a width of 100, x may be 0
    // to 99.
    if (cell.x < 0 || cell.y < 0 || cell.x >= _mapSize.Width || cell.y >= _mapSize.Height) return;
    if (!CanClick(cell, target)) return;
  }
  View().Select(highlight, _duration);
  if (_routineProvider) _routineStart = _routineProvider->StartRoutine(StartSelect(*this, _duration, target));
  if (auto* audio = Services().audio) audio->Play(assets::AudioId::Click);
}

bool MapViewSelectController::CanClick(MapPoint cell, MapPoint& result) const {
  result = cell;
  if (_lockCellController->IsLocked(cell)) return IsAllianceHall(cell, result);
  return true;
}

// Looks for a hall among the positions GetPositions derives from the cell and the offsets; the
// first match wins. Only what the grid returns for a position is considered, and without a match
// the result stays the tapped cell.
bool MapViewSelectController::IsAllianceHall(MapPoint cell, MapPoint& result) const {
  auto candidates = ListPool<Point>::Pop();
  MapConverter::GetPositions(cell, AllianceHallOffsets, candidates);
  const auto& grid = KingdomManager().Grid();
  result = cell;
  bool found = false;
  for (const Point p : candidates) {
    const auto cached = grid.Get(MapPoint(p));
    if (cached && cached->IsAllianceHall()) {
      result = MapPoint(p);
      found = true;
      // Leaves the loop without returning, so the borrowed list goes back to its pool on both
      // outcomes.
      break;
    }
  }
  ListPool<Point>::Push(std::move(candidates));
  return found;
}

void MapViewSelectController::OpenWindow(MapPoint cell) {
  // An exception must not leave this method: it would end StartSelect before the handle is
  // cleared, and further taps would be ignored.
  try {
    KingdomLocation location;
    location.X = cell.x;
    location.Y = cell.y;
    // Set before the popup provider is looked up, so the selection is recorded even when no window
    // can open.
    ViewContext().ViewManager().SelectedCell = location;
    if (auto* popups = GameContextProvider().PopupProvider()) popups->OpenMapWindow(location);
  } catch (const std::exception& error) {
    Log::Error(error.what());
  }
}

void MapViewSelectController::OnDispose() {
  // The routine holds a reference to this controller, so it is stopped before the rest is taken
  // down.
  if (_routineStart && _routineProvider) _routineProvider->StopRoutine(_routineStart);
  _routineStart = {};
  // The member is emptied before Terminate runs, so a load report arriving meanwhile finds no
  // lifetime and a second disposal does nothing.
  if (auto lifetime = std::exchange(_lifetime, std::nullopt)) lifetime->Terminate();
}

// ---- bookmarks

MapViewBookmark& MapViewBookmark::SetContent(MapViewContext& context, const Bookmark& bookmark) {
  // ParentTransform follows this pointer, so it is set before the view is loaded.
  ViewContext = &context;
  Position = bookmark.Cell;
  LoadView(context.TemplatePathProvider().GetBookmarkTemplatePath(bookmark.Index));
  return *this;
}

engine::Handle<engine::SceneObject> MapViewBookmark::ParentTransform() const {
  return ViewContext->TransformProvider().BookmarkTransform();
}

PoolFactory<std::shared_ptr<MapViewBookmark>>& MapViewBookmarkController::Pool() {
  static PoolFactory<std::shared_ptr<MapViewBookmark>> pool([] { return std::make_shared<MapViewBookmark>(); });
  return pool;
}

MapViewBookmark* MapViewBookmarkController::Get(MapPoint cell) const {
  const auto found = _map.find(cell);
  return found == _map.end() ? nullptr : found->second.get();
}

void MapViewBookmarkController::Initialize() {
  _lifetime.emplace(Lifetimes::Define(LifeTime()));
  const auto& lifetime = _lifetime->Lifetime();
  _map.clear();
  _look = ViewContext().Get<MapViewLookController>();
  _bookmark = &Context().Bookmark();
  _bookmark->SubscribeOnAdded(lifetime, [this](const Ref<Bookmark>& bookmark) {
    if (bookmark) Add(*bookmark);
  });
  _bookmark->SubscribeOnRemoved(lifetime, [this](const MapPoint& cell) { Remove(cell); });
  _bookmark->SubscribeOnUpdate(lifetime, [this](const Ref<Bookmark>& bookmark) {
    if (!bookmark) return;
    // The marker is replaced, not changed, because its template depends on the bookmark's index.
    // Visibility is not tested here; a marker outside the visible cells goes at the next camera
    // move.
    Remove(bookmark->Cell);
    Add(*bookmark);
  });
  View().SubscribeOnMove(lifetime, [this](const Vector3&) { CameraMoveHadler(); });
  SubscirbeOnContextLoaded(lifetime, [this] { CameraMoveHadler(); });
}

bool MapViewBookmarkController::InVisibleArea(MapPoint cell) const { return _look && _look->InVisibleArea(cell); }

void MapViewBookmarkController::CameraMoveHadler() {
  if (!_look) return;
  // Cells that left the view are gathered first, because Remove erases from the map this loop
  // walks through.
  auto gone = ListPool<MapPoint>::Pop();
  for (auto& [cell, marker] : _map) {
    if (InVisibleArea(cell)) continue;
    marker->ReleaseView();
    gone.push_back(cell);
  }
  auto seen = ListPool<Ref<Bookmark>>::Pop();
  _bookmark->GetArea(_look->MapViewport(), seen);
  for (const auto& bookmark : seen) {
    if (bookmark && !_map.contains(bookmark->Cell)) Add(*bookmark);
  }
  // Until here those cells are still in the map, so the loop above does not add them a second
  // time.
  for (const MapPoint cell : gone) Remove(cell);
  ListPool<Ref<Bookmark>>::Push(std::move(seen));
  ListPool<MapPoint>::Push(std::move(gone));
}

void MapViewBookmarkController::Add(const Bookmark& bookmark) {
  auto marker = Pool().Pop();
  marker->SetContent(ViewContext(), bookmark);
  _map[bookmark.Cell] = marker;
}

void MapViewBookmarkController::Remove(MapPoint cell) {
  const auto found = _map.find(cell);
  if (found == _map.end()) return;
  // A copy of the shared pointer keeps the marker alive after its entry is erased, until the pool
  // has it.
  auto marker = found->second;
  _map.erase(found);
  marker->Dispose();
  Pool().Push(marker);
}

void MapViewBookmarkController::OnDispose() {
  // The subscriptions end first, so no bookmark or camera event can add a marker while the map is
  // emptied.
  if (auto lifetime = std::exchange(_lifetime, std::nullopt)) lifetime->Terminate();
  for (auto& [cell, marker] : _map) {
    marker->Dispose();
    Pool().Push(marker);
  }
  _map.clear();
}

}  // namespace orbisk
