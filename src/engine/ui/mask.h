// Mask: what is drawn below its object shows only inside the shape of the graphic on the same object (its opaque
// part), or only outside it when inverted. The pointer reaches what is below only where it shows, by the mask's
// rectangle. Masks do not nest: a mask inside another clips by its rectangle instead.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/raycast_filter.h"

namespace orbisk::engine::ui {

class Mask : public Component, public IRaycastFilter {
 public:
  static void Describe(Members<Mask>& members);

  // Draw the mask's own graphic too, not only use it as the shape.
  bool ShowMaskGraphic() const noexcept { return _showMaskGraphic; }
  void SetShowMaskGraphic(bool show);
  bool Inverted() const noexcept { return _inverted; }
  void SetInverted(bool inverted);

  bool IsRaycastLocationValid(Vector2 canvasPoint) const override;

 private:
  bool _showMaskGraphic = true;
  bool _inverted = false;
};

}  // namespace orbisk::engine::ui
