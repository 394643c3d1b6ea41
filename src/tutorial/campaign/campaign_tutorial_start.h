// CampaignTutorialStart: the campaign tutorial's opening, while the current act is the first. It greets a player who
// arrives for the first time with the big popup, points at the quests button every time the screens close, and once the
// campaign's act tab is open explains it and points at the act's go-to button. That last wait runs on after the step
// has finished.
#pragma once

#include "tutorial/campaign/campaign_tutorial_step.h"

namespace orbisk {

class CampaignTutorialStart final : public CampaignTutorialStep {
 public:
  CampaignTutorialStart(const Lifetime& lifetime, const CampaignTutorialContext& context);

  // The current act is no longer the first.
  bool IsComplete() const override;
  void Start() override;
  void Finish() override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;
  // 1: the greeting; 2: the act tab's explanation; nothing once complete.
  void ProcessPopup(int id);
};

}  // namespace orbisk
