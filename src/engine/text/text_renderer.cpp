#include "engine/text/text_renderer.h"

#include <atomic>
#include <cmath>

namespace orbisk::engine {
namespace {

std::atomic<uint64_t> gRenderers{0};

}  // namespace

TextRenderer::TextRenderer(int pageSize, size_t maxPages) : _atlas(pageSize, maxPages), _id(++gRenderers) {}

const Sprite& TextRenderer::SpriteOf(const TextLayout& layout, uint64_t frame) {
  if (layout._slotRenderer == _id && layout._slot && _atlas.Use(*layout._slot, frame)) return layout._slot->sprite;
  if (auto slot = _atlas.Place(layout.Pixels(), frame)) {
    layout._slot = std::move(slot);
    layout._slotRenderer = _id;
    return layout._slot->sprite;
  }
  return layout.UploadedSprite();
}

void TextRenderer::Draw(SpriteBatcher& batcher, const TextLayout& layout, Vector2 origin, const DrawStyle& style) {
  // On whole pixels, each pixel of the text lands on one of the window's, without filtering: that is what keeps it
  // sharp. The canvas camera puts unit 0 on pixel 0, so rounding at the layout's scale finds the grid.
  float scale = layout.PixelScale();
  origin = {std::round(origin.x * scale) / scale, std::round(origin.y * scale) / scale};
  if (!layout.Pixels().Empty()) {
    const Sprite& sprite = SpriteOf(layout, batcher.FrameNumber());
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

}  // namespace orbisk::engine
