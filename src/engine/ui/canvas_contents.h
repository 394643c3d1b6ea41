// CanvasContents: one canvas's objects in drawing order (as WalkCanvas visits them), each with the components that
// drawing and hitting act on, found by one walk. The stage keeps them while nothing below the canvas's object becomes
// live, leaves or moves (its live version below stays the same; what happens in the world or under other canvases
// does not count): the walk, with its look over every object's components, is otherwise most of what drawing a
// canvas or hitting it costs. When something below it did change, only the subtrees of the canvas object's children
// whose own live version moved on are walked again; the others keep what their last walk found (a label coming into
// view over the map walks that label alone). What is read of them (a group's alpha, a mask's mode, a graphic's
// colour, where things lie) is read afresh each time.
//
// CanvasPlaces: where each of those objects lies at the moment, worked out from the canvas down, each from its
// parent's, as the transforms work it out through every ancestor.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/object_places.h"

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
  // What a component is to drawing and hitting, by its class: the walk asks it of every component it meets.
  struct Kinds {
    bool graphic = false, group = false, mask = false, clip = false, canvas = false;
    bool withinRect = false;  // a graphic that never draws outside its rectangle
  };
  // Worked out once for each class; on the main thread.
  static const Kinds& KindsOf(const Component& component);

  struct Node {
    // The fields are laid out small: every pass over the canvas reads all its nodes, and a list made again copies
    // them.
    SceneObject* object;
    int parent;            // index of the parent's node; -1 for the canvas's own object
    int end;               // one past the last node of its subtree
    uint32_t ordinal = 0;  // its place among all the objects of the canvas, in walking order
    // Its live graphics in order, whether it has a live clip, and its first live canvas group and mask.
    uint32_t firstGraphic = 0, graphics = 0;
    bool clip = false;
    // Every graphic of it draws within its rectangle (images do), so that none shows when that lies off the canvas.
    bool withinRect = true;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
  };
  std::vector<Node> nodes;
  std::vector<Graphic*> graphics;
  // How many objects the walk met, those left out (see KeepWhatMatters) included.
  size_t walked = 0;
  // Counts the makings that walked every part again: a nested canvas that began or ceased to draw inline changes
  // the nodes of a part without a live change in it.
  uint64_t wholeWalks = 0;

  // The contents of a canvas, made again when the live version below its object has moved on.
  static const CanvasContents& Of(Canvas& canvas);
  // How many times a canvas's contents were made on the stage, and how many objects those makings walked.
  static uint64_t Made(Stage& stage);
  static uint64_t Walked(Stage& stage);
  // The contents as a walk of the whole canvas finds them now, kept nowhere.
  static CanvasContents Fresh(Canvas& canvas);

 private:
  // Where the walk of one child of the canvas's object put what it found in the lists as made: its nodes and
  // graphics, and how many objects came before it in walking order. The child's live version below when walked.
  // Made again, a part that did not change is copied from the lists as they were, its indices shifted by as much as
  // it moved: the lists take turns, so that neither is made again.
  struct Part {
    Handle<SceneObject> object;
    uint64_t version = 0;
    size_t walked = 0;
    uint32_t firstNode = 0, nodeCount = 0, firstGraphic = 0, graphicCount = 0, ordinal = 0;
  };

  // Walks again only the children whose part is out of date (all of them when `reuse` is false); returns the objects
  // walked.
  size_t Build(Canvas& canvas, bool reuse);
  static void Walk(SceneObject& object, int parent, std::vector<Node>& nodes, std::vector<Graphic*>& graphics);
  // Leaves out nodes that matter to neither drawing nor hitting; those at the top (parent -1) stay when `keepTop`.
  static void KeepWhatMatters(std::vector<Node>& nodes, bool keepTop);
  bool StillHolds() const;

  std::vector<Part> _parts;  // in the order of the children when made
  std::vector<Part> _oldParts;
  std::vector<Node> _oldNodes;
  std::vector<Graphic*> _oldGraphics;
  // A child walked again, counted from its own first node (a parent of -1 is the canvas's object).
  std::vector<Node> _walkedNodes;
  std::vector<Graphic*> _walkedGraphics;
  // What Build reads of the children and of the old parts before matching them: storage kept from one making to the
  // next.
  struct Child {
    SceneObject* object;
    uint64_t version;
  };
  std::vector<Child> _children;
  std::vector<const SceneObject*> _oldObjects;
  ObjectPlaces _byObject;

  // Nested canvases and their `overrideSorting` when made: whether they draw inline or on their own follows it, and
  // a change of it is no live change.
  std::vector<std::pair<Handle<Canvas>, bool>> _nested;
};

class CanvasPlaces {
 public:
  // Works out where every node of the contents lies.
  void Take(const CanvasContents& contents);
  // Only the node at `index`, its parent's place known (nodes come parents first).
  void TakeOne(const CanvasContents& contents, size_t index);
  // Asks the processor to fetch what TakeOne and drawing will read of the node at `index` (past the end: nothing).
  // The objects lie scattered in memory, and waiting for each in turn is most of what taking the places costs.
  static void Prefetch(const CanvasContents& contents, size_t index);
  // How many nodes ahead to prefetch while going through them in order.
  static constexpr size_t kPrefetchAhead = 8;
  // Makes room for `count` nodes. Room once made is kept: the canvases taken in turn differ in size, and making it
  // again for each costs more than keeping it.
  void Resize(size_t count);

  // Where a graphic of the node draws, as Graphic::CanvasPlacement says.
  GraphicPlacement PlacementOf(const CanvasContents& contents, size_t index) const;
  // The node's place as taken: its origin, axes, size and pivot, to compare with another frame's.
  std::array<float, 16> PlaceOf(size_t index) const;

 private:
  // A point (x, y, z) of the object's space is at origin + x·ex + y·ey + z·ez on the canvas.
  struct Frame {
    Vector3 origin, ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1};
  };
  // A rectangle's size and pivot, read once as it is placed: its children and its graphics' placement read them again.
  struct Box {
    Vector2 size, pivot;
  };
  std::vector<Frame> _frames;
  std::vector<Box> _boxes;
};

// Whether a canvas point lies on what draws at the placement, turned and scaled as it is drawn.
bool PlacementCovers(const GraphicPlacement& placement, Vector2 canvasPoint);

}  // namespace orbisk::engine::ui
