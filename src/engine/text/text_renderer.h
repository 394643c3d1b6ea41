// Draws laid-out texts through the sprite batcher. Their pixels are packed into shared pages, so that the texts of a
// frame batch together, and are drawn one to one with the window's pixels when the layout's scale matches the camera.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/draw_style.h"
#include "engine/render/dynamic_atlas.h"
#include "engine/render/geometry.h"
#include "engine/render/sprite_batcher.h"
#include "engine/text/text_layout.h"

namespace orbisk::engine {

class TextRenderer {
 public:
  // Needs a current GL context to draw; pages are made as texts need them, and the oldest is reused once all are
  // made. Each page holds a copy of its pixels for each frame the driver may be behind and one more: four pages of
  // 1024 × 1024 are 32 MB of textures at most (16 MB on a renderer that draws on the processors), enough for any
  // screen's texts (one larger than a page draws from a texture of its own).
  explicit TextRenderer(int pageSize = 1024, size_t maxPages = 4);

  // `origin` is the lower left of the box the text was laid out in, in the current camera's units, moved to the
  // nearest whole pixel at the layout's pixel scale. The style's tint multiplies the text's own colours; inline
  // pictures are drawn after the text and are not pickable.
  void Draw(SpriteBatcher& batcher, const TextLayout& layout, Vector2 origin, const DrawStyle& style = {});
  // What Draw covers for the same layout and origin: the box around its pixels and inline pictures, in the camera's
  // units; none when it draws nothing.
  static std::optional<Rect> Bounds(const TextLayout& layout, Vector2 origin);
  size_t PageCount() const { return _atlas.PageCount(); }

 private:
  const Sprite& SpriteOf(SpriteBatcher& batcher, const TextLayout& layout);

  DynamicAtlas _atlas;
  uint64_t _id;
};

}  // namespace orbisk::engine
