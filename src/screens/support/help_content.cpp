/*
 * Sends the player from the popup to a web page, to the help-desk tab or to a mail link. The bound
 * actions do nothing while the popup takes no input. The two mail links are built by static
 * functions that need no open popup, and both go through SupportLink, so they differ only in their
 * body.
 */
#include "screens/support/help_content.h"

#include "engine/system/device_info.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/settings_helper.h"
#include "model/localization/localization_service.h"
#include "screens/support/support_host.h"
#include "services/support/support_mail.h"
#include "ui/links.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

std::string Term(std::string_view term) { return LocalizationService::Current().Get(term); }

std::string SupportLink(std::string_view body) {
  return SupportMail::Link(SettingsHelper::Deployment().SupportMail, Term("AskQuestion_Subject"), body);
}

}  // namespace

void HelpContent::Describe(engine::Members<HelpContent>& members) {
  members.Base<PopupContent>()
      .Property("VKIsEnabled", [](const HelpContent&) { return VKIsEnabled(); })
      .Action("OpenFacebookCommunity", &HelpContent::OpenFacebookCommunity)
      .Action("OpenVKCommunity", &HelpContent::OpenVKCommunity)
      .Action("OpenZendesk", &HelpContent::OpenZendesk)
      .Action("MailTo", &HelpContent::MailTo);
}

// The address is a localized text, so each language can name its own page; the other community's
// address comes from the deployment settings.
void HelpContent::OpenFacebookCommunity() {
  if (AcceptsInput()) Links::Open(Term("Url_SocialGroup"));
}

void HelpContent::OpenVKCommunity() {
  if (AcceptsInput()) Links::Open(SettingsHelper::Deployment().VKCommunityLink);
}

void HelpContent::OpenZendesk() {
  // The manager is checked before it is asked for the tab; without a manager or a tab the tap does
  // nothing.
  if (!AcceptsInput() || !Manager()) return;
  if (auto tab = Manager()->GetTab(WindowId::ZendeskHelp, 0)) tab->Open();
}

void HelpContent::MailTo() {
  if (AcceptsInput()) Links::Open(MailLink());
}

// Describe does not bind this as an action and it does not ask AcceptsInput, so the link opens
// even when this popup is not taking input.
void HelpContent::MailToWithFailReason(int32_t errorCode) { Links::Open(FailReasonMailLink(errorCode)); }

std::string HelpContent::MailLink() {
  const SupportPlayer player = SupportHost::Player();
  return SupportLink(SupportMail::PlayerBody(player.userId, player.kingdomId, SettingsHelper::BuildVersion(),
                                             Term("MailBodyDefaultText")));
}

// The id comes from Game here, not from SupportHost as in MailLink, because SupportHost has no
// player before sign-in and would give user 0.
std::string HelpContent::FailReasonMailLink(int32_t errorCode) {
  const auto device = engine::DeviceInfo::FromSystem();
  return SupportLink(SupportMail::FailedLoginBody(Game::InternalPlayerId(), SettingsHelper::BuildVersion(), errorCode,
                                                  device.deviceModel, device.operatingSystem,
                                                  Term("MailBodyDefaultText")));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HelpContent)
