// Image: a sprite (or a plain rectangle of its colour when it has none) stretched, nine-sliced, tiled or partly
// filled over its rectangle. Its preferred size is the sprite's. It never draws outside its rectangle, and the canvas
// pass leaves it out where that lies off the canvas: a class derived from it keeps to its rectangle too.
#pragma once

#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_source.h"

namespace orbisk::engine::ui {

enum class ImageKind { Simple, Sliced, Tiled, Filled };
ORBISK_ENUM_NAMES(ImageKind, Simple, Sliced, Tiled, Filled)

class Image : public Graphic, public ILayoutSource {
 public:
  static void Describe(Members<Image>& members);

  ImageKind kind = ImageKind::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillReverse = false;
  // Canvas units per pixel of a sliced sprite's border.
  float borderScale = 1;

  const Sprite& GetSprite() const { return _sprite; }
  void SetSprite(Sprite sprite);
  // By name, through the stage's sprite resolver; an unknown name leaves no sprite and logs a warning.
  void SetSpriteName(const std::string& name);
  const std::string& SpriteName() const { return _spriteName; }
  // Shown in place of the sprite while set: a control's state picture.
  void SetOverrideSprite(std::optional<Sprite> sprite) { _override = std::move(sprite); }
  const Sprite& ShownSprite() const { return _override ? *_override : _sprite; }

  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

  void Draw(const GraphicDrawContext& context) override;
  AxisSizes LayoutSizes(int axis) override;

 private:
  Sprite _sprite;
  std::string _spriteName;
  std::optional<Sprite> _override;
  float _fillAmount = 1;
};

}  // namespace orbisk::engine::ui
