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

  ImageKind Kind() const { return _kind; }
  void SetKind(ImageKind kind) { SetDrawn(_kind, kind); }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { SetDrawn(_fillMethod, method); }
  bool FillReverse() const { return _fillReverse; }
  void SetFillReverse(bool reverse) { SetDrawn(_fillReverse, reverse); }
  // Canvas units per pixel of a sliced sprite's border.
  float BorderScale() const { return _borderScale; }
  void SetBorderScale(float scale) { SetDrawn(_borderScale, scale); }

  const Sprite& GetSprite() const { return _sprite; }
  void SetSprite(Sprite sprite);
  // By name, through the stage's sprite resolver; an unknown name leaves no sprite and logs a warning.
  void SetSpriteName(const std::string& name);
  const std::string& SpriteName() const { return _spriteName; }
  // Shown in place of the sprite while set: a control's state picture.
  void SetOverrideSprite(std::optional<Sprite> sprite);
  const Sprite& ShownSprite() const { return _override ? *_override : _sprite; }

  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

  void Draw(const GraphicDrawContext& context) override;
  AxisSizes LayoutSizes(int axis) override;

 private:
  static bool Same(const Sprite& a, const Sprite& b);
  static bool Same(const std::optional<Sprite>& a, const std::optional<Sprite>& b);

  ImageKind _kind = ImageKind::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  bool _fillReverse = false;
  float _borderScale = 1;
  Sprite _sprite;
  std::string _spriteName;
  std::optional<Sprite> _override;
  float _fillAmount = 1;
};

}  // namespace orbisk::engine::ui
