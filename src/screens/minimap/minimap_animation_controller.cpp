/*
 * Holds one canvas group at zero opacity on Init and OnClose and eases it to full in
 * OnImageLoaded, killing the group's running tweens first in both cases.
 */
#include "screens/minimap/minimap_animation_controller.h"

#include "engine/motion/tweens.h"
#include "engine/templates/component_members.h"
#include "ui/fades/group_fade.h"

namespace orbisk {

void MiniMapAnimationController::Describe(engine::Members<MiniMapAnimationController>& members) {
  members.Field("_canvasGroup", &MiniMapAnimationController::_canvasGroup);
}

void MiniMapAnimationController::SetAlpha(float alpha) {
  if (!_canvasGroup) return;
  engine::Tweens::Kill(_canvasGroup);
  _canvasGroup->SetAlpha(alpha);
}

void MiniMapAnimationController::Init() { SetAlpha(0); }
void MiniMapAnimationController::OnClose() { SetAlpha(0); }

void MiniMapAnimationController::OnImageLoaded() {
  if (!_canvasGroup) return;
  // A repeated call restarts the fade; full opacity comes 0.2 + 0.4 = 0.6 seconds after the last
  // one.
  engine::Tweens::Kill(_canvasGroup);
  FadeGroup(_canvasGroup, 1, 0.4f).SetEase(engine::Ease::InOutQuint).SetDelay(0.2f);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MiniMapAnimationController)
