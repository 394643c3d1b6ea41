/*
 * Switches off its object's scroll view when created; on being disabled it restores the view and
 * destroys itself, so each lock serves once.
 */
#include "ui/tutorial/tutorial_scroll_locker.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void TutorialScrollLocker::Describe(engine::Members<TutorialScrollLocker>& members) { (void)members; }

void TutorialScrollLocker::OnCreated() {
  target = GetComponent<engine::ui::ScrollView>();
  if (!target) return;
  scrollWasEnabled = target->Enabled();
  target->SetEnabled(false);
}

void TutorialScrollLocker::OnDisabled() {
  // A view that was already off before the lock stays off.
  if (target && scrollWasEnabled) target->SetEnabled(true);
  target.Reset();
  if (!IsDestroyPending()) Destroy();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialScrollLocker)
