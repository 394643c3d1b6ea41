// MapViewControlController: the editor's hand tool. Each frame it turns the mouse and keyboard into edits of the
// cell under the pointer: the left button paints decor of the brush suite, Left Shift locks (with Left Ctrl,
// unlocks), Left Ctrl or the right button erases; Space or the middle button leaves the camera free instead. It
// also serves the remove-all, lock-cell, move, save and undo/redo commands. Every change goes into the history.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include "core/vectors.h"
#include "gamedata/geometry/map_point.h"
#include "map/editor/brush_suite.h"
#include "map/view/map_view_controller.h"

namespace orbisk {

class IMapEditorInput;
class IMapGridWriteData;
class IMapLockGridWriteData;
class MapEditorHistory;
class MapEngineBrushProvider;
class MapGridLockCellsController;
class MapViewGridDecorController;

class MapViewControlController : public MapViewController {
 public:
  static constexpr std::array<float, 4> Angles{0, 90, 180, 270};
  static constexpr float LargestZoom = 30;

  bool MousePressed() const;
  bool MouseRightPressed() const;
  bool MouseScrollPressed() const;
  bool SpacePressed() const;
  bool ShiftPressed() const;
  bool CtrlPressed() const;
  // Where the pointer meets the map's ground: NaN in every coordinate when it meets nothing.
  Vector3 MouseWorldPosition() const;
  bool IsMouseValid() const;
  // (−1, −1) while the pointer is not over the ground.
  MapPoint MouseMapPosition() const;

  float GetRotation();
  // A template of the suite and its index; none and −1 for an empty suite.
  std::pair<const BrushTemplate*, std::int32_t> GetRandom(const BrushSuite& suite);
  static std::int32_t GetNextIndex(const BrushSuite& suite, std::int32_t index);
  static float GetNextRotation(float angle);

  void Update();
  void SaveDataHandler(IMapGridWriteData& writer);
  void SaveLocksHandler(IMapLockGridWriteData& writer);
  void LockCellHandler(Point cell);
  void MoveHandler(Point cell);
  void RemoveAllHandler();

  // The draws of angles and templates.
  std::mt19937 Random{std::random_device{}()};

 protected:
  void Initialize() override;

 private:
  bool Inside(MapPoint cell) const;
  void ChangeLock(MapPoint cell, bool ctrl);
  void Erase(MapPoint cell);
  void Paint(MapPoint cell, float angle);

  std::shared_ptr<MapEditorHistory> _history;
  MapEngineBrushProvider* _brush = nullptr;
  const IMapEditorInput* _input = nullptr;
  MapViewGridDecorController* _decorController = nullptr;
  MapGridLockCellsController* _lockCellsController = nullptr;
  std::int64_t _frameMousePressed = -1;
  bool _mousePressed = false;
};

}  // namespace orbisk
