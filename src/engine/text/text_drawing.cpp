#include "engine/text/text_drawing.h"

#include <cmath>

namespace orbisk::engine::TextDrawing {

void Draw(SpriteBatcher& batcher, const TextLayout& layout, Vec2 origin, const DrawStyle& style) {
  // On whole pixels, each pixel of the text lands on one of the window's, without filtering: that is what keeps it
  // sharp. The canvas camera puts unit 0 on pixel 0, so rounding at the layout's scale finds the grid.
  float scale = layout.PixelScale();
  origin = {std::round(origin.x * scale) / scale, std::round(origin.y * scale) / scale};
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
