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
  // Another texture marks the drawing changed; new pixels in the same texture are the texture's own change.
  void SetTexture(std::shared_ptr<Texture> texture) { SetDrawn(_texture, std::move(texture)); }
  // Texture coordinates of the part shown, 0..1, v = 0 at the top row.
  const Rect& UvRect() const { return _uvRect; }
  void SetUvRect(Rect uv);

  void Draw(const GraphicDrawContext& context) override;

 private:
  std::shared_ptr<Texture> _texture;
  Rect _uvRect{0, 0, 1, 1};
};

}  // namespace orbisk::engine::ui
