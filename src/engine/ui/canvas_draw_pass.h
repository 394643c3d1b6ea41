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
// running: a part that changes in every frame is not copied for nothing. A part whose root only moved on the canvas
// since it was kept (a label or bar following the map: nothing below the root changed, and the root, which draws
// nothing itself, kept its size, pivot and axes) hands over its run moved by as much, where the batcher can move it
// as a fresh draw would place it; such a part is kept once it has only moved since the frame before. What such a
// part left out as lying wholly off the canvas (a label beside the view) must still lie off it, moved, and each of
// its draws must still reach onto the canvas (a part may lie across its edge), both by more than a fresh draw's
// rounding could bring back. The parts that the canvas's runs hold (CanvasRuns) are drawn from their pieces' runs,
// moved to where their points project, and are neither compared nor placed while nothing below them changed (a piece
// across the canvas's edge holds what lies off it too, so that its run crosses the edge moved); the runs of pieces
// that come one after another in drawing order, with nothing drawn afresh between them, go to the batcher in one
// call, which looks once at what they share. Where the canvas's object holds a single child, and that child a single
// one in turn, the objects on the way that stood still since the last frame are drawn as the canvas's own, and the
// parts are the children of the first that holds more.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/lifetime.h"
#include "engine/render/sprite_batcher.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas_contents.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/canvas_runs.h"
#include "engine/ui/object_places.h"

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

  // Off, frames still lay out (and settle what waits for the drawing's layout) but draw nothing: a run that draws
  // only for pictures turns it on for those frames.
  bool enabled = true;
  // Off, every part is drawn afresh in every frame.
  bool keepParts = true;
  // Off, no part is handed over moved: one that moved is drawn afresh, as one that changed otherwise.
  bool moveParts = true;
  // On, each part handed over (moved or not) is also drawn afresh and the two runs compared; a difference is logged
  // as an error naming the canvas and the part's object and stops the program, so that whatever changed without a
  // mark, or a move drawn otherwise than afresh, is found by any test or play that shows it. On by default in builds
  // with assertions.
  bool checkKept = kCheckKeptByDefault;
#ifdef NDEBUG
  static constexpr bool kCheckKeptByDefault = false;
#else
  static constexpr bool kCheckKeptByDefault = true;
#endif

  // What the last Draw did with the canvases' parts: handed over (`moved` of them moved, `placed` of those with their
  // texts placed afresh), drawn afresh, and of those kept.
  struct Counts {
    size_t handedOver = 0, moved = 0, placed = 0, drawn = 0, kept = 0;
  };
  Counts LastCounts() const { return _counts; }

 private:
  // A part's run of draws, and what it was drawn from.
  struct KeptPart {
    Handle<SceneObject> object;
    uint64_t drawVersion = 0, liveVersion = 0;
    // The latest draw version below the root's children and the count of the root's changes of children at those
    // versions, and the root's place then.
    uint64_t childrenDraw = 0, children = 0;
    std::array<float, 16> place{};
    // Whether `draws` holds the run of these versions (a part seen changed is kept the next frame), and whether it
    // may be moved: its last walk drew everything in it but what lay wholly off the canvas (`off`), and its root
    // draws nothing of its own.
    bool held = false, movable = false;
    LeftOffCanvas off;
    KeptDraws draws;
  };
  // What every part of a canvas reads beside its own objects: when any of it changes, no part is handed over.
  struct CanvasKey {
    Mat4 camera{};
    // The place of the object whose children are the parts, and the opacity of the groups down to it.
    std::array<float, 16> topPlace{};
    float topAlpha = 1;
    float pixelsPerUnit = 0, grey = 0;
    Vector2 size;
    int layer = 0, order = 0;
    bool inMask = false;
    uint64_t contentsMade = 0;
    bool operator==(const CanvasKey&) const = default;
  };
  // An object on the way from a canvas's own object to its parts' parent, and its place, in the last frame drawn.
  struct OnTheWay {
    const SceneObject* object = nullptr;
    std::array<float, 16> place{};
  };
  struct KeptCanvas {
    const Canvas* of = nullptr;
    Handle<Canvas> canvas;
    CanvasKey key;
    std::vector<KeptPart> parts, spare;
    std::vector<OnTheWay> way;
    uint64_t drawnIn = 0;
  };

  // The camera of a canvas of that size on a viewport of that size, made once.
  const Camera& CameraFor(Vector2 size, Vector2 viewport);

  Stage& _stage;
  SpriteBatcher& _batcher;
  TextRenderer& _text;
  LifetimeDefinition _hook;
  CanvasPlaces _places;
  // What each canvas drawn in the last frame kept, in the order drawn: the canvases come in the same order frame
  // after frame, so each finds its own where the last one's ended.
  std::vector<KeptCanvas> _kept;
  KeptCanvas& KeptFor(const Canvas& canvas, size_t& next);
  KeptDraws _fresh, _moved;
  // The runs of the canvas's held pieces waiting to be handed over in one call, and what each is of.
  struct Waiting {
    CanvasRuns::Part* part = nullptr;
    CanvasRuns::HeldPiece* piece = nullptr;
    size_t from = 0, to = 0;
  };
  std::vector<SpriteBatcher::KeptMove> _handing;
  std::vector<Waiting> _waiting;
  // Where the texts of a held piece would be drawn from afresh, for the batcher.
  std::vector<Vector2> _origins;
  // While a part is kept: whether something in it drew nothing though it did not lie off the canvas, and what was
  // left out as lying off it.
  bool _watching = false, _leftOut = false;
  LeftOffCanvas _leftOff;
  ObjectPlaces _byObject;  // the last frame's parts of a canvas, by object
  // The canvas cameras made, each for a canvas of its size on a viewport of its size: the canvases of a frame come
  // in a few sizes, in turn.
  struct CanvasCamera {
    Vector2 size, viewport;
    Camera camera;
  };
  std::vector<CanvasCamera> _cameras;
  // The canvases of the frame in drawing order, and while walking a part what each object entered pushed and where
  // its subtree ends: kept for their storage.
  struct Pushed;
  std::vector<CanvasPass> _passes;
  std::vector<Pushed> _stack;
  std::vector<int> _ends;
  uint64_t _draws = 0;
  Counts _counts;
};

}  // namespace orbisk::engine::ui
