// The order in which canvases draw and take hits, shared by the drawing pass and the raycaster: every active canvas
// that draws separately (roots, and nested ones that override sorting), by sorting layer, then order, then place in
// the scenes' hierarchy.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/ui/canvas.h"

namespace orbisk::engine::ui {

struct CanvasPass {
  Handle<Canvas> canvas;
  int layer = 0, order = 0;
};

std::vector<CanvasPass> CanvasesInOrder(Stage& stage);
// The same into `passes`, whose storage a caller asking in every frame keeps.
void CanvasesInOrder(Stage& stage, std::vector<CanvasPass>& passes);

// Walks a canvas's objects depth first in drawing order, skipping inactive objects and nested canvases that draw
// separately. `enter` returns false to skip an object's subtree; `leave` follows its children.
void WalkCanvas(Canvas& canvas, const std::function<bool(SceneObject&)>& enter,
                const std::function<void(SceneObject&)>& leave);

}  // namespace orbisk::engine::ui
