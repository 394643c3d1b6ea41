/*
 * Turns a label's two world anchors into pieces held by a canvas's runs, and reads back where they
 * show. Show asks the derived label for its pieces and stores the canvas with the slot that Hold
 * returns; Hide and Shown depend on that pair, so both are set and cleared together.
 */
#include "map/controllers/map_gui_cell_tooltip.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_runs.h"
#include "map/view/map_view_template.h"

namespace orbisk {

std::optional<Vector2> MapGUICellTooltip::WorldToCanvas(const engine::ui::Canvas& canvas, Vector3 worldPosition,
                                                        const engine::Camera& camera) {
  return WorldToCanvas(canvas.Object().Transform().Size(), worldPosition, camera);
}

std::optional<Vector2> MapGUICellTooltip::WorldToCanvas(Vector2 canvasSize, Vector3 worldPosition,
                                                        const engine::Camera& camera) {
  const auto screen = camera.WorldToScreen(MapViewTemplate::ToEngine(worldPosition));
  if (!screen) return std::nullopt;
  const Vector2 viewport = camera.Viewport();
  if (viewport.x <= 0 || viewport.y <= 0) return std::nullopt;
  const float vx = screen->x / viewport.x;
  const float vy = screen->y / viewport.y;
  // Moves the origin from a corner to the centre: with a 1920x1080 viewport and a 1280x720 canvas,
  // screen (1440, 270) gives the shares (0.75, 0.25), hence (320, -180).
  return Vector2{vx * canvasSize.x - canvasSize.x / 2, vy * canvasSize.y - canvasSize.y / 2};
}

void MapGUICellTooltip::Show(const engine::Handle<engine::ui::Canvas>& canvas, Vector3 topPosition,
                             Vector3 bottomPosition) {
  // Must run before the new pair is stored, since the old slot belongs to the old canvas. An empty
  // canvas therefore just hides a shown label.
  if (_canvas && _canvas != canvas) Hide();
  if (!canvas) return;
  _pieces.clear();
  Pieces(MapViewTemplate::ToEngine(topPosition), MapViewTemplate::ToEngine(bottomPosition), _pieces);
  _slot = canvas->Runs().Hold(Object(), _pieces, _canvas == canvas ? _slot : engine::ui::CanvasRuns::kNone);
  _canvas = canvas;
  SetEnabled(true);
}

void MapGUICellTooltip::Hide() {
  if (_canvas) _canvas->Runs().LetGo(_slot);
  _canvas = {};
  _slot = engine::ui::CanvasRuns::kNone;
}

std::vector<Vector2> MapGUICellTooltip::Shown() {
  std::vector<Vector2> shown;
  if (!_canvas) {
    // Given back, each part stands where it shows.
    std::vector<engine::ui::CanvasRuns::Piece> pieces;
    // Only the objects are read here, so the anchors can be empty.
    Pieces({}, {}, pieces);
    for (const auto& piece : pieces) shown.push_back(piece.object->Transform().AnchoredPosition());
    return shown;
  }
  const Vector2 size = _canvas->Object().Transform().Size();
  for (size_t i = 0; i < _pieces.size(); ++i)
    if (auto at = _canvas->Runs().ShownAt(_slot, i, size)) shown.push_back(*at);
  return shown;
}

}  // namespace orbisk
