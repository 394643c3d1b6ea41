// LayoutRebuilder: runs layout where something changed, and on demand.
//
// Layout groups, fitters, texts, images and layout elements mark their object dirty when a size, a child list or a
// setting changes. Before raycasts and before drawing, the dirty subtrees are laid out: the highest object of each
// unbroken chain of layout controllers above the change is rebuilt, the horizontal axis over the whole subtree
// first, then the vertical. A text whose words change asks for a check instead: its object is marked only if the
// sizes it gives then differ from those the last layout took. A frame in which nothing was marked runs no layout.
#pragma once

#include <functional>

#include "engine/scene/handle.h"
#include "engine/ui/layout_source.h"

namespace orbisk {
class Lifetime;
}

namespace orbisk::engine {
class Component;
class SceneObject;
class Stage;
}  // namespace orbisk::engine

namespace orbisk::engine::ui {

class LayoutRebuilder {
 public:
  static void MarkDirty(SceneObject& object);
  // Marks the component's object dirty before the next layout if the source's sizes have changed by then.
  static void MarkIfSizesChanged(Component& component, ISizesCheck& source);
  // Lays out what was marked on this stage.
  static void RunPending(Stage& stage);
  // Lays out what was marked, then calls what settles by the rectangles about to be drawn: the canvases' draw pass
  // calls it before each drawing.
  static void RunForDrawing(Stage& stage);
  // Calls `settle` in each RunForDrawing after the layout, for as long as `owner` lasts: what draws by the rectangles
  // of others and changes only drawing (never a size) takes the rectangles of the frame it is drawn in.
  static void OnLaidOutForDrawing(Stage& stage, const Lifetime& owner, std::function<void()> settle);
  // Lays out one subtree now (after its own pending changes), whether or not it was marked.
  static void ForceRebuild(const Handle<SceneObject>& root);
  // True inside a rebuild: marks made then are the rebuild's own and are dropped.
  static bool IsRebuilding();
  static bool HasPending(Stage& stage);
  // How many subtrees were laid out on this stage so far.
  static int RebuildCount(Stage& stage);
};

// Sizes of an object as its parent's layout sees them, combined from its layout sources.
struct LayoutUtility {
  static AxisSizes Sizes(SceneObject& object, int axis);
  // Whether a layout element on the object asks to be left out of its parent's layout.
  static bool IgnoresLayout(const SceneObject& object);
};

}  // namespace orbisk::engine::ui
