// CanvasDrawPass: draws every active canvas of a stage through the batcher, on the stage's BeforeEndOfFrame hook,
// after bringing layout up to date. The owner brackets the frame (Begin before the step, End after), so that the
// world drawn before it and the canvases share one batch of sorted quads.
//
// Canvas groups push opacity and grey, masks use the batcher's stencil masks (one at a time: a mask inside a mask
// clips by its rectangle), rect clips push clips. Each canvas draws on its sorting layer at its order.
//
// A canvas is drawn part by part: its own object's graphics, group, mask and clip each frame, then each child of
// that object with everything below it. A part whose drawing read nothing that changed since the last frame (its
// object's draw and live versions below are the same, and so are the canvas's camera, scale, size, layer and order,
// its object's place and what the parts start in) hands the batcher the run of draws it queued then, instead of
// walking its objects again. A part that changed is drawn afresh, and kept once it has drawn the same two frames
// running: a part that changes in every frame (a label following the map) is not copied for nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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
  // Off, every part is drawn afresh in every frame.
  bool keepParts = true;
  // On, each part handed over is also drawn afresh and the two runs compared; a difference is logged as an error
  // naming the canvas and the part's object and stops the program, so that whatever changed without a mark is found
  // by any test or play that shows it. On by default in builds with assertions.
  bool checkKept = kCheckKeptByDefault;
#ifdef NDEBUG
  static constexpr bool kCheckKeptByDefault = false;
#else
  static constexpr bool kCheckKeptByDefault = true;
#endif

  // What the last Draw did with the canvases' parts.
  struct Counts {
    size_t handedOver = 0, drawn = 0, kept = 0;
  };
  Counts LastCounts() const { return _counts; }

 private:
  // A part's run of draws, and what it was drawn from.
  struct KeptPart {
    Handle<SceneObject> object;
    uint64_t drawVersion = 0, liveVersion = 0;
    // Whether `draws` holds the run of these versions (a part seen changed is kept the next frame).
    bool held = false;
    KeptDraws draws;
  };
  // What every part of a canvas reads beside its own objects: when any of it changes, no part is handed over.
  struct CanvasKey {
    Mat4 camera{};
    std::array<float, 16> rootPlace{};
    float rootAlpha = 1;
    float pixelsPerUnit = 0, grey = 0;
    Vector2 size;
    int layer = 0, order = 0;
    bool inMask = false;
    uint64_t contentsMade = 0;
    bool operator==(const CanvasKey&) const = default;
  };
  struct KeptCanvas {
    Handle<Canvas> canvas;
    CanvasKey key;
    std::vector<KeptPart> parts, spare;
    uint64_t drawnIn = 0;
  };

  Stage& _stage;
  SpriteBatcher& _batcher;
  TextRenderer& _text;
  LifetimeDefinition _hook;
  CanvasPlaces _places;
  std::unordered_map<const Canvas*, KeptCanvas> _kept;
  KeptDraws _fresh;
  std::vector<std::pair<const SceneObject*, size_t>> _byObject;
  uint64_t _draws = 0;
  Counts _counts;
};

}  // namespace orbisk::engine::ui
