// CanvasGroup: settings for everything below an object. Alpha multiplies the opacity of what is drawn below;
// `interactable` false disables the controls below; `blocksRaycasts` false lets the pointer through everything
// below; `greyscale` draws it all grey. `ignoreParentGroups` makes the groups above it count no more for
// interaction and raycasts (their alpha still applies).
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/raycast_filter.h"

namespace orbisk::engine::ui {

class CanvasGroup : public Component, public IRaycastFilter {
 public:
  static void Describe(Members<CanvasGroup>& members);

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  bool greyscale = false;

  bool IsRaycastLocationValid(Vector2) const override { return blocksRaycasts; }

  // Whether the groups from an object up (active and enabled ones) let its controls take input.
  static bool AllowsInteraction(const SceneObject& object);
};

}  // namespace orbisk::engine::ui
