// Where a piece of the interface stands on the screen, in pixels, whatever canvas it is drawn on: the HUD and the
// windows have canvases of their own, with units of their own.
#pragma once

#include "core/rect.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"

namespace orbisk::journeys {

// An object's rectangle in screen pixels, the origin at the bottom left.
inline Rect ScreenPixels(const engine::SceneObject& object) {
  const Rect world = object.Transform().WorldRect();
  const auto canvas = object.GetComponentInParent<engine::ui::Canvas>();
  const float scale = canvas ? canvas->Scale().pixelsPerUnit : 1;
  return {world.x * scale, world.y * scale, world.width * scale, world.height * scale};
}

}  // namespace orbisk::journeys
