/*
 * Builds the tutorial's steps on one shared context and passes the manager's direct requests on to
 * the city, the overlays and the campaign's windows. The steps keep a reference to the context
 * held here, not a copy, so this object has to outlive them and the waits they leave running.
 * Requests that need the city are dropped silently when the state, the tutorial or the city
 * controller is absent.
 */
#include "tutorial/campaign/campaign_tutorial_steps.h"

#include "city/tutorial/tutorial_city_controller.h"
#include "screens/campaign/campaign_screens.h"
#include "state/player_state.h"
#include "tutorial/campaign/campaign_tutorial_finish.h"
#include "tutorial/campaign/campaign_tutorial_start.h"
#include "tutorial/campaign/campaign_tutorial_utils.h"
#include "tutorial/campaign/tutorial_overlays.h"
#include "tutorial/steps/tutorial_utils.h"
#include "tutorial/tutorial_manager.h"

namespace orbisk {
namespace {

// The controller's handle is held in the `if` while `action` runs, and the action gets plain
// references, so it needs no null checks but must not keep them.
template <class F>
void WithCity(const CampaignTutorialContext& context, F&& action) {
  PlayerState* state = context.State ? context.State() : nullptr;
  TutorialManager* tutorial = context.Tutorial ? context.Tutorial() : nullptr;
  if (!state || !tutorial) return;
  if (const auto controller = tutorial->TutorialCityController()) action(state->City(), *controller);
}

}  // namespace

std::shared_ptr<ICampaignTutorialStep> CampaignTutorialSteps::MakeStart(const Lifetime& lifetime) {
  return std::make_shared<CampaignTutorialStart>(lifetime, _context);
}

std::shared_ptr<ICampaignTutorialStep> CampaignTutorialSteps::MakeFinish(const Lifetime& lifetime) {
  return std::make_shared<CampaignTutorialFinish>(lifetime, _context);
}

std::shared_ptr<ICampaignTutorialStep> CampaignTutorialSteps::GetActStep(const Ref<CampaignActState>& act,
                                                                         const Lifetime& lifetime) {
  return CampaignTutorialUtils::GetActStep(act, lifetime, _context);
}

void CampaignTutorialSteps::ProcessAct(const Ref<CampaignActState>& act) {
  WithCity(_context, [&](const ClientCityManager& city, TutorialCityController& controller) {
    CampaignTutorialUtils::ProcessAct(city, controller, act);
  });
}

void CampaignTutorialSteps::ProcessQuest(const Ref<CampaignQuestState>& quest) {
  WithCity(_context, [&](const ClientCityManager& city, TutorialCityController& controller) {
    CampaignTutorialUtils::ProcessQuest(city, controller, quest);
  });
}

void CampaignTutorialSteps::HideArrow() { _context.Overlays.HideArrow(false); }

void CampaignTutorialSteps::HidePopups() { _context.Overlays.HidePopups(); }

bool CampaignTutorialSteps::IsCampaignActTab(const engine::Handle<engine::Component>& source) const {
  // An empty source gives a null pointer, which the cast passes on, so the answer is false.
  return dynamic_cast<const CampaignActTab*>(source.Get()) != nullptr;
}

Ref<CampaignActState> CampaignTutorialSteps::ClaimedAct(const engine::Handle<engine::Component>& source) const {
  const auto* window = dynamic_cast<const CampaignActClaimWindow*>(source.Get());
  // Null stands for any source other than the claim window, so a caller can test the result alone.
  return window ? window->ClaimedAct() : nullptr;
}

void CampaignTutorialSteps::FindClaimButton(const engine::Handle<engine::Component>& tab) {
  if (!tab) return;
  // This looks once and does not wait: with no claim button under the tab, an arrow already on
  // show stays as it is.
  if (const auto button = TutorialUtils::FindButton(tab->Object(), TutorialAnchorKind::ButtonCampaignClaim))
    _context.Overlays.ShowArrow(button, {}, ArrowDirection::ToUp, false);
}

}  // namespace orbisk
