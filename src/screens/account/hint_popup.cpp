/*
 * Copies the hint text of a target object into _text without displaying it.
 */
#include "screens/account/hint_popup.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void HintPopup::Describe(engine::Members<HintPopup>& members) {
  members.Base<AHint>().Field("target", &HintPopup::target);
}

void HintPopup::ShowHint() {
  if (!target) return;
  // A target without IHintInfo leaves the text from the previous call in place.
  if (auto info = target->GetComponent<IHintInfo>()) _text = info->GetHintText();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HintPopup)
