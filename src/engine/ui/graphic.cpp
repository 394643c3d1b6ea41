/*
 * Holds what interface drawings have in common: their colour and effects, their place on the
 * canvas and the style they are drawn with. Setters go through SetDrawn, so an equal value leaves
 * the object's drawing unmarked. CanvasPlacement reduces the transform to a rectangle plus an
 * optional map, and hit testing uses that same result. StyleFor then folds colour, state tint,
 * material and canvas grey into one style at draw time, leaving the stored fields untouched.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_contents.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_context.h"

namespace orbisk::engine::ui {

std::string ColorText(Color color) {
  // Clamping comes first, so each channel fits two hex digits; 0.5 becomes 127.5, which rounds to
  // 128 and prints as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // One hash, eight digits and the terminator fill the ten characters exactly.
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  return text;
}

Color ParseColor(const std::string& text) {
  if (auto color = Color::Parse(text)) return *color;
  throw ArgumentError("'" + text + "' is not a colour");
}

void Graphic::Describe(Members<Graphic>& members) {
  members
      .Property(
          "color", [](const Graphic& g) { return ColorText(g._color); },
          [](Graphic& g, const std::string& text) { g.SetColor(ParseColor(text)); })
      .Property("tone", &Graphic::Tone, &Graphic::SetTone)
      .Property("raycastTarget", &Graphic::raycastTarget)
      .Property("grey", &Graphic::Grey, &Graphic::SetGrey)
      .Property("highlight", &Graphic::Highlight, &Graphic::SetHighlight)
      .Property(
          "material", [](const Graphic& g) { return g._material ? g._material->ToText() : std::string(); },
          [](Graphic& g, const std::string& text) {
            // An empty text takes the material away; any other text builds a new one, so graphics
            // sharing the old material keep it.
            g.SetMaterial(text.empty() ? nullptr : std::make_shared<Material>(Material::Parse(text)));
          });
}

void Graphic::MarkDrawChanged() noexcept {
  if (IsAttached()) Object().MarkDrawChanged();
}

void Graphic::SetColor(Color value) { SetDrawn(_color, value); }
void Graphic::SetGrey(float value) { SetDrawn(_grey, value); }
void Graphic::SetHighlight(float value) { SetDrawn(_highlight, value); }
void Graphic::SetStateTint(Color tint) { SetDrawn(_stateTint, tint); }

void Graphic::SetMaterial(std::shared_ptr<Material> material) { SetDrawn(_material, std::move(material)); }

Material& Graphic::EditMaterial() {
  if (!_material) _material = std::make_shared<Material>();
  // The mark is made before the caller writes anything, so call this again for later edits rather
  // than keeping the reference.
  MarkDrawChanged();
  return *_material;
}

void Graphic::SetTone(const std::string& name) {
  auto found = UiContext::Of(Stage()).FindColor(name);
  // Throwing before the assignments leaves the old tone and colour in place when the name is
  // unknown.
  if (!found) throw ArgumentError("The theme has no colour '" + name + "'");
  _tone = name;
  SetColor(*found);
}

Rect Graphic::CanvasRect() const {
  if (!Object().IsRect()) return {};
  return Transform().WorldRect();
}

Graphic::Placement Graphic::CanvasPlacement() const {
  if (!Object().IsRect()) return {};
  const auto& transform = Transform();
  // Subtracting the transformed origin leaves only the turn and scale of each unit step; depth is
  // dropped when the map is built.
  Vector3 origin = transform.TransformPoint({}), xStep = transform.TransformPoint({1, 0, 0}) - origin,
          yStep = transform.TransformPoint({0, 1, 0}) - origin;
  auto map = Affine2::Frame({origin.x, origin.y}, {xStep.x, xStep.y}, {yStep.x, yStep.y});
  Rect local = transform.LocalRect();
  // With only a move, the origin is added in: a local rectangle at (-50, -20) with origin (300,
  // 200) lands at (250, 180), its size unchanged.
  if (map.IsTranslation()) return {{local.x + origin.x, local.y + origin.y, local.width, local.height}, std::nullopt};
  return {local, map};
}

bool Graphic::Covers(Vector2 canvasPoint) const {
  return Object().IsRect() && PlacementCovers(CanvasPlacement(), canvasPoint);
}

Handle<Canvas> Graphic::OwnerCanvas() const {
  // The nearest canvas on the object or above it, inactive or not. A text asks for it whenever it is measured, and a
  // cast of every component on the way up to a canvas was most of that: the classes' kinds are known once.
  for (const SceneObject* at = &Object(); at; at = at->Parent().Get()) {
    for (size_t i = 0; i < at->ComponentCount(); ++i) {
      Component& component = at->ComponentAt(i);
      // The cast is unchecked and relies on the canvas flag being set only for classes derived
      // from Canvas.
      if (CanvasContents::KindsOf(component).canvas) return HandleOf(static_cast<Canvas&>(component));
    }
  }
  return {};
}

void Graphic::OnEnabled() {
  if (Object().IsRect()) LayoutRebuilder::MarkDirty(Object());
}

void Graphic::OnDisabled() {
  if (Object().IsRect()) LayoutRebuilder::MarkDirty(Object());
}

DrawStyle Graphic::StyleFor(const GraphicDrawContext& context, Color color) const {
  const Material* material = _material.get();
  // Colours multiply, while grey and highlight take the largest value instead of a sum: own grey
  // 0.3, context 0.5 and material 0.2 give 0.5.
  Color tint{color.r * _stateTint.r, color.g * _stateTint.g, color.b * _stateTint.b, color.a * _stateTint.a};
  DrawStyle style{.tint = tint, .grey = std::max(_grey, context.grey), .highlight = _highlight};
  if (material) {
    const Color own = material->DrawTint();
    style.tint = Color{tint.r * own.r, tint.g * own.g, tint.b * own.b, tint.a * own.a};
    style.grey = std::max(style.grey, material->Grey());
    style.highlight = std::max(style.highlight, material->Highlight());
    if (material->shader == MaterialShader::Additive || material->shader == MaterialShader::Glow)
      style.blend = BlendMode::Additive;
  }
  return style;
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_MEMBERS(orbisk::engine::ui::Graphic)
