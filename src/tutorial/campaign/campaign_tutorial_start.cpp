/*
 * Leads the player from the first arrival to the open act tab, with IsComplete gating the popups
 * but not the arrow. Start and the closing of the screens begin the same wait for the quests
 * button; opening the act tab replaces it by a wait for the go-to button and then ends the step.
 * Finish detaches whichever wait is current, so the go-to wait has to be started before it.
 */
#include "tutorial/campaign/campaign_tutorial_start.h"

#include "protocol/messages.h"
#include "screens/campaign/campaign_screens.h"
#include "state/campaign_manager.h"
#include "state/player_state.h"
#include "tutorial/campaign/campaign_tutorial_context.h"
#include "tutorial/tutorial_manager.h"

namespace orbisk {

CampaignTutorialStart::CampaignTutorialStart(const Lifetime& lifetime, const CampaignTutorialContext& context)
    : CampaignTutorialStep(lifetime, context) {}

bool CampaignTutorialStart::IsComplete() const {
  const Ref<CampaignActState>& act = State().Campaign().CurrentAct();
  // No act at all, or an act without an id, counts as complete too, so ProcessPopup then shows
  // nothing; only the id "1" gives false.
  return !(act && act->ActId && act->ActId->Id.Value() == "1");
}

void CampaignTutorialStart::Start() {
  ProcessPopup(1);
  FindButtonInRoutine({}, {}, TutorialAnchorKind::ButtonQuests, ArrowDirection::ToDown, false);
}

void CampaignTutorialStart::ProcessPopup(int id) {
  if (IsComplete()) return;
  if (id == 1) {
    // The greeting is for the player's first arrival only.
    const TutorialManager* tutorial = Context().Tutorial ? Context().Tutorial() : nullptr;
    // The greeting is held back only by a manager that denies a new arrival; with no manager at
    // hand it is shown.
    if (tutorial && !tutorial->ArrivedNew()) return;
    Overlays().ShowBigLocale("CampaignTut1_Text",
                             {{TutorialPopupAction::Start, [&overlays = Overlays()] { overlays.HidePopups(); }}});
  } else if (id == 2) {
    Overlays().ShowBigLocale("CampaignTut2_Text", {});
  }
}

void CampaignTutorialStart::OnTutorialAction(const std::any&) { HidePopups(); }

void CampaignTutorialStart::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (kind == UIActionKind::UIClosed) {
    FindButtonInRoutine({}, {}, TutorialAnchorKind::ButtonQuests, ArrowDirection::ToDown, false);
    return;
  }
  HideArrow();
  auto* tab = kind == UIActionKind::TabOpened ? dynamic_cast<CampaignActTab*>(source.Get()) : nullptr;
  if (!tab) return;
  ProcessPopup(2);
  FindButtonInRoutine(tab->ObjectHandle(), {}, TutorialAnchorKind::ButtonCampaignAction, ArrowDirection::ToUp, false);
  Finish();
}

void CampaignTutorialStart::Finish() {
  // The wait for the act's go-to button outlives the opening: the arrow still reaches it once it is shown.
  DetachMyRoutine();
  CampaignTutorialStep::Finish();
}

}  // namespace orbisk
