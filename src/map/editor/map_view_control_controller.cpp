/*
 * Turns the buttons and keys held in the current frame into at most one edit of the cell under the
 * pointer. Initialize looks up the controllers, brush and input and hooks Update to the editor's
 * tick; Update then picks between ChangeLock, Erase and Paint. Edits are handed to the history as
 * a pair of actions, one to do and one to undo, which hold copies of what they need and not this
 * controller. The brush's commands for locking, clearing and saving come in through subscriptions
 * and bypass Update.
 */
#include "map/editor/map_view_control_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/motion/touch_camera.h"
#include "engine/scene/stage.h"
#include "gamedata/geometry/map_converter.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/editor/map_editor_context_provider.h"
#include "map/editor/map_editor_decor.h"
#include "map/editor/map_editor_history.h"
#include "map/editor/map_editor_input.h"
#include "map/editor/map_engine_brush_provider.h"
#include "map/editor/map_engine_tick_behaviour.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"

namespace orbisk {

namespace {

using Button = IMapEditorInput::Button;
using Key = IMapEditorInput::Key;

std::int64_t FrameNumber() { return engine::Stage::HasCurrent() ? engine::Stage::Current().Clock().FrameCount() : 0; }

}  // namespace

void MapViewControlController::Initialize() {
  _decorController = Get<MapViewGridDecorController>();
  _lockCellsController = Get<MapGridLockCellsController>();
  auto* editor = MapEditorContextProvider::Of(*this);
  if (!editor) return;
  _brush = editor->Brush;
  _input = editor->Input;
  if (editor->Tick) {
    editor->Tick->SubscribeOnUpdate(LifeTime(), [this] { Update(); });
    editor->Tick->SubscribeOnLateUpdate(LifeTime(), [] {});
  }
  // Taken after _brush is set, as it is passed in, and before the undo and redo subscriptions,
  // which copy the pointer.
  _history = TakeHistory(*this, _brush);
  if (_brush) {
    _brush->SubscribeOnSaveData(LifeTime(), [this](IMapGridWriteData* writer) { SaveDataHandler(*writer); });
    _brush->SubscribeOnSaveLocksData(LifeTime(), [this](IMapLockGridWriteData* writer) { SaveLocksHandler(*writer); });
    _brush->SubscribeOnRemoveAll(LifeTime(), [this] { RemoveAllHandler(); });
    _brush->SubscribeOnLockCell(LifeTime(), [this](const Point& cell) { LockCellHandler(cell); });
    _brush->SubscribeOnMove(LifeTime(), [this](const Point& cell) { MoveHandler(cell); });
    _brush->SubscribeOnUndo(LifeTime(), [history = _history] { history->Undo(); });
    _brush->SubscribeOnRedo(LifeTime(), [history = _history] { history->Redo(); });
  }
  if (auto camera = View().TouchCamera()) camera->SetZoomLimits(camera->MinZoom(), LargestZoom);
}

bool MapViewControlController::MousePressed() const { return _input && _input->Held(Button::Left); }
bool MapViewControlController::MouseRightPressed() const { return _input && _input->Held(Button::Right); }
bool MapViewControlController::MouseScrollPressed() const { return _input && _input->Held(Button::Middle); }
bool MapViewControlController::SpacePressed() const { return _input && _input->Held(Key::Space); }
bool MapViewControlController::ShiftPressed() const { return _input && _input->Held(Key::LeftShift); }
bool MapViewControlController::CtrlPressed() const { return _input && _input->Held(Key::LeftCtrl); }

Vector3 MapViewControlController::MouseWorldPosition() const {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const auto pointer = _input ? _input->Pointer() : std::nullopt;
  // NaN stands for no position. It compares unequal to itself, so callers have to test it with
  // isnan and not with ==.
  if (!pointer) return {nan, nan, nan};
  return View().TryGetWorldPositionByCameraPixel(*pointer).value_or(Vector3{nan, nan, nan});
}

bool MapViewControlController::IsMouseValid() const { return !std::isnan(MouseWorldPosition().x); }

MapPoint MapViewControlController::MouseMapPosition() const {
  const auto world = MouseWorldPosition();
  if (std::isnan(world.x)) return {-1, -1};
  return Converter().WorldToMap(world);
}

float MapViewControlController::GetRotation() {
  return Angles[std::uniform_int_distribution<std::size_t>(0, Angles.size() - 1)(Random)];
}

std::pair<const BrushTemplate*, std::int32_t> MapViewControlController::GetRandom(const BrushSuite& suite) {
  // Leaves before the draw, which needs an upper bound not below its lower one.
  if (!suite.Templates || suite.Templates->empty()) return {nullptr, -1};
  const auto index = std::uniform_int_distribution<std::int32_t>(0, suite.Length() - 1)(Random);
  return {&(*suite.Templates)[static_cast<std::size_t>(index)], index};
}

// With three templates the index goes 0, 1, 2 and back to 0; an empty suite gives -1.
std::int32_t MapViewControlController::GetNextIndex(const BrushSuite& suite, std::int32_t index) {
  return suite.Length() == 0 ? -1 : (index + 1 >= suite.Length() ? 0 : index + 1);
}

float MapViewControlController::GetNextRotation(float angle) {
  // Exact comparison works for angles taken from the table. 270 wraps to 0, and a value that isn't
  // listed, such as 45, also gives 0.
  const auto found = std::ranges::find(Angles, angle);
  if (found == Angles.end()) return Angles.front();
  const auto next = std::next(found);
  return next == Angles.end() ? Angles.front() : *next;
}

bool MapViewControlController::Inside(MapPoint cell) const {
  const auto size = Context().GameProvider().MapSize();
  return cell.x >= 0 && cell.y >= 0 && cell.x < size.Width && cell.y < size.Height;
}

void MapViewControlController::Update() {
  const bool left = MousePressed();
  // Records the frame in which the left button went down. Paint compares it with the current frame
  // to tell a fresh click from a held button.
  if (left && !_mousePressed) {
    _mousePressed = true;
    _frameMousePressed = FrameNumber();
  } else if (!left && _mousePressed) {
    _mousePressed = false;
  }
  const bool camera = SpacePressed() || MouseScrollPressed();
  // Set before the returns below, so the camera is locked again in the first frame after Space or
  // the middle button is let go.
  View().SetLockCamera(!camera);
  if (camera) return;
  if (!(left || MouseRightPressed()) || !IsMouseValid()) return;
  const float angle = GetRotation();
  const MapPoint cell = MouseMapPosition();
  // The ground reaches a tile beyond the map's edge: nothing there to edit.
  if (!Inside(cell) || !_decorController || !_lockCellsController) return;
  // Shift is tested first: with Shift and Ctrl both held the cell is unlocked, while Ctrl alone
  // erases.
  if (ShiftPressed()) {
    ChangeLock(cell, CtrlPressed());
  } else if (CtrlPressed() || MouseRightPressed()) {
    Erase(cell);
  } else {
    Paint(cell, angle);
  }
}

void MapViewControlController::ChangeLock(MapPoint cell, bool ctrl) {
  if (!_lockCellsController->Loaded()) return;
  const bool wanted = !ctrl;
  const bool before = _lockCellsController->IsLocked(cell);
  // Update calls this in each frame of a held button; without this return a single press would
  // fill the history with entries that change nothing.
  if (before == wanted) return;
  auto* locks = _lockCellsController;
  // The entry keeps the state asked for: a redo later sets the same, whatever keys are held then.
  _history->Execute([locks, cell, wanted] { SetLockInside(*locks, cell, wanted); },
                    [locks, cell, before] { SetLockInside(*locks, cell, before); }, "change lock");
}

void MapViewControlController::Erase(MapPoint cell) {
  const auto at = _decorController->Get(cell);
  if (!at) return;
  // Captured before the removal, since undo needs the decor's data afterwards. An empty cell has
  // already returned, so it leaves no history entry.
  const auto removed = CapturedDecor::Of(at);
  auto* decor = _decorController;
  _history->Execute([decor, cell] { decor->Remove(cell); }, [decor, removed] { removed.PutBack(*decor); },
                    "remove decor");
}

// Picks a random template and gathers the decors in its way, then records one of three edits: a
// plain add when there are none, a swap when the sole one covers the clicked cell, and otherwise a
// removal of them all followed by the add.
void MapViewControlController::Paint(MapPoint cell, float angle) {
  if (!_brush || !_brush->IsBrushSuiteValid()) return;
  const auto& brushSuite = _brush->BrushSuite();
  if (!brushSuite || !brushSuite->Templates) return;
  const auto& suite = *brushSuite;
  const auto& templates = *suite.Templates;
  auto [picked, index] = GetRandom(suite);
  if (picked->Offsets && picked->IsSingleCell()) angle = 0;

  // The decors under the brush: the one at the cell first, then those its footprint would cover, one per decor.
  std::vector<Ref<DecorCell>> under;
  const auto atCell = _decorController->Get(cell);
  if (atCell) under.push_back(atCell);
  std::vector<Point> footprint;
  if (picked->Offsets) MapConverter::GetPositions(cell, *picked->Offsets, footprint);
  for (const auto position : footprint) {
    const auto found = _decorController->Get(position);
    if (!found) continue;
    // Decors are told apart by their root. One that spans two cells of the footprint is found
    // twice; listed twice, it would be put back twice on undo.
    const bool listed = std::ranges::any_of(
        under, [&](const Ref<DecorCell>& other) { return other->RootPosition() == found->RootPosition(); });
    if (!listed) under.push_back(found);
  }

  auto* decor = _decorController;
  // Path and offsets are copied, because picked points into the brush suite and a redo may come
  // after the suite has changed.
  const std::string path = picked->Path;
  const auto offsets = picked->Offsets;
  const auto add = [decor, cell, path, offsets](float rotation) {
    decor->Add(cell, path, rotation, offsets ? &*offsets : nullptr);
  };
  if (under.empty()) {
    _history->Execute([add, angle] { add(angle); }, [decor, cell] { decor->Remove(cell); }, "add decor");
    return;
  }
  if (under.size() == 1 && atCell) {
    const auto root = CapturedDecor::Of(atCell);
    // A lone decor of the suite is left as it is unless the button went down in this frame. A
    // click at frame 100 changes it; at 101, with the button still down, this returns, so the cell
    // doesn't run through the templates. Decor from outside the suite is replaced during a drag as
    // well.
    if (suite.Contains(root.Template) && _frameMousePressed != FrameNumber()) return;
    std::string chosen = path;
    auto chosenOffsets = offsets;
    // The draw hit the template already standing here, so the next one is taken: in a suite of
    // three, index 2 goes on to 0. If that is the same template again, as in a suite of one, the
    // angle is stepped on instead.
    if (chosen == root.Template) {
      const auto& next = templates[static_cast<std::size_t>(GetNextIndex(suite, index))];
      chosen = next.Path;
      chosenOffsets = next.Offsets;
      if (chosen == root.Template) angle = GetNextRotation(angle);
    }
    _history->Execute(
        [decor, cell, root, chosen, chosenOffsets, angle] {
          decor->Remove(root.Root);
          decor->Remove(cell);
          decor->Add(cell, chosen, angle, chosenOffsets ? &*chosenOffsets : nullptr);
        },
        [decor, cell, root] {
          decor->Remove(cell);
          root.PutBack(*decor);
        },
        "add decor");
    return;
  }
  // Several decors, or neighbours that the new footprint overlaps: each is put back on undo.
  std::vector<CapturedDecor> replaced;
  replaced.reserve(under.size());
  for (const auto& entry : under) replaced.push_back(CapturedDecor::Of(entry));
  _history->Execute(
      [decor, replaced, add, angle] {
        // The old decors go before the add, since the new footprint overlaps them; undo runs the
        // other way round.
        for (const auto& old : replaced) decor->Remove(old.Root);
        add(angle);
      },
      [decor, cell, replaced] {
        decor->Remove(cell);
        for (const auto& old : replaced) old.PutBack(*decor);
      },
      "add decor");
}

void MapViewControlController::RemoveAllHandler() {
  if (!_decorController || !_history) return;
  auto* decor = _decorController;
  // Taken before Execute runs the removal. The pointer is shared, so copies of the undo action
  // don't copy the snapshot.
  auto snapshot = std::make_shared<DecorSnapshot>(TakeSnapshot(*decor));
  _history->Execute([decor] { decor->RemoveAll(); }, [decor, snapshot] { RestoreSnapshot(*decor, *snapshot); },
                    "removeAll");
}

void MapViewControlController::LockCellHandler(Point cell) {
  if (!_lockCellsController || !_history || !InsideLocks(*_lockCellsController, cell)) return;
  auto* locks = _lockCellsController;
  const bool before = locks->IsLocked(MapPoint(cell));
  // Toggles when it runs: from unlocked, the first run locks, undo restores unlocked, and a redo
  // locks again.
  _history->Execute([locks, cell] { SetLockInside(*locks, cell, !locks->IsLocked(MapPoint(cell))); },
                    [locks, cell, before] { SetLockInside(*locks, cell, before); }, "lock cell");
}

void MapViewControlController::MoveHandler(Point cell) { ViewContext().ViewManager().MoveTo(MapPoint(cell)); }

void MapViewControlController::SaveDataHandler(IMapGridWriteData& writer) {
  if (!_decorController) return;
  const auto size = Context().GameProvider().MapSize();
  const auto cells = _decorController->ToArray();
  writer.Write(cells, size.Width, size.Height);
}

void MapViewControlController::SaveLocksHandler(IMapLockGridWriteData& writer) {
  if (!_lockCellsController || !_lockCellsController->Loaded()) return;
  writer.Write(*_lockCellsController->Data());
}

}  // namespace orbisk
