// Graphic: anything the interface draws. It has a colour (a tint for images and texts), effects, and whether the
// pointer can hit it. Drawing walks the canvases and asks each graphic to submit its quads.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/members/members.h"
#include "engine/render/color.h"
#include "engine/render/draw_style.h"
#include "engine/render/geometry.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/component.h"
#include "engine/world/material.h"

namespace orbisk::engine {
class TextRenderer;
}

namespace orbisk::engine::ui {

class Canvas;

// Where a graphic draws: a rectangle in its own plane, and the map of that plane onto the canvas. Upright and
// unscaled, the map only moves (and is left out: `rect` is then the rectangle on the canvas); turned or scaled, `rect`
// is its own rectangle about its pivot and the map turns and scales it into place.
struct GraphicPlacement {
  Rect rect;
  std::optional<Affine2> toCanvas;
};

// What a pass left out as lying wholly off the canvas, while it watches: how many graphics, and the box about all
// of them on the canvas.
struct LeftOffCanvas {
  size_t count = 0;
  float left = 0, bottom = 0, right = 0, top = 0;
  void Add(const Rect& rect) {
    const float l = std::min(rect.x, rect.Right()), r = std::max(rect.x, rect.Right());
    const float b = std::min(rect.y, rect.Top()), t = std::max(rect.y, rect.Top());
    if (count++ == 0) {
      left = l, right = r, bottom = b, top = t;
      return;
    }
    left = std::min(left, l), right = std::max(right, r), bottom = std::min(bottom, b), top = std::max(top, t);
  }
};

struct GraphicDrawContext {
  SpriteBatcher& batcher;
  TextRenderer& text;
  float pixelsPerUnit = 1;
  float grey = 0;  // from a greyed canvas group above
  // The placement of the graphic being drawn, when the pass has worked it out already.
  const GraphicPlacement* placement = nullptr;
  // The canvas's rectangle, when the pass leaves out what shows nowhere: a graphic placed upright whose drawing lies
  // wholly outside it may draw nothing.
  std::optional<Rect> visible;
  // Where the pass notes what is left out so, when it watches.
  LeftOffCanvas* leftOff = nullptr;

  // Whether a rectangle on the canvas lies wholly outside the visible one (never, without one); one that does is
  // noted as left out.
  bool WhollyOff(const Rect& rect) const {
    if (!visible) return false;
    const float left = std::min(rect.x, rect.Right()), right = std::max(rect.x, rect.Right());
    const float bottom = std::min(rect.y, rect.Top()), top = std::max(rect.y, rect.Top());
    const bool off = right < visible->x || top < visible->y || left > visible->Right() || bottom > visible->Top();
    if (off && leftOff) leftOff->Add(rect);
    return off;
  }
};

// What a graphic draws by is set through its setters (and those of the classes derived from it), each of which
// marks its object's drawing changed (SceneObject::MarkDrawChanged) when the value really changes: drawing may hand
// over what it drew last while nothing it reads has changed.
class Graphic : public Component {
 public:
  static void Describe(Members<Graphic>& members);

  // Whether the pointer can hit it; drawing does not read it.
  bool raycastTarget = true;

  Color GetColor() const { return _color; }
  void SetColor(Color value);
  // 0..1: turns the colours grey, or brightens towards a white silhouette.
  float Grey() const { return _grey; }
  void SetGrey(float value);
  float Highlight() const { return _highlight; }
  void SetHighlight(float value);
  // Shared by the graphics given the same one (a greyed look for what is locked); none draws plainly. Its tint and
  // opacity (and a mix shader's colours) multiply the colour, its grey and highlight add to the graphic's own, an
  // additive or glow shader adds light. A material that graphics share is not changed in place, since none of them
  // would know: it is replaced by a new one, set on each; a graphic's own is changed through EditMaterial.
  const Material* GetMaterial() const { return _material.get(); }
  void SetMaterial(std::shared_ptr<Material> material);
  // The material, made plain when there is none, to change in place: marks this graphic's drawing changed, and no
  // other's that shares it.
  Material& EditMaterial();
  // A colour of the theme by name ("gold", "dim"); ArgumentError for a name the theme lacks.
  const std::string& Tone() const { return _tone; }
  void SetTone(const std::string& name);
  // The tint a control's state adds (a button's pressed colour); multiplies the colour.
  void SetStateTint(Color tint);
  Color StateTint() const { return _stateTint; }

  // The rectangle it covers in canvas units (the box around it, when it is turned).
  Rect CanvasRect() const;
  // Where it draws (see GraphicPlacement); upright and unscaled, `rect` is CanvasRect().
  using Placement = GraphicPlacement;
  Placement CanvasPlacement() const;
  // The rectangle to draw in, in the plane that the draw pass maps onto the canvas.
  Rect DrawRect() const { return CanvasPlacement().rect; }
  // The same while drawing: the pass's placement when it has one.
  Rect DrawRect(const GraphicDrawContext& context) const {
    return context.placement ? context.placement->rect : DrawRect();
  }
  // Whether a canvas point lies on it, turned and scaled as it is drawn.
  bool Covers(Vector2 canvasPoint) const;
  // The canvas above it; empty when it is not under one.
  Handle<Canvas> OwnerCanvas() const;

  virtual void Draw(const GraphicDrawContext& context) = 0;
  // What this graphic draws changed where its setters do not see it (a material of its own changed in place, a
  // picture it draws from): its object's drawing is marked; nothing while it is not attached yet.
  void MarkDrawChanged() noexcept;

 protected:
  // Showing or hiding a graphic changes what its parent's layout measures.
  void OnEnabled() override;
  void OnDisabled() override;
  DrawStyle StyleFor(const GraphicDrawContext& context) const { return StyleFor(context, _color); }
  // The same with another colour in place of the graphic's own (a text that lays its colour into its pixels).
  DrawStyle StyleFor(const GraphicDrawContext& context, Color color) const;
  // Sets a field that drawing reads, marking when the value changes.
  template <class T, class V>
  void SetDrawn(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    MarkDrawChanged();
  }

 private:
  Color _color = Color::White();
  float _grey = 0, _highlight = 0;
  std::shared_ptr<Material> _material;
  Color _stateTint = Color::White();
  std::string _tone;
};

// "#rrggbbaa" of a colour, for member tables.
std::string ColorText(Color color);
// The colour of a text, or ArgumentError naming it.
Color ParseColor(const std::string& text);

}  // namespace orbisk::engine::ui
