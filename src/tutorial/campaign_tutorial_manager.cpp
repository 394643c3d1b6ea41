/*
 * Moves the tutorial from its opening step through the acts' steps to the closing one. Campaign
 * and UI events come in through the subscriptions of InitCampaignTutorial and go to the step that
 * is current at that moment; a step's finish signal comes back to OnStepFinished. A call into a
 * step can replace it or end the whole tutorial, so the methods here take a local copy of the step
 * pointer and, where they go on afterwards, look again at `_closing` or the lifetime.
 */
#include "tutorial/campaign_tutorial_manager.h"

#include "protocol/messages.h"
#include "state/campaign_manager.h"
#include "ui/generic_window.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

std::string ActId(const Ref<CampaignActState>& act) {
  return act && act->ActId ? act->ActId->Id.Value() : std::string();
}

}  // namespace

// Members are initialised in the order of their declaration, so `_lifetimeDefinition` must stay
// declared before `_onFinish`, which is built on its lifetime.
CampaignTutorialManager::CampaignTutorialManager(const Lifetime& lifetime, Links links)
    : _links(std::move(links)),
      _lifetimeDefinition(Lifetimes::Define(lifetime)),
      _onFinish(_lifetimeDefinition.Lifetime()) {}

// The subscribed callbacks hold a bare `this`, so their lifetime is ended before the members go.
CampaignTutorialManager::~CampaignTutorialManager() { _lifetimeDefinition.Terminate(); }

void CampaignTutorialManager::SubscribeOnTutorialFinish(const Lifetime& lifetime, std::function<void()> callback) {
  _onFinish.Subscribe(lifetime, std::move(callback));
}

// Call it once: each call subscribes again, so a second one would deliver the events twice.
void CampaignTutorialManager::InitCampaignTutorial() {
  const Lifetime& own = OwnLifetime();
  auto& campaign = _links.Campaign;
  const Ref<CampaignState> state = campaign.State();
  campaign.SubscribeOnActChanged(own, [this](const Ref<CampaignActState>& act) { OnCampaignActChanged(act); });
  campaign.SubscribeOnQuestCompleted(own, [this](const auto& quests) { OnQuestCompleted(quests); });
  if (_links.Ui) {
    _links.Ui->OnTutorialAction().Subscribe(own, [this](const std::any& action) { OnTutorialAction(action); });
    _links.Ui->OnUIAction().Subscribe(
        own, [this](UIActionKind kind, const engine::Handle<engine::Component>& source) { OnUIAction(kind, source); });
  }
  const Ref<CampaignActState> current = campaign.CurrentAct();
  // The opening leads a player to the first act's task; a player who comes back with that task under way or done goes
  // on with the act's own step, which points at its speed-up or sends them to its claim.
  const bool first = ActId(current) == "1";
  // Made early to be asked whether the task is under way; if it is, this same object is started
  // below instead of a second one.
  auto firstStep = first && _links.Steps ? _links.Steps->GetActStep(current, own) : nullptr;
  // `first` can only be true for an act that is not null, so the status may be read here without a
  // test.
  const bool begun =
      first && (current->Status == CampaignItemStatus::CI_Completed || (firstStep && firstStep->InProgress()));
  // Act 1 untouched goes on to the opening step below, act 1 under way or completed starts its own
  // step, and act 4, say, goes through the ordinary act change.
  if (!first || begun) {
    if (firstStep) {
      StartActStep(firstStep, current);
    } else {
      OnCampaignActChanged(current);
    }
    // Resumed at a later act (a new sign-in): with no screen open the step shows its hint for the city at once, as
    // it does whenever the screens have all closed, instead of waiting for the player to open and close one.
    if (_links.Ui && !_links.Ui->HasActiveController() && !OwnLifetime().IsTerminated())
      OnUIAction(UIActionKind::UIClosed, {});
    return;
  }
  if (!_links.Steps) return;
  _currentActStep = _links.Steps->MakeStart(own);
  if (!_currentActStep) return;
  _currentActStep->Init();
  _currentActStep->SubscribeOnFinish(own, [this, state] {
    // The act of the opening is the current act of the kept state's current chapter.
    Ref<CampaignActState> act = state && state->CurrentChapter ? state->CurrentChapter->CurrentAct : nullptr;
    // Stored even when the act has no step: a later change with the same id then counts as an
    // update, not as a new act.
    _currentAct = act;
    _currentActStep = _links.Steps->GetActStep(act, OwnLifetime());
    if (_currentActStep) {
      _currentActStep->SubscribeOnFinish(OwnLifetime(), [this] { OnStepFinished(); });
      _currentActStep->Start();
    }
  });
  _currentActStep->Start();
}

void CampaignTutorialManager::OnCampaignActChanged(const Ref<CampaignActState>& act) {
  if (!act || OwnLifetime().IsTerminated()) return;
  if (_currentAct && ActId(_currentAct) == ActId(act)) {
    // The same id means progress within the act. The new object must still be kept, because
    // ActIsComplete reads its status.
    _currentAct = act;
    // The local copy keeps the step alive should the call replace `_currentActStep`.
    if (auto step = _currentActStep) step->OnActUpdated(act);
    CheckActComplete();
    CheckCanClaim();
    return;
  }
  auto next = _links.Steps ? _links.Steps->GetActStep(act, OwnLifetime()) : nullptr;
  if (next) {
    StartActStep(next, act);
  } else if (auto step = _currentActStep; step && !_closing) {
    // Finishing act 9's step here is what brings in the closing step when no further act has one.
    // While closing, the current step is the closing one, which a late act change must not finish.
    step->Finish();
  }
}

