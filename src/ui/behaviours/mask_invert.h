// MaskInvert: darkens its rectangle except for a hole, the rectangle of its MaskInvertRect, and lets touches through
// the hole only; the hole may show a picture of its own. Without a rect, or with a disabled one, the whole
// rectangle is covered and blocks every touch.
//
// MaskInvertRect turns its own enabled flag off whenever it is disabled (its object hidden, for example), so a
// hole stays closed after its object shows again until code enables it.
//
// The mask draws from its rect's place and picture, which lie elsewhere in the tree and change unseen by it: it marks
// its drawing changed each frame it is live.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast_filter.h"

namespace orbisk {

class MaskInvertRect : public engine::Component {
 public:
  static void Describe(engine::Members<MaskInvertRect>& members);
  // Drawn inside the hole when set.
  std::optional<engine::Sprite> texture;

  // The picture of the hole by its sprite name; an empty name takes it away, an unknown one is logged.
  const std::string& TextureName() const { return _textureName; }
  void SetTexture(const std::string& name);

 protected:
  void OnDisabled() override;

 private:
  std::string _textureName;
};

class MaskInvert : public engine::ui::Graphic, public engine::ui::IRaycastFilter {
 public:
  static void Describe(engine::Members<MaskInvert>& members);

  engine::Handle<MaskInvertRect> maskRectTransform;

  // The hole in the mask's unit square: left, bottom, right, top; all 0 without an enabled rect.
  std::array<float, 4> Hole() const;
  void Draw(const engine::ui::GraphicDrawContext& context) override;
  bool IsRaycastLocationValid(Vector2 canvasPoint) const override;

 protected:
  void OnLateUpdate() override { MarkDrawChanged(); }

 private:
  bool HoleOpen() const;
};

}  // namespace orbisk
