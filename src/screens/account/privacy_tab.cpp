/*
 * Turns the tab's buttons into links and one confirmed server request. The link actions take their
 * address from the deployment settings and go through Open, which ignores an empty one; support
 * picks between a page and a mail by platform. Erasing messages only opens a dialog, and the
 * request leaves when the player accepts. Each action first checks that the tab is active.
 */
#include "screens/account/privacy_tab.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/settings_helper.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "services/support/support_mail.h"
#include "state/player_state.h"
#include "ui/links.h"
#include "ui/ok_content.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void PrivacyTab::Describe(engine::Members<PrivacyTab>& members) {
  members.Base<Tab>()
      .Property("IsWebGlPlayer", [](const PrivacyTab&) { return false; })
      .ForCode()
      .Property("IsPhone", [](const PrivacyTab&) { return !Game::IsPCVersion(); })
      .ForCode()
      .Action("OpenPrivacyPolicy", &PrivacyTab::OpenPrivacyPolicy)
      .Action("OpenTermsOfUse", &PrivacyTab::OpenTermsOfUse)
      .Action("OpenSupport", &PrivacyTab::OpenSupport)
      .Action("ClearAllMessages", &PrivacyTab::ClearAllMessages);
}

void PrivacyTab::Open(const std::string& url) {
  if (!url.empty()) Links::Open(url);
}

std::string PrivacyTab::SupportMailLink(std::string_view address, std::int64_t userId, std::int32_t kingdomId,
                                        std::string_view version) {
  return SupportMail::Link(
      address, LocalizationTerms::Get("AskQuestion_Subject"),
      SupportMail::PlayerBody(userId, kingdomId, version, LocalizationTerms::Get("MailBodyDefaultText")));
}

void PrivacyTab::ActivateCore(const std::any&) { MakeBindReadyAndRebindAll(); }

void PrivacyTab::OpenPrivacyPolicy() {
  if (IsActive()) Open(SettingsHelper::Deployment().PrivacyPolicyLink);
}

void PrivacyTab::OpenTermsOfUse() {
  if (IsActive()) Open(SettingsHelper::Deployment().TermsOfUseLink);
}

void PrivacyTab::OpenSupport() {
  if (!IsActive()) return;
  const auto& deployment = SettingsHelper::Deployment();
  // Decided before the mail address is looked at, so a desktop build needs none.
  if (Game::IsPCVersion()) return Open(deployment.FacebookCommunityLink);
  // Without an address no mail is started; Open could not tell, since it sees only the finished
  // link.
  if (deployment.SupportMail.empty()) return;
  // Both ids go out as 0 when the start user's record is not known; a record without a UserId
  // still gives its kingdom.
  std::int64_t userId = 0;
  std::int32_t kingdomId = 0;
  if (State().StartUserInfo()) {
    const auto& user = State().StartUserInfo();
    userId = user->UserId ? user->UserId->Id : 0;
    kingdomId = user->KingdomId;
  }
  Open(SupportMailLink(deployment.SupportMail, userId, kingdomId, SettingsHelper::BuildVersion()));
}

void PrivacyTab::ClearAllMessages() {
  if (!IsActive()) return;
  // Nothing is erased yet: the dialog's close button is left enabled, so the player can still back
  // out.
  WidgetServices::OpenPopup(PopupId::OkDialogPopUp,
                            OkContent::Data{.content = LocalizationTerms::Get("PrivacyEraseMessagesWarningPopUpText"),
                                            .title = LocalizationTerms::Get("warning"),
                                            .okText = LocalizationTerms::Get("PrivacyEraseMessagesButton"),
                                            .acceptEvent =
                                                [] {
                                                  // The connection is looked up when the player
                                                  // accepts, not when the dialog opens; without one
                                                  // nothing is sent. The action captures nothing from
                                                  // the tab, so it does not depend on the tab still
                                                  // being there.
                                                  if (ActionServiceClient* rpc = WidgetServices::Rpc())
                                                    rpc->RemoveUserMessagesFromAllChats(MakeRef<Void>());
                                                },
                                            .buttonColor = ButtonColor::Red,
                                            .disableCloseButton = false});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PrivacyTab)
