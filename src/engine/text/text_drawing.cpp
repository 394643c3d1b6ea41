#include "engine/text/text_drawing.h"

namespace orbisk::engine::TextDrawing {

void Draw(SpriteBatcher& batcher, const TextLayout& layout, Vec2 origin, const DrawStyle& style) {
  const Sprite& sprite = layout.UploadedSprite();
  if (sprite.Valid()) {
    const Rect& r = layout.ImageRect();
    batcher.Draw(sprite, {origin.x + r.x, origin.y + r.y, r.width, r.height}, style);
  }
  DrawStyle pictureStyle = style;
  pictureStyle.pickId = 0;
  for (const InlinePicture& picture : layout.Pictures()) {
    const Rect& r = picture.box;
    batcher.Draw(picture.sprite, {origin.x + r.x, origin.y + r.y, r.width, r.height}, pictureStyle);
  }
}

}  // namespace orbisk::engine::TextDrawing
