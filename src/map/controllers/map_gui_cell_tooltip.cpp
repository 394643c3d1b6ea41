#include "map/controllers/map_gui_cell_tooltip.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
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
  return Vector2{vx * canvasSize.x - canvasSize.x / 2, vy * canvasSize.y - canvasSize.y / 2};
}

void MapGUICellTooltip::SetPosition(const engine::Handle<engine::ui::Canvas>& canvas, const engine::Camera& camera,
                                    Vector3 topPosition, Vector3 bottomPosition) {
  SetPosition(canvas, canvas ? canvas->Object().Transform().Size() : Vector2{}, camera, topPosition, bottomPosition);
}

void MapGUICellTooltip::SetPosition(const engine::Handle<engine::ui::Canvas>& canvas, Vector2 canvasSize,
                                    const engine::Camera& camera, Vector3 topPosition, Vector3 bottomPosition) {
  _canvas = canvas;
  _topWorldPosition = topPosition;
  _bottomWorldPosition = bottomPosition;
  if (!canvas) return;
  const auto top = WorldToCanvas(canvasSize, topPosition, camera);
  const auto bottom = WorldToCanvas(canvasSize, bottomPosition, camera);
  // Behind the camera the label has no place; it waits far off the canvas for the next move.
  constexpr Vector2 kAway{-100000, -100000};
  _topPosition = top.value_or(kAway);
  _bottomPosition = bottom.value_or(kAway);
  OnPosition(_topPosition, _bottomPosition);
  SetEnabled(true);
}

}  // namespace orbisk
