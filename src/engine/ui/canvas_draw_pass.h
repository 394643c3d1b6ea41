// CanvasDrawPass: draws every active canvas of a stage through the batcher, on the stage's BeforeEndOfFrame hook,
// after bringing layout up to date. The owner brackets the frame (Begin before the step, End after), so that the
// world drawn before it and the canvases share one batch of sorted quads.
//
// Canvas groups push opacity and grey, masks use the batcher's stencil masks (one at a time: a mask inside a mask
// clips by its rectangle), rect clips push clips. Each canvas draws on its sorting layer at its order.
#pragma once

#include <memory>

#include "core/lifetime.h"
#include "engine/render/sprite_batcher.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas_contents.h"

namespace orbisk::engine {
class Stage;
}

namespace orbisk::engine::ui {

class CanvasDrawPass {
 public:
  CanvasDrawPass(Stage& stage, SpriteBatcher& batcher, TextRenderer& text);
  ~CanvasDrawPass();
  CanvasDrawPass(const CanvasDrawPass&) = delete;
  CanvasDrawPass& operator=(const CanvasDrawPass&) = delete;

  // Lays out what changed and submits every canvas; the hook calls it each frame while enabled. Needs the batcher
  // inside a frame.
  void Draw();

  // Off, frames still lay out but draw nothing: a run that draws only for pictures turns it on for those frames.
  bool enabled = true;

 private:
  Stage& _stage;
  SpriteBatcher& _batcher;
  TextRenderer& _text;
  LifetimeDefinition _hook;
  CanvasPlaces _places;
};

}  // namespace orbisk::engine::ui
