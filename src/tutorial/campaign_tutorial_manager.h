// CampaignTutorialManager: drives the campaign tutorial. It keeps one step for the current campaign act, replaces it
// when the act changes (an act without a step ends the current one instead), forwards the UI's and the tutorial's
// actions to it, and leads the end of act 9 into the closing step, whose end ends the tutorial. It lives on its own
// lifetime inside the tutorial manager's; the end of the tutorial ends it, with every subscription and step.
#pragma once

#include <any>
#include <functional>
#include <memory>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/signal.h"
#include "engine/scene/handle.h"
#include "protocol/forward.h"
#include "tutorial/tutorial_steps.h"
#include "ui/ui_history.h"

namespace orbisk {

class CampaignManager;
class UIManager;

class CampaignTutorialManager {
 public:
  struct Links {
    CampaignManager& Campaign;
    ICampaignTutorialSteps* Steps = nullptr;
    // The UI whose actions reach the steps; none while there is none.
    UIManager* Ui = nullptr;
    // Asks for the mini tutorial of a kind (the VIP status after act 7's claim).
    std::function<void(MiniTutorialKind)> TryStartMiniTutorial;
  };

  CampaignTutorialManager(const Lifetime& lifetime, Links links);
  ~CampaignTutorialManager();
  CampaignTutorialManager(const CampaignTutorialManager&) = delete;
  CampaignTutorialManager& operator=(const CampaignTutorialManager&) = delete;

  void InitCampaignTutorial();
  void SubscribeOnTutorialFinish(const Lifetime& lifetime, std::function<void()> callback);

  void OnCampaignActChanged(const Ref<CampaignActState>& act);
  void OnQuestCompleted(const std::vector<Ref<CampaignQuestState>>& quests);
  void OnTutorialAction(const std::any& action);
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source);

  const Ref<CampaignActState>& CurrentAct() const noexcept { return _currentAct; }
  const std::shared_ptr<ICampaignTutorialStep>& CurrentStep() const noexcept { return _currentActStep; }
  bool IsClosing() const noexcept { return _closing; }
  const Lifetime& OwnLifetime() const { return _lifetimeDefinition.Lifetime(); }

 private:
  void OnStepFinished();
  void FinishTutorial();
  bool ActIsComplete() const;
  void CheckActComplete();
  void CheckCanClaim();
  void CheckSubsteps(const Ref<CampaignActState>& claimed);
  void StartActStep(const std::shared_ptr<ICampaignTutorialStep>& step, const Ref<CampaignActState>& act);

  Links _links;
  LifetimeDefinition _lifetimeDefinition;
  Signal<> _onFinish;
  std::shared_ptr<ICampaignTutorialStep> _currentActStep;
  Ref<CampaignActState> _currentAct;
  bool _closing = false;
};

}  // namespace orbisk
