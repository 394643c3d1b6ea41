#include "engine/ui/canvas_draw_pass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/stage.h"
#include "engine/ui/canvas_contents.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

namespace orbisk::engine::ui {

namespace {

// What an object pushed, to pop on leaving it.
struct Pushed {
  bool opacity = false, clip = false, mask = false;
  float greyBefore = 0;
};

// How much of a graphic drawing reads: its colour and state, an image's sprite, a text's kept layout lie past the
// first line of the object, which the places fetch ahead already. Past the end of a smaller one, a fetch is only
// wasted.
constexpr size_t kGraphicBytes = std::max(sizeof(Image), sizeof(Text));

// Asks the processor for the rest of each graphic of the node at `index` (past the end: nothing), for the same
// reason as the places: the graphics lie scattered in memory, and drawing them would wait for each in turn.
void PrefetchGraphics(const CanvasContents& contents, size_t index) {
  if (index >= contents.nodes.size()) return;
  const CanvasContents::Node& node = contents.nodes[index];
  for (size_t g = node.firstGraphic; g < node.firstGraphic + node.graphics; ++g) {
    const auto* graphic = reinterpret_cast<const char*>(contents.graphics[g]);
    for (size_t at = 64; at < kGraphicBytes; at += 64) __builtin_prefetch(graphic + at);
  }
}

}  // namespace

CanvasDrawPass::CanvasDrawPass(Stage& stage, SpriteBatcher& batcher, TextRenderer& text)
    : _stage(stage), _batcher(batcher), _text(text), _hook(Lifetimes::Define(Lifetime::Eternal(), "CanvasDrawPass")) {
  stage.AddFrameHook(FrameHook::BeforeEndOfFrame, _hook.Lifetime(), [this] {
    if (enabled) Draw();
  });
}

CanvasDrawPass::~CanvasDrawPass() { _hook.Terminate(); }

void CanvasDrawPass::Draw() {
  LayoutRebuilder::RunPending(_stage);
  std::vector<Pushed> stack;
  std::vector<int> ends;
  for (const CanvasPass& pass : CanvasesInOrder(_stage)) {
    Canvas& canvas = *pass.canvas;
    const CanvasContents& contents = CanvasContents::Of(canvas);
    _batcher.SetCamera(canvas.MakeCamera());
    _batcher.SetLayer(pass.layer, pass.order);
    // What lies wholly off the canvas shows nowhere: over the map, a good part of the labels kept around the view.
    // An image never draws outside its rectangle, so the pass leaves it out by that; a text may overflow its
    // rectangle, so it leaves itself out by what it draws.
    const Vector2 size = canvas.Scale().size;
    GraphicDrawContext context{_batcher, _text, canvas.Scale().pixelsPerUnit, 0, nullptr, Rect{0, 0, size.x, size.y}};
    bool inMask = false;
    _places.Resize(contents.nodes.size());
    stack.clear();
    ends.clear();

    auto drawGraphics = [&](size_t index) {
      const CanvasContents::Node& node = contents.nodes[index];
      if (node.graphics == 0) return;
      const GraphicPlacement placement = _places.PlacementOf(contents, index);
      if (node.withinRect && !placement.toCanvas && context.WhollyOff(placement.rect)) return;
      context.placement = &placement;
      for (size_t g = node.firstGraphic; g < node.firstGraphic + node.graphics; ++g) {
        Graphic* graphic = contents.graphics[g];
        // A turned or scaled graphic draws in its own plane, mapped into place; one scaled flat draws nothing.
        if (!placement.toCanvas) {
          graphic->Draw(context);
        } else if (std::abs(placement.toCanvas->Determinant()) > 1e-12f) {
          _batcher.PushTransform(*placement.toCanvas);
          graphic->Draw(context);
          _batcher.PopTransform();
        }
      }
      context.placement = nullptr;
    };

    auto leave = [&] {
      ends.pop_back();
      Pushed pushed = stack.back();
      stack.pop_back();
      if (pushed.clip) _batcher.PopClip();
      if (pushed.mask) {
        _batcher.EndMask();
        inMask = false;
      }
      if (pushed.opacity) _batcher.PopOpacity();
      context.grey = pushed.greyBefore;
    };

    // Depth first, as the walk goes: `ends` holds where each entered object's subtree stops.
    size_t index = 0;
    for (size_t i = 0; i < CanvasPlaces::kPrefetchAhead; ++i) {
      CanvasPlaces::Prefetch(contents, i);
      PrefetchGraphics(contents, i);
    }
    while (index < contents.nodes.size()) {
      while (!ends.empty() && static_cast<int>(index) >= ends.back()) leave();
      const CanvasContents::Node& node = contents.nodes[index];
      SceneObject& object = *node.object;
      CanvasPlaces::Prefetch(contents, index + CanvasPlaces::kPrefetchAhead);
      PrefetchGraphics(contents, index + CanvasPlaces::kPrefetchAhead);
      _places.TakeOne(contents, index);
      Pushed pushed{.greyBefore = context.grey};
      if (CanvasGroup* group = node.group) {
        if (group->Alpha() <= 0) {
          index = static_cast<size_t>(node.end);
          continue;
        }
        _batcher.PushOpacity(group->Alpha());
        pushed.opacity = true;
        if (group->Greyscale()) context.grey = std::max(context.grey, std::clamp(group->GreyAmount(), 0.0f, 1.0f));
      }
      Mask* mask = node.mask;
      if (mask && !inMask && object.IsRect()) {
        _batcher.BeginMask(mask->Inverted());
        drawGraphics(index);
        _batcher.EndMaskShapes();
        if (mask->ShowMaskGraphic() && !mask->Inverted()) drawGraphics(index);
        pushed.mask = inMask = true;
      } else {
        drawGraphics(index);
      }
      if ((mask && !pushed.mask) || node.clip) {
        if (object.IsRect()) {
          _batcher.PushClip(object.Transform().WorldRect());
          pushed.clip = true;
        }
      }
      stack.push_back(pushed);
      ends.push_back(node.end);
      ++index;
    }
    while (!ends.empty()) leave();
  }
}

}  // namespace orbisk::engine::ui
