// MapGUICellTooltip: the label drawn over a map object in the map's screen-space canvas, the base of the five kinds
// of labels (city, alliance hall, deposit, monster, NPC). Each sits on the root of its template; the template sets
// its references. A label keeps two world anchors of its cell, above and below the object, and places its parts at
// their projections whenever the holder asks (on camera moves and zooms).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "core/vectors.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/canvas_runs.h"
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
  // Shows the label in the canvas over the anchors, points of the map's space: its parts handed to the canvas's runs,
  // or given their anchors anew.
  void Show(const engine::Handle<engine::ui::Canvas>& canvas, Vector3 topPosition, Vector3 bottomPosition);
  // Gives the parts back to the canvas where they show now, so that they stay there.
  void Hide();
  // The point's place in the canvas, from its centre; none when it lies behind the camera.
  static std::optional<Vector2> WorldToCanvas(const engine::ui::Canvas& canvas, Vector3 worldPosition,
                                              const engine::Camera& camera);
  // The same on a canvas of `canvasSize`.
  static std::optional<Vector2> WorldToCanvas(Vector2 canvasSize, Vector3 worldPosition, const engine::Camera& camera);
  // Where each of its parts shows on the canvas now, in the order the label hands them over.
  std::vector<Vector2> Shown();

 protected:
  // The parts the label shows, each over the top or the bottom anchor (in the engine's space).
  virtual void Pieces(Vector3 top, Vector3 bottom, std::vector<engine::ui::CanvasRuns::Piece>& pieces) = 0;

 private:
  engine::Handle<engine::ui::Canvas> _canvas;
  engine::ui::CanvasRuns::Slot _slot = engine::ui::CanvasRuns::kNone;
  std::vector<engine::ui::CanvasRuns::Piece> _pieces;
};

}  // namespace orbisk
