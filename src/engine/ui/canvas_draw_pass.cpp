#include "engine/ui/canvas_draw_pass.h"

#include <cmath>
#include <vector>

#include "engine/scene/stage.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_clip.h"

namespace orbisk::engine::ui {

namespace {

// What an object pushed, to pop on leaving it.
struct Pushed {
  const SceneObject* object;
  bool opacity = false, clip = false, mask = false;
  float greyBefore = 0;
};

// What of an object's live components the pass acts on, found in one look over them: the first live canvas group,
// mask and clip, and its live graphics in order.
struct LiveParts {
  CanvasGroup* group = nullptr;
  Mask* mask = nullptr;
  bool clip = false;
  std::vector<Graphic*> graphics;

  void Take(const SceneObject& object, std::vector<Handle<Component>>& scratch) {
    *this = {.graphics = std::move(graphics)};
    graphics.clear();
    scratch = object.Components();
    for (const auto& handle : scratch) {
      Component* component = handle.Get();
      if (!component || !component->IsActiveAndEnabled()) continue;
      if (auto* graphic = dynamic_cast<Graphic*>(component)) graphics.push_back(graphic);
      if (!group) group = dynamic_cast<CanvasGroup*>(component);
      if (!mask) mask = dynamic_cast<Mask*>(component);
      clip = clip || dynamic_cast<RectClip*>(component);
    }
  }
};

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
  for (const CanvasPass& pass : CanvasesInOrder(_stage)) {
    Canvas& canvas = *pass.canvas;
    _batcher.SetCamera(canvas.MakeCamera());
    _batcher.SetLayer(pass.layer, pass.order);
    GraphicDrawContext context{_batcher, _text, canvas.Scale().pixelsPerUnit, 0};
    std::vector<Pushed> stack;
    bool inMask = false;
    LiveParts parts;
    std::vector<Handle<Component>> scratch;
    auto drawGraphics = [&] {
      for (Graphic* graphic : parts.graphics) {
        // A turned or scaled graphic draws in its own plane, mapped into place; one scaled flat draws nothing.
        auto map = graphic->CanvasPlacement().toCanvas;
        if (!map) {
          graphic->Draw(context);
        } else if (std::abs(map->Determinant()) > 1e-12f) {
          _batcher.PushTransform(*map);
          graphic->Draw(context);
          _batcher.PopTransform();
        }
      }
    };
    WalkCanvas(
        canvas,
        [&](SceneObject& object) {
          Pushed pushed{&object};
          pushed.greyBefore = context.grey;
          parts.Take(object, scratch);
          if (CanvasGroup* group = parts.group) {
            if (group->alpha <= 0) return false;
            _batcher.PushOpacity(group->alpha);
            pushed.opacity = true;
            if (group->greyscale) context.grey = 1;
          }
          Mask* mask = parts.mask;
          if (mask && !inMask && object.IsRect()) {
            _batcher.BeginMask(mask->inverted);
            drawGraphics();
            _batcher.EndMaskShapes();
            if (mask->showMaskGraphic && !mask->inverted) drawGraphics();
            pushed.mask = inMask = true;
          } else {
            drawGraphics();
          }
          if ((mask && !pushed.mask) || parts.clip) {
            if (object.IsRect()) {
              _batcher.PushClip(object.Transform().WorldRect());
              pushed.clip = true;
            }
          }
          stack.push_back(pushed);
          return true;
        },
        [&](SceneObject&) {
          Pushed pushed = stack.back();
          stack.pop_back();
          if (pushed.clip) _batcher.PopClip();
          if (pushed.mask) {
            _batcher.EndMask();
            inMask = false;
          }
          if (pushed.opacity) _batcher.PopOpacity();
          context.grey = pushed.greyBefore;
        });
  }
}

}  // namespace orbisk::engine::ui
