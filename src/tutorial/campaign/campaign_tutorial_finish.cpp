/*
 * Closing the claim window of an act brings up one big popup, its Continue opens the name and
 * picture tab, and closing that tab finishes the step.
 */
#include "tutorial/campaign/campaign_tutorial_finish.h"

#include "screens/campaign/campaign_screens.h"
#include "screens/profile/change_name_and_user_pic_tab.h"
#include "tutorial/campaign/campaign_tutorial_context.h"
#include "ui/screen_ids.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk {

CampaignTutorialFinish::CampaignTutorialFinish(const Lifetime& lifetime, const CampaignTutorialContext& context)
    : CampaignTutorialStep(lifetime, context) {}

void CampaignTutorialFinish::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  // Closing this tab finishes the step however the tab was opened, even if Continue was never
  // pressed.
  if (kind == UIActionKind::TabClosed && dynamic_cast<ChangeNameAndUserPicTab*>(source.Get())) {
    Finish();
    return;
  }
  if (kind != UIActionKind::TopWindowClosed || !dynamic_cast<CampaignActClaimWindow*>(source.Get())) return;
  HidePopups();
  Overlays().ShowBigLocale("CampaignTut20_Text",
                           {{TutorialPopupAction::Continue, [&context = Context(), alive = StepLifetime()] {
                               // The popup is hidden before the lifetime check, so it goes away
                               // even when the step has ended; the context is captured by
                               // reference and must outlive this callback.
                               context.Overlays.HidePopups();
                               if (alive.IsTerminated()) return;
                               UIManager* ui = context.Ui();
                               if (!ui) return;
                               if (const auto tab = ui->GetTab(WindowId::ChangeNameAndUserPic, 0)) tab->Open();
                             }}});
}

}  // namespace orbisk
