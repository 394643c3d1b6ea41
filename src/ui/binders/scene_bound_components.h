// Two components that take their value from the scene rather than from a view-model.
//
//   ChangeGraphicAlphaOnObjectActivation  the graphic's alpha is onActive while the component is enabled and
//                                         onInactive once it is disabled
//   BindObjectsToToggle                   the targets (its BinderCase children) are shown exactly while the toggle
//                                         is on: on the first frame and at each OnToggleChange
#pragma once

#include <vector>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "ui/binders/binder_case.h"

namespace orbisk {

class ChangeGraphicAlphaOnObjectActivation : public engine::Component {
 public:
  static void Describe(engine::Members<ChangeGraphicAlphaOnObjectActivation>& members);
  engine::Handle<engine::ui::Graphic> widget;
  float onActive = 1, onInactive = 0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void SetAlpha(float alpha);
};

class BindObjectsToToggle : public engine::Component {
 public:
  static void Describe(engine::Members<BindObjectsToToggle>& members);
  engine::Handle<engine::ui::Toggle> targetToggle;

  void OnToggleChange();

 protected:
  void OnCreated() override;
  void OnStart() override { OnToggleChange(); }

 private:
  std::vector<engine::Handle<BinderCase>> _targets;
};

}  // namespace orbisk
