// CampaignTutorialFinish: the campaign tutorial's closing, after act 9. Closing the last claim window brings the
// farewell popup, whose button opens the choice of a name and a picture; closing that tab ends the tutorial.
#pragma once

#include "tutorial/campaign/campaign_tutorial_step.h"

namespace orbisk {

class CampaignTutorialFinish final : public CampaignTutorialStep {
 public:
  CampaignTutorialFinish(const Lifetime& lifetime, const CampaignTutorialContext& context);

  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;
};

}  // namespace orbisk
