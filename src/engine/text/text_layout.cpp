/*
 * Finds the character under a point, and makes the layout's own texture on demand.
 */
#include "engine/text/text_layout.h"

namespace orbisk::engine {

std::optional<int> TextLayout::HitTest(Vector2 point) const {
  for (const GlyphBox& glyph : _data.glyphs)
    if (glyph.box.Contains(point)) return glyph.index;
  return std::nullopt;
}

const Sprite& TextLayout::UploadedSprite() const {
  if (!_sprite.Valid() && !_data.image.Empty()) {
    _sprite = Sprite::Of(Texture::FromImage(_data.image));
    // The size is in canvas units, where the image counts pixels.
    _sprite.size = {_data.imageRect.width, _data.imageRect.height};
  }
  return _sprite;
}

}  // namespace orbisk::engine
