#include "engine/text/text_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace orbisk::engine {
namespace {

std::atomic<uint64_t> gRenderers{0};

// On whole pixels, each pixel of the text lands on one of the window's, without filtering: that is what keeps it
// sharp. The canvas camera puts unit 0 on pixel 0, so rounding at the layout's scale finds the grid.
Vector2 OnWholePixels(const TextLayout& layout, Vector2 origin) {
  const float scale = layout.PixelScale();
  return {std::round(origin.x * scale) / scale, std::round(origin.y * scale) / scale};
}

}  // namespace

TextRenderer::TextRenderer(int pageSize, size_t maxPages) : _atlas(pageSize, maxPages), _id(++gRenderers) {}

const Sprite& TextRenderer::SpriteOf(SpriteBatcher& batcher, const TextLayout& layout) {
  const uint64_t frame = batcher.FrameNumber();
  if (layout._slotRenderer == _id && layout._slot && _atlas.Use(*layout._slot, frame)) return layout._slot->sprite;
  if (auto slot = _atlas.Place(layout.Pixels(), frame)) {
    layout._slot = std::move(slot);
    layout._slotRenderer = _id;
    // A texture of its own, made while the pages were full, is not drawn again; the batcher holds it for draws
    // already queued.
    layout._sprite = {};
    return layout._slot->sprite;
  }
  // The pages were all in use in this frame: the next draws it from one, where what is kept of this frame's would
  // still draw it from its own texture. One too large for a page always draws from its own.
  if (_atlas.Holds(layout.Pixels())) batcher.ForThisFrameOnly();
  return layout.UploadedSprite();
}

void TextRenderer::Draw(SpriteBatcher& batcher, const TextLayout& layout, Vector2 origin, const DrawStyle& style) {
  // A kept run moved later moves these draws to where their place moved so rounds, by whole pixels.
  batcher.PushSnap(origin, layout.PixelScale());
  struct Popped {
    SpriteBatcher& batcher;
    ~Popped() { batcher.PopSnap(); }
  } popped{batcher};
  origin = OnWholePixels(layout, origin);
  if (!layout.Pixels().Empty()) {
    const Sprite& sprite = SpriteOf(batcher, layout);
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

std::optional<Rect> TextRenderer::Bounds(const TextLayout& layout, Vector2 origin) {
  origin = OnWholePixels(layout, origin);
  bool any = false;
  float left = 0, bottom = 0, right = 0, top = 0;
  auto cover = [&](const Rect& r) {
    const float x0 = origin.x + r.x, x1 = x0 + r.width, y0 = origin.y + r.y, y1 = y0 + r.height;
    left = any ? std::min({left, x0, x1}) : std::min(x0, x1);
    right = any ? std::max({right, x0, x1}) : std::max(x0, x1);
    bottom = any ? std::min({bottom, y0, y1}) : std::min(y0, y1);
    top = any ? std::max({top, y0, y1}) : std::max(y0, y1);
    any = true;
  };
  if (!layout.Pixels().Empty()) cover(layout.ImageRect());
  for (const InlinePicture& picture : layout.Pictures()) cover(picture.box);
  if (!any) return std::nullopt;
  return Rect{left, bottom, right - left, top - bottom};
}

}  // namespace orbisk::engine
