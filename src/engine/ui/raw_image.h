// RawImage: a whole texture (or a part of it, `uvRect`) stretched over its rectangle: a picture made at run time,
// such as a downloaded one or one drawn into a render target, that is no sprite of an atlas. Without a texture it
// draws a plain rectangle of its colour.
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace orbisk::engine::ui {

class RawImage : public Graphic {
 public:
  static void Describe(Members<RawImage>& members);

  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
  // Texture coordinates of the part shown, 0..1, v = 0 at the top row.
  Rect uvRect{0, 0, 1, 1};

  void Draw(const GraphicDrawContext& context) override;

 private:
  std::shared_ptr<Texture> _texture;
};

}  // namespace orbisk::engine::ui
