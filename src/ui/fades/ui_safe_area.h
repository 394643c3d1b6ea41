// Fitting the interface into the safe area, once, when created. UISafeArea anchors its panel (its own rectangle
// when none is set) to the safe area. UIDeadZoneView covers the strips above and below it with `top` and `bot`, and
// goes away where the interface is not fitted (SafeAreaHelper::FitsHere), as UISafeArea then leaves its panel as
// laid out.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class UISafeArea : public engine::Component {
 public:
  static void Describe(engine::Members<UISafeArea>& members);

  engine::Handle<engine::SceneObject> panel;

 protected:
  void OnCreated() override;
};

class UIDeadZoneView : public engine::Component {
 public:
  static void Describe(engine::Members<UIDeadZoneView>& members);

  engine::Handle<engine::SceneObject> top, bot;

 protected:
  void OnCreated() override;
};

}  // namespace orbisk
