// CanvasContents: one canvas's objects in drawing order (as WalkCanvas visits them), each with the components that
// drawing and hitting act on, found by one walk. The stage keeps them while nothing below the canvas's object becomes
// live, leaves or moves (its live version below stays the same; what happens in the world or under other canvases
// does not count): the walk, with its look over every object's components, is otherwise most of what drawing a
// canvas or hitting it costs. What is read of them (a group's alpha, a mask's mode, a
// graphic's colour, where things lie) is read afresh each time.
//
// CanvasPlaces: where each of those objects lies at the moment, worked out from the canvas down, each from its
// parent's, as the transforms work it out through every ancestor.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui/graphic.h"

namespace orbisk::engine {
class SceneObject;
class Stage;
}  // namespace orbisk::engine

namespace orbisk::engine::ui {

class Canvas;
class CanvasGroup;
class Mask;

class CanvasContents {
 public:
  struct Node {
    SceneObject* object;
    int parent;          // index of the parent's node; -1 for the canvas's own object
    int end;             // one past the last node of its subtree
    size_t ordinal = 0;  // its place among all the objects of the canvas, in walking order
    // Its first live canvas group and mask, whether it has a live clip, and its live graphics in order.
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    bool clip = false;
    size_t firstGraphic = 0, graphics = 0;
  };
  std::vector<Node> nodes;
  std::vector<Graphic*> graphics;
  // How many objects the walk met, those left out (see KeepWhatMatters) included.
  size_t walked = 0;

  // The contents of a canvas, made again when the live version below its object has moved on.
  static const CanvasContents& Of(Canvas& canvas);
  // How many times a canvas's contents were made on the stage.
  static uint64_t Made(Stage& stage);

 private:
  void Build(Canvas& canvas);
  void KeepWhatMatters();
  bool StillHolds() const;

  // Nested canvases and their `overrideSorting` when made: whether they draw inline or on their own follows it, and
  // a change of it is no live change.
  std::vector<std::pair<Canvas*, bool>> _nested;
};

class CanvasPlaces {
 public:
  // Works out where every node of the contents lies.
  void Take(const CanvasContents& contents);
  // Only the node at `index`, its parent's place known (nodes come parents first).
  void TakeOne(const CanvasContents& contents, size_t index);
  void Resize(size_t count);

  // Where a graphic of the node draws, as Graphic::CanvasPlacement says.
  GraphicPlacement PlacementOf(const CanvasContents& contents, size_t index) const;

 private:
  // A point (x, y, z) of the object's space is at origin + x·ex + y·ey + z·ez on the canvas.
  struct Frame {
    Vector3 origin, ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1};
  };
  std::vector<Frame> _frames;
  std::vector<Vector2> _sizes;
};

// Whether a canvas point lies on what draws at the placement, turned and scaled as it is drawn.
bool PlacementCovers(const GraphicPlacement& placement, Vector2 canvasPoint);

}  // namespace orbisk::engine::ui
