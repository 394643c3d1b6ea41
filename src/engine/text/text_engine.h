// Shapes, wraps and rasterises text with Pango and Cairo, and caches the result: the same text, style, box and pixel
// scale give back the same layout without shaping again, and a box that neither wraps, cuts nor shrinks the text
// takes the text's unbounded layout placed in it. Needs no GL context; drawing is TextRenderer's.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/geometry.h"
#include "engine/render/texture.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace orbisk::engine {

// Supplies the picture of an <img=name> tag, or nullopt when there is none (the tag then shows nothing and a warning
// is logged).
using PictureResolver = std::function<std::optional<Sprite>(std::string_view name)>;

class TextEngine {
 public:
  // The cache keeps at most `cacheCapacity` layouts and `cacheBytes` of their pixels, dropping the least recently used
  // first; layouts still held elsewhere live on. What is drawn keeps its pixels in the text pages, and a layout let go
  // is shaped again in well under a tenth of a millisecond: the pixels kept are a small store, not a second copy of
  // every text a session has shown.
  explicit TextEngine(PictureResolver pictures = {}, size_t cacheCapacity = 1024, size_t cacheBytes = 12 << 20);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // Lays the text out in a box (canvas units; a side of 0 or less is unbounded), rasterised at `pixelScale` pixels a
  // unit: the window's pixels per canvas unit, so that text is sharp at any scale. Invalid UTF-8 shows as U+FFFD.
  std::shared_ptr<const TextLayout> Layout(std::string_view text, const TextStyle& style, Vector2 box = {},
                                           float pixelScale = 1);
  // How many layouts were shaped rather than found in the cache.
  int ShapeCount() const;
  void ClearCache();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace orbisk::engine
