/*
 * Expresses the hole as fractions of the mask's canvas rectangle and lays those fractions over the
 * rectangle being drawn. HoleOpen governs drawing and hit testing alike, so what is seen and what
 * can be touched change together. The picture of the hole is drawn after the bands around it.
 */
#include "ui/behaviours/mask_invert.h"

#include "core/log.h"
#include "engine/templates/component_members.h"
#include "engine/ui/ui_context.h"

namespace orbisk {

void MaskInvertRect::Describe(engine::Members<MaskInvertRect>& members) {
  members.Property("Texture", &MaskInvertRect::TextureName, &MaskInvertRect::SetTexture);
}

void MaskInvertRect::SetTexture(const std::string& name) {
  _textureName = name;
  // The old sprite goes before the lookup, so a failed search leaves no stale picture, while
  // TextureName still returns the name asked for.
  texture.reset();
  if (name.empty()) return;
  texture = engine::ui::UiContext::Of(Stage()).FindSprite(name);
  if (!texture) Log::Warning("No sprite '" + name + "'", this);
}

void MaskInvertRect::OnDisabled() {
  if (Enabled()) SetEnabled(false);
}

void MaskInvert::Describe(engine::Members<MaskInvert>& members) {
  members.Base<engine::ui::Graphic>().Field("maskRectTransform", &MaskInvert::maskRectTransform);
}

bool MaskInvert::HoleOpen() const {
  return maskRectTransform && maskRectTransform->IsActiveAndEnabled() && maskRectTransform->Object().IsRect();
}

std::array<float, 4> MaskInvert::Hole() const {
  if (!HoleOpen()) return {0, 0, 0, 0};
  Rect mask = CanvasRect();
  Rect hole = maskRectTransform->Transform().WorldRect();
  if (mask.width <= 0 || mask.height <= 0) return {0, 0, 0, 0};
  // For a mask at x 100 that is 400 wide, a hole from x 200 to 300 gives left 0.25 and right 0.5.
  return {(hole.x - mask.x) / mask.width, (hole.y - mask.y) / mask.height, (hole.Right() - mask.x) / mask.width,
          (hole.Top() - mask.y) / mask.height};
}

void MaskInvert::Draw(const engine::ui::GraphicDrawContext& context) {
  Rect mask = DrawRect();
  engine::DrawStyle style = StyleFor(context);
  auto [left, bottom, right, top] = Hole();
  if (!HoleOpen()) {
    context.batcher.DrawRect(mask, style);
    return;
  }
  float x1 = mask.x + left * mask.width, x2 = mask.x + right * mask.width;
  float y1 = mask.y + bottom * mask.height, y2 = mask.y + top * mask.height;
  // Four bands around the hole: below, above, left and right of it.
  const Rect bands[] = {{mask.x, mask.y, mask.width, y1 - mask.y},
                        {mask.x, y2, mask.width, mask.Top() - y2},
                        {mask.x, y1, x1 - mask.x, y2 - y1},
                        {x2, y1, mask.Right() - x2, y2 - y1}};
  for (const Rect& band : bands) {
    // A hole that touches or passes an edge of the mask leaves the band on that side without a
    // positive size, and it is skipped.
    if (band.width > 0 && band.height > 0) context.batcher.DrawRect(band, style);
  }
  if (maskRectTransform->texture && maskRectTransform->texture->Valid()) {
    context.batcher.Draw(*maskRectTransform->texture, {x1, y1, x2 - x1, y2 - y1}, engine::DrawStyle{});
  }
}

bool MaskInvert::IsRaycastLocationValid(Vector2 point) const {
  if (!HoleOpen()) return true;
  Rect hole = maskRectTransform->Transform().WorldRect();
  // The edges belong to the hole, so a point exactly on one passes through.
  bool inside = point.x >= hole.x && point.x <= hole.Right() && point.y >= hole.y && point.y <= hole.Top();
  return !inside;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MaskInvertRect)
ORBISK_REGISTER_COMPONENT(orbisk::MaskInvert)
