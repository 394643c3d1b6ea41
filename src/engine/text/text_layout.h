// A shaped, wrapped and rasterised text: what TextEngine::Layout returns and caches. Immutable once made, but for
// where renderers have uploaded its pixels.
//
// Positions are in canvas units relative to the lower left of the box the text was laid out in, y up. Character
// indexes count code points of the shown text (tags removed, each picture one character).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/dynamic_atlas.h"
#include "engine/render/geometry.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace orbisk::engine {

struct GlyphBox {
  int index;
  Rect box;
};

struct InlinePicture {
  Sprite sprite;
  Rect box;
};

class TextLayout {
 public:
  struct Data {
    std::string text;
    Vector2 box;
    Rect extent;
    Rect imageRect;
    Image image;
    float pixelScale = 1, fontSize = 0;
    int lineCount = 0, missingGlyphs = 0;
    bool truncated = false;
    std::vector<GlyphBox> glyphs;
    std::vector<InlinePicture> pictures;
    // The lines' logical extent in the layout's own pixels (y down), before it was placed in its box.
    struct {
      int x = 0, y = 0, width = 0, height = 0;
    } logicalPixels;
  };
  explicit TextLayout(Data data) : _data(std::move(data)) {}

  // The text as shown, without tags.
  const std::string& Text() const { return _data.text; }
  // The box laid out in, its unbounded sides grown to the text: the size a label that fits its text takes.
  Vector2 BoxSize() const { return _data.box; }
  // Where the lines' logical extent lies in the box.
  const Rect& Extent() const { return _data.extent; }
  int LineCount() const { return _data.lineCount; }
  // True when an ellipsis replaced part of the text.
  bool Truncated() const { return _data.truncated; }
  // Characters that no installed font could show (drawn as boxes).
  int MissingGlyphs() const { return _data.missingGlyphs; }
  // The font size used, smaller than the style's after shrinking to fit.
  float FontSize() const { return _data.fontSize; }
  // One box per shown character, in text order.
  const std::vector<GlyphBox>& Glyphs() const { return _data.glyphs; }
  // The character whose box holds the point, if any.
  std::optional<int> HitTest(Vector2 point) const;
  const std::vector<InlinePicture>& Pictures() const { return _data.pictures; }

  // The rasterised text at PixelScale() pixels a unit, and where it is drawn in the box.
  const Image& Pixels() const { return _data.image; }
  const Rect& ImageRect() const { return _data.imageRect; }
  const Data& Contents() const { return _data; }
  float PixelScale() const { return _data.pixelScale; }
  // A texture of the pixels alone, made at the first call and kept with the layout: for texts too large for the
  // renderer's pages, or drawn while they are full (a renderer that places the text in a page later lets it go).
  const Sprite& UploadedSprite() const;
  bool HasUploadedSprite() const { return _sprite.Valid(); }

 private:
  friend class TextRenderer;

  Data _data;
  mutable Sprite _sprite;
  // Where a renderer last put the pixels in its pages, and which renderer.
  mutable std::optional<DynamicAtlas::Slot> _slot;
  mutable uint64_t _slotRenderer = 0;
};

}  // namespace orbisk::engine
