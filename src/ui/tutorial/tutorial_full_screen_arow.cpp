/*
 * Runs the stored callback on a button click and then destroys its own object; a background click
 * just destroys it.
 */
#include "ui/tutorial/tutorial_full_screen_arow.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void TutorialFullScreenArow::Describe(engine::Members<TutorialFullScreenArow>& members) {
  members.Action("OnButtonClick", &TutorialFullScreenArow::OnButtonClick)
      .Action("OnBackgroundClick", &TutorialFullScreenArow::OnBackgroundClick);
}

void TutorialFullScreenArow::OnButtonClick() {
  // Before Init has set a callback, a button click leaves the hint standing.
  if (!_onClickCallback) return;
  auto callback = _onClickCallback;
  callback();
  Object().Destroy();
}

void TutorialFullScreenArow::OnBackgroundClick() { Object().Destroy(); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialFullScreenArow)
