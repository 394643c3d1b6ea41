// CanvasRuns: the parts of a canvas (children of its object) that stand over points of a world seen through a camera,
// as labels over a map do, drawn from runs of their own and moved on the canvas by the projection of those points
// alone. A part is handed over with its pieces: its root, or some of the root's children, each shown where a point of
// the world projects, an offset from it. While nothing below the part changes, a frame asks of it only where its
// points project: the drawing pass hands the batcher each piece's kept run moved by as much, its objects neither
// placed nor walked. A piece is drawn afresh, placed first where it shows, when something below the part changed
// (its texts, its pictures, what is live in it), when the canvas's own camera or scale changed, and where a moved run
// could draw otherwise than a fresh draw (what a piece drawn wholly off the canvas left out coming back onto it); a
// text whose place, moved, comes near the middle between two pixels is placed afresh alone, nothing drawn, and its
// run handed over rounded as that place rounds. A piece that lies across the canvas's edge is drawn whole,
// what lies off the canvas with the rest, so that its run crosses the edge moved, in or out; wholly off the canvas,
// moved, it queues nothing. So an object of a piece stands where its piece was last drawn afresh, not where it
// shows, and the parts held take no hits: where they show is found by `ShownAt`.
//
// The pieces are drawn in the order of the canvas's children, as any part; the points are the camera's world's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/rect.h"
#include "core/vectors.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/handle.h"
#include "engine/ui/graphic.h"

namespace orbisk::engine {
class SceneObject;
}

namespace orbisk::engine::ui {

class CanvasContents;
class CanvasDrawPass;

class CanvasRuns {
 public:
  using Slot = uint32_t;
  static constexpr Slot kNone = ~Slot{0};
  // Where a piece shows while its point lies behind the camera: far off the canvas.
  static constexpr Vector2 kAway{-100000, -100000};

  // A piece of a part: its object (the part's root or a child of it), the point of the world it stands over and its
  // offset on the canvas from where that point shows.
  struct Piece {
    SceneObject* object = nullptr;
    Vector3 world;
    Vector2 offset;
  };

  // The camera the points are seen through, asked once each frame the canvas is drawn; none, or one that gives
  // none, leaves every piece where it was last drawn.
  void SeeThrough(std::function<std::optional<Camera>()> camera);
  // The rectangles of the canvas (its units, from its bottom left) that stand over the world, asked each frame the
  // canvas is drawn. A part that would reach into one while its middle lies beside it shows moved aside to its edge,
  // along the axis that moves it least, as a label keeps clear of a panel over the map; one whose middle lies under
  // it stays there, hidden with what it stands over. A part is measured by where its pieces last drew afresh.
  void KeepClearOf(std::function<void(std::vector<Rect>&)> covers);

  // Hands over the part whose root is `root` with its pieces, under `slot` when it holds the part already (a part
  // handed over again with the same pieces keeps its runs); gives back the part's slot.
  Slot Hold(SceneObject& root, std::span<const Piece> pieces, Slot slot = kNone);
  // Moves the point a piece stands over.
  void MoveTo(Slot slot, size_t piece, Vector3 world);
  // Gives the part back to the canvas, each piece's object placed where it shows now, so that it stays there.
  void LetGo(Slot slot);
  bool Holds(const SceneObject& root) const;
  // Where a piece shows on the canvas (its anchored position) through the camera of the moment, on a canvas of
  // `canvasSize`; none for a slot or piece not held, or without a camera.
  std::optional<Vector2> ShownAt(Slot slot, size_t piece, Vector2 canvasSize) const;
  size_t Held() const noexcept { return _byRoot.size(); }
  // The slot held for each node of the canvas's contents that is the root of a part held (kNone for the others),
  // found again only when what is live below the canvas's object (`live`, its live version below) or the parts held
  // changed since.
  const std::vector<Slot>& SlotsOf(const CanvasContents& contents, uint64_t live);

 private:
  friend class CanvasDrawPass;

  struct HeldPiece {
    Handle<SceneObject> object;
    Vector3 world;
    Vector2 offset;
    // Where it shows this frame, and where it stood when its run was drawn.
    Vector2 target, drawnAt;
    // Whether `run` holds its last fresh draw, and whether that may be moved: it drew everything, or nothing but
    // what lay wholly off the canvas (`off`).
    bool held = false, movable = false;
    LeftOffCanvas off;
    // What it drew when drawn afresh at `drawnAt`, on the canvas; empty before then.
    Rect drawnBounds;
    KeptDraws run;
    // The node of each text the run draws on whole pixels, in the order drawn, counted from the piece's first node:
    // where each would be drawn from afresh is found by placing the piece alone. Not known (`textsKnown` false)
    // where something else drew on whole pixels.
    std::vector<uint32_t> textNodes;
    bool textsKnown = false;
  };
  struct Part {
    Handle<SceneObject> root;
    std::vector<HeldPiece> pieces;
    // The root's draw and live versions below after its last frame drawn: anything else moving them on changed it.
    uint64_t drawVersion = 0, liveVersion = 0;
    bool drawn = false, used = false;
    // How far it shows moved aside, off the covers, this frame.
    Vector2 aside{};
  };

  Part& At(Slot slot) { return _parts[slot]; }
  // Works out where every piece shows this frame, on a canvas of `canvasSize`.
  void Project(Vector2 canvasSize);
  // How far the part, its pieces projected to `target`, moves to keep clear of the covers.
  Vector2 Aside(const Part& part, Vector2 canvasSize) const;
  // Every part is drawn afresh next.
  void Forget();
  static std::optional<Vector2> Projected(const Camera& camera, Vector2 canvasSize, const HeldPiece& piece);

  std::function<std::optional<Camera>()> _camera;
  std::function<void(std::vector<Rect>&)> _covers;
  std::vector<Rect> _coversNow;
  std::vector<Part> _parts;
  // Counts the parts handed over and let go, for SlotsOf.
  uint64_t _version = 0;
  struct Found {
    uint64_t live = 0, walks = 0, version = 0;
    size_t nodes = 0;
    bool known = false;
    std::vector<Slot> slots;
  } _found;
  std::vector<Slot> _free;
  std::unordered_map<const SceneObject*, Slot> _byRoot;
};

}  // namespace orbisk::engine::ui
