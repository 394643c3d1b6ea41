#include "engine/ui/raw_image.h"

#include "engine/templates/component_members.h"

namespace orbisk::engine::ui {

void RawImage::Describe(Members<RawImage>& members) { members.Base<Graphic>(); }

void RawImage::Draw(const GraphicDrawContext& context) {
  const Rect rect = DrawRect(context);
  const DrawStyle style = StyleFor(context);
  if (!_texture) {
    context.batcher.DrawRect(rect, style);
    return;
  }
  Sprite sprite = Sprite::Of(_texture);
  sprite.uv = uvRect;
  context.batcher.Draw(sprite, rect, style);
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::RawImage)
