/*
 * Draws a sprite, or a plain rectangle when there is none, in the way its kind asks for. Changing
 * the base sprite marks the drawing and, if its size differs, the layout too, because LayoutSizes
 * derives the preferred size from the sprite. Draw picks its path in order: no valid sprite first,
 * then a glow material, which overrides the kind, and only then the kind itself. Rectangle and
 * style come from Graphic, so placement and tinting are shared with other graphics.
 */
#include "engine/ui/image.h"

#include "engine/render/sliced_on_screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_context.h"

namespace orbisk::engine::ui {

void Image::Describe(Members<Image>& members) {
  members.Base<Graphic>()
      .Property("sprite", &Image::SpriteName, &Image::SetSpriteName)
      .Property("kind", &Image::Kind, &Image::SetKind)
      .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
      .Property("fillReverse", &Image::FillReverse, &Image::SetFillReverse)
      .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
      .Property("borderScale", &Image::BorderScale, &Image::SetBorderScale);
}

bool Image::Same(const Sprite& a, const Sprite& b) {
  return a.texture == b.texture && a.uv.x == b.uv.x && a.uv.y == b.uv.y && a.uv.width == b.uv.width &&
         a.uv.height == b.uv.height && a.size == b.size && a.border == b.border;
}

bool Image::Same(const std::optional<Sprite>& a, const std::optional<Sprite>& b) {
  return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

void Image::SetSprite(Sprite sprite) {
  if (Same(sprite, _sprite)) return;
  // Compared before the move below overwrites the old sprite.
  bool resized = sprite.size != _sprite.size;
  _sprite = std::move(sprite);
  MarkDrawChanged();
  if (resized && Object().IsRect()) LayoutRebuilder::MarkDirty(Object());
}

void Image::SetOverrideSprite(std::optional<Sprite> sprite) {
  if (Same(sprite, _override)) return;
  _override = std::move(sprite);
  MarkDrawChanged();
}

void Image::SetSpriteName(const std::string& name) {
  // The name is kept even when no sprite is found, so SpriteName still reports what was asked for
  // while the picture falls back to a plain rectangle.
  _spriteName = name;
  if (name.empty()) {
    SetSprite({});
    return;
  }
  auto sprite = UiContext::Of(Stage()).FindSprite(name);
  if (!sprite) Log::Warning("No sprite '" + name + "'", this);
  SetSprite(sprite.value_or(Sprite{}));
}

void Image::SetFillAmount(float amount) {
  // Clamping would let a NaN through, and as NaN never equals itself each later set would count as
  // a change; non-finite amounts become 0.
  SetDrawn(_fillAmount, std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f);
}

void Image::Draw(const GraphicDrawContext& context) {
  Rect rect = DrawRect(context);
  DrawStyle style = StyleFor(context);
  const Sprite& sprite = ShownSprite();
  if (!sprite.Valid()) {
    // Without a sprite, any method but Vertical fills by width: at 0.25 a rectangle 200 wide draws
    // 50, starting 150 in from its left edge when reversed.
    if (_kind == ImageKind::Filled) {
      Rect part = rect;
      if (_fillMethod == FillMethod::Vertical) {
        part.height *= _fillAmount;
        if (_fillReverse) part.y = rect.Top() - part.height;
      } else {
        part.width *= _fillAmount;
        if (_fillReverse) part.x = rect.Right() - part.width;
      }
      context.batcher.DrawRect(part, style);
    } else {
      context.batcher.DrawRect(rect, style);
    }
    return;
  }
  if (GetMaterial() && GetMaterial()->shader == MaterialShader::Glow) {
    // Round ends whatever the width: the picture's halves are the ends, each half the height wide. The width they
    // take is found from the ratio of height to width that the material is given.
    const float ratio = GetMaterial()->Number("_Ratio").value_or(rect.width > 0 ? rect.height / rect.width : 1.f);
    // The borders are changed on a copy, leaving the shown sprite as it was.
    Sprite ends = sprite;
    ends.border = {sprite.size.x / 2, 0, sprite.size.x / 2, 0};
    // Capping at half the width keeps the two ends from overlapping. A 160 by 40 rectangle has
    // ratio 0.25, so each end is 20 wide; with a sprite 64 wide, whose half is 32, the border
    // scale is 0.625.
    const float end = std::min(rect.width * std::max(ratio, 0.f) / 2, rect.width / 2);
    context.batcher.DrawSliced(ends, rect, style, sprite.size.x > 0 ? end / (sprite.size.x / 2) : 0);
    return;
  }
  switch (_kind) {
    case ImageKind::Simple: context.batcher.Draw(sprite, rect, style); break;
    case ImageKind::Sliced: {
      // Upright on the canvas its borders keep their outer edges on the screen's pixels; turned or scaled, they come
      // as they are. One list serves every sliced picture drawn.
      const GraphicPlacement* placement = context.placement;
      // When the pass supplied no placement, it is worked out here, so direct draws make the same
      // choice.
      const bool upright = placement ? !placement->toCanvas : !CanvasPlacement().toCanvas;
      static thread_local std::vector<SpriteQuad> quads;
      SpriteGeometry::SlicedOnScreen(sprite, rect, _borderScale, upright ? context.pixelsPerUnit : 0, quads);
      context.batcher.DrawQuads(sprite, quads, style);
      break;
    }
    case ImageKind::Tiled: context.batcher.DrawTiled(sprite, rect, style); break;
    case ImageKind::Filled:
      context.batcher.DrawFilled(sprite, rect, Fill{_fillMethod, _fillAmount, _fillReverse}, style);
      break;
  }
}

AxisSizes Image::LayoutSizes(int axis) {
  const Sprite& sprite = ShownSprite();
  // With no valid sprite, or a tiled one, the image asks for no particular size.
  if (!sprite.Valid() || _kind == ImageKind::Tiled) return {};
  float size = axis == 0 ? sprite.size.x : sprite.size.y;
  if (_kind == ImageKind::Sliced) {
    float border = axis == 0 ? sprite.border.left + sprite.border.right : sprite.border.bottom + sprite.border.top;
    // A sliced picture prefers just room for its scaled borders, since the middle stretches:
    // borders of 12 and 12 at scale 0.5 ask for 12. The minimum stays 0.
    return {0, border * _borderScale, 0};
  }
  return {0, size, 0};
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::Image)
