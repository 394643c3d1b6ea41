// CanvasRaycaster: finds the graphics under a screen point on every canvas of a stage, topmost first by drawing
// order. A graphic counts when it is a raycast target, active and enabled, holds the point, and every raycast
// filter on it and above it lets the point through (masks and clips by their rectangles, canvas groups that do not
// block, graphics with holes); a canvas group that ignores its parent groups hides the groups above it.
//
// The canvases install it on their stage's event system, with a step that brings layout up to date first; the same
// installation runs pending layout on every frame after the late updates.
#pragma once

#include <vector>

#include "core/vectors.h"
#include "engine/input/event_system.h"
#include "engine/input/raycast_hit.h"

namespace orbisk::engine {
class Stage;
}

namespace orbisk::engine::ui {

class CanvasRaycaster {
 public:
  static void Install(Stage& stage);
  // Adds the hits under a screen point, leaving out the canvases that `covered` (when given) says lie below the
  // topmost hit.
  static void Raycast(Stage& stage, Vector2 screen, std::vector<RaycastHit>& hits, const RaycastCovered& covered = {});
};

}  // namespace orbisk::engine::ui
