#include "engine/ui/canvas_group.h"

#include "engine/templates/component_members.h"

namespace orbisk::engine::ui {

void CanvasGroup::Describe(Members<CanvasGroup>& members) {
  members.Property("alpha", &CanvasGroup::alpha)
      .Property("interactable", &CanvasGroup::interactable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
      .Property("greyscale", &CanvasGroup::greyscale);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
    for (const auto& group : at->GetComponents<CanvasGroup>()) {
      if (!group->IsActiveAndEnabled()) continue;
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::CanvasGroup)