void CampaignTutorialManager::StartActStep(const std::shared_ptr<ICampaignTutorialStep>& step,
                                           const Ref<CampaignActState>& act) {
  _currentAct = act;
  // The old step finishes while it is still the current one, so that the end of act 9 leads to the closing step.
  if (auto previous = _currentActStep) previous->Finish();
  // Finishing act 9's step has just put the closing step in place; going on would overwrite it.
  if (_closing) return;
  _currentActStep = step;
  step->SubscribeOnFinish(OwnLifetime(), [this] { OnStepFinished(); });
  step->Start();
}

void CampaignTutorialManager::OnStepFinished() {
  // The step may be in the middle of firing its finish signal, so this copy holds it while the
  // member is reassigned below.
  auto step = _currentActStep;
  // The step's own act is asked, not `_currentAct`, which StartActStep has already moved on: in a
  // change from act 9 to another act, only the step still says "9".
  if (!step || _closing || ActId(step->Act()) != "9" || !_links.Steps) return;
  // Set before anything else, so that a repeated finish signal stops at the check above.
  _closing = true;
  _currentActStep = _links.Steps->MakeFinish(OwnLifetime());
  if (!_currentActStep) return;
  _currentActStep->Init();
  _currentActStep->SubscribeOnFinish(OwnLifetime(), [this] { FinishTutorial(); });
  _links.Steps->HideArrow();
}

void CampaignTutorialManager::FinishTutorial() {
  // Fires first, because the signal is built on the lifetime that the next line ends.
  _onFinish.Fire();
  _lifetimeDefinition.Terminate();
}

void CampaignTutorialManager::OnQuestCompleted(const std::vector<Ref<CampaignQuestState>>& quests) {
  // The whole batch goes to the step that was current when it arrived, even if one of the quests
  // leads to a replacement.
  auto step = _currentActStep;
  if (!step) return;
  for (const auto& quest : quests) step->OnQuestUpdated(quest);
}

void CampaignTutorialManager::OnTutorialAction(const std::any& action) {
  if (_links.Steps) {
    // The pointer form of any_cast gives null for another type instead of throwing, so other
    // actions simply pass on to the step.
    if (const auto* act = std::any_cast<Ref<CampaignActState>>(&action)) _links.Steps->ProcessAct(*act);
    if (const auto* quest = std::any_cast<Ref<CampaignQuestState>>(&action)) _links.Steps->ProcessQuest(*quest);
  }
  if (auto step = _currentActStep) step->OnTutorialAction(action);
}

void CampaignTutorialManager::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (auto step = _currentActStep) step->OnUIAction(kind, source);
  // The step may have ended the tutorial during the call above.
  if (OwnLifetime().IsTerminated()) return;
  if (kind == UIActionKind::TabOpened && _links.Steps && _links.Steps->IsCampaignActTab(source)) CheckCanClaim();
  if (kind == UIActionKind::UIClosed || kind == UIActionKind::TopWindowClosed) {
    CheckActComplete();
    if (kind == UIActionKind::TopWindowClosed && _links.Steps) {
      if (auto claimed = _links.Steps->ClaimedAct(source)) CheckSubsteps(claimed);
    }
  }
}

bool CampaignTutorialManager::ActIsComplete() const {
  return (_currentAct && _currentAct->Status == CampaignItemStatus::CI_Completed) ||
         (_currentActStep && _currentActStep->IsComplete());
}

void CampaignTutorialManager::CheckActComplete() {
  auto step = _currentActStep;
  if (!_currentAct || !step || !ActIsComplete()) return;
  // Nothing is pointed at while a controller is current; the check runs again when the UI reports
  // a closing.
  if (_links.Ui && _links.Ui->GetCurrentController()) return;
  step->FindCampaignButton();
}

void CampaignTutorialManager::CheckCanClaim() {
  if (!_currentAct || !_currentActStep || !_links.Ui || !_links.Steps) return;
  // A dynamic_cast of null gives null, so having no controller and having another kind of window
  // both end at the next check.
  auto* window = dynamic_cast<GenericWindow*>(_links.Ui->GetCurrentController());
  if (!window) return;
  const auto tab = window->GetCurrentTab();
  if (!tab || !_links.Steps->IsCampaignActTab(tab) || !ActIsComplete()) return;
  _links.Steps->FindClaimButton(tab);
}

void CampaignTutorialManager::CheckSubsteps(const Ref<CampaignActState>& claimed) {
  if (ActId(claimed) != "7") return;
  if (_links.Steps) _links.Steps->HidePopups();
  // Calling an empty std::function throws, hence the test.
  if (_links.TryStartMiniTutorial) _links.TryStartMiniTutorial(MiniTutorialKind::VipStatus);
}

}  // namespace orbisk
