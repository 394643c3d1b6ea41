// CampaignTutorialSteps: the campaign tutorial's steps as its manager asks for them: the opening, the step of each
// act ("1" to "9"), the closing, and what the manager does itself to the city's camera, the arrow and the popups.
#pragma once

#include "tutorial/campaign/campaign_tutorial_context.h"
#include "tutorial/tutorial_steps.h"

namespace orbisk {

class CampaignTutorialSteps final : public ICampaignTutorialSteps {
 public:
  explicit CampaignTutorialSteps(CampaignTutorialContext context) : _context(std::move(context)) {}

  std::shared_ptr<ICampaignTutorialStep> MakeStart(const Lifetime& lifetime) override;
  std::shared_ptr<ICampaignTutorialStep> MakeFinish(const Lifetime& lifetime) override;
  std::shared_ptr<ICampaignTutorialStep> GetActStep(const Ref<CampaignActState>& act,
                                                    const Lifetime& lifetime) override;
  void ProcessAct(const Ref<CampaignActState>& act) override;
  void ProcessQuest(const Ref<CampaignQuestState>& quest) override;
  void HideArrow() override;
  void HidePopups() override;
  bool IsCampaignActTab(const engine::Handle<engine::Component>& source) const override;
  Ref<CampaignActState> ClaimedAct(const engine::Handle<engine::Component>& source) const override;
  void FindClaimButton(const engine::Handle<engine::Component>& tab) override;

  const CampaignTutorialContext& Context() const noexcept { return _context; }

 private:
  CampaignTutorialContext _context;
};

}  // namespace orbisk
