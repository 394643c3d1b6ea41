// AspectRatioFitter: keeps its rectangle at a width-to-height ratio, by setting the height from the width, the width
// from the height, or by fitting inside or covering the parent (centred, anchors stretched).
#pragma once

#include "core/enum_names.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_source.h"

namespace orbisk::engine::ui {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
ORBISK_ENUM_NAMES(AspectMode, None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent)

class AspectRatioFitter : public Component, public ILayoutController {
 public:
  static void Describe(Members<AspectRatioFitter>& members);

  AspectMode Mode() const { return _mode; }
  void SetMode(AspectMode mode);
  // Width divided by height.
  float AspectRatio() const { return _ratio; }
  void SetAspectRatio(float ratio);

  void Apply(int axis) override;
  bool ControlsSelf() const override { return true; }

 protected:
  void OnEnabled() override { SetDirty(); }
  void OnResized() override { SetDirty(); }

 private:
  void SetDirty();
  AspectMode _mode = AspectMode::None;
  float _ratio = 1;
};

}  // namespace orbisk::engine::ui
