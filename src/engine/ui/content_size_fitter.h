// ContentSizeFitter: sizes its own rectangle to what its content needs (the minimum or preferred size of its own
// layout sources: a group's children, a text, an image), on either axis.
#pragma once

#include "core/enum_names.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_source.h"

namespace orbisk::engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
ORBISK_ENUM_NAMES(FitMode, Unconstrained, MinSize, PreferredSize)

class ContentSizeFitter : public Component, public ILayoutController {
 public:
  static void Describe(Members<ContentSizeFitter>& members);

  FitMode HorizontalFit() const { return _fit[0]; }
  FitMode VerticalFit() const { return _fit[1]; }
  void SetHorizontalFit(FitMode mode);
  void SetVerticalFit(FitMode mode);

  void Apply(int axis) override;
  bool ControlsSelf() const override { return true; }

 protected:
  void OnEnabled() override { SetDirty(); }
  void OnDisabled() override { SetDirty(); }

 private:
  void SetDirty();
  FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace orbisk::engine::ui
