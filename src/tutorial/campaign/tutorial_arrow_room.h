// TutorialArrowRoom: set by the campaign's overlays on a part of the HUD that lies where the arrow must stand to point
// at a control beside it (on a phone the chat's strip on the bottom bar, whose buttons are pointed at from above).
// While the arrow lies over it the part is not drawn and lets taps through, its room kept so that nothing around it
// moves; once the arrow has left it (pointing elsewhere, hidden or gone) it shows again and the component goes.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/canvas_group.h"

namespace orbisk {

class TutorialArrow;

class TutorialArrowRoom : public engine::Component {
 public:
  // Whether the arrow, pointing at a control, lies over `part` (a part of another tree than the target's).
  static bool Under(const TutorialArrow& arrow, const engine::SceneObject& part);

 protected:
  void OnEnabled() override;
  void OnLateUpdate() override;
  void OnDisabled() override;

 private:
  void GiveBack();

  engine::Handle<engine::ui::CanvasGroup> _group;
  bool _madeGroup = false;
  float _alpha = 1;
  bool _blocked = true;
};

}  // namespace orbisk
