/*
 * Draws the chosen part of a texture over the graphic's rectangle, through a sprite made at each
 * draw.
 */
#include "engine/ui/raw_image.h"

#include "engine/templates/component_members.h"

namespace orbisk::engine::ui {

void RawImage::Describe(Members<RawImage>& members) { members.Base<Graphic>(); }

void RawImage::SetUvRect(Rect uv) {
  // An equal rectangle returns early, so setting it repeatedly marks no change.
  if (uv.x == _uvRect.x && uv.y == _uvRect.y && uv.width == _uvRect.width && uv.height == _uvRect.height) return;
  _uvRect = uv;
  MarkDrawChanged();
}

void RawImage::Draw(const GraphicDrawContext& context) {
  const Rect rect = DrawRect(context);
  const DrawStyle style = StyleFor(context);
  if (!_texture) {
    context.batcher.DrawRect(rect, style);
    return;
  }
  Sprite sprite = Sprite::Of(_texture);
  // Replaces the sprite's own coordinates, so _uvRect alone decides the part shown.
  sprite.uv = _uvRect;
  context.batcher.Draw(sprite, rect, style);
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::RawImage)
