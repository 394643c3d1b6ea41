// MapGUICellTooltip: the label drawn over a map object in the map's screen-space canvas, the base of the five kinds
// of labels (city, alliance hall, deposit, monster, NPC). Each sits on the root of its template; the template sets
// its references. A label keeps two world anchors of its cell, above and below the object, and places its parts at
// their projections whenever the holder asks (on camera moves and zooms).
#pragma once

#include <optional>

#include "core/enum_names.h"
#include "core/ref.h"
#include "core/vectors.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"

namespace orbisk {

namespace engine::ui {
class Canvas;
}
class GameDataStorage;

// Whose a cell is, as the player sees it.
enum class CellOwnerType { None = 0, Self = 1, Alliance = 2, Enemy = 3 };
ORBISK_ENUM_NAMES(CellOwnerType, None, Self, Alliance, Enemy)

class MapGUICellTooltip : public engine::Component {
 public:
  // The game data names monsters and NPC places; without it their names stay empty.
  const GameDataStorage* data = nullptr;

  // `hall` is the hall's record when the object is a known alliance hall, else null.
  virtual void SetContent(const KingdomCellObjectRpc& data, CellOwnerType owner,
                          const Ref<AllianceHallInfoCropped>& hall) = 0;
  // The anchors are points of the map's space; the camera is the map's of this frame.
  void SetPosition(const engine::Handle<engine::ui::Canvas>& canvas, const engine::Camera& camera, Vector3 topPosition,
                   Vector3 bottomPosition);
  // The same with the canvas's size read beforehand, for placing many labels on one canvas.
  void SetPosition(const engine::Handle<engine::ui::Canvas>& canvas, Vector2 canvasSize, const engine::Camera& camera,
                   Vector3 topPosition, Vector3 bottomPosition);
  // The point's place in the canvas, from its centre; none when it lies behind the camera.
  static std::optional<Vector2> WorldToCanvas(const engine::ui::Canvas& canvas, Vector3 worldPosition,
                                              const engine::Camera& camera);
  // The same on a canvas of `canvasSize`.
  static std::optional<Vector2> WorldToCanvas(Vector2 canvasSize, Vector3 worldPosition, const engine::Camera& camera);
  // Asking the processor for the parts that placing the label moves, ahead of placing it: first the anchors of the
  // parts' handles, then (once those have come) the parts' placements.
  enum class Prefetching { Anchors, Placements };
  virtual void PrefetchParts(Prefetching) const {}

  Vector2 TopPosition() const noexcept { return _topPosition; }
  Vector2 BottomPosition() const noexcept { return _bottomPosition; }

 protected:
  virtual void OnPosition(Vector2 topPosition, Vector2 bottomPosition) = 0;

 private:
  Vector2 _topPosition{}, _bottomPosition{};
  Vector3 _topWorldPosition{}, _bottomWorldPosition{};
  engine::Handle<engine::ui::Canvas> _canvas;
};

}  // namespace orbisk
