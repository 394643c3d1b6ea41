/*
 * Drives linking and unlinking of social accounts, and exposes the linked state to the screen
 * through bindings. A link runs in up to three asynchronous steps, sign-in, ownership check and
 * link, each started from the callback of the one before. They share the _linking flag, which is
 * both the busy indicator and the guard against a second attempt. The linked flags are read from
 * SocialManager whenever the bindings are evaluated, so a change there shows only after a rebind.
 */
#include "screens/account/account_linking_tab.h"

#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "engine/templates/component_members.h"
#include "screens/account/own_account.h"
#include "state/player_state.h"
#include "state/social_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

// Whether the reply names an owner other than the player.
bool OwnedElsewhere(const Ref<LinkedUserResponse>& reply, const Ref<UserId>& own) {
  // A reply with a missing part, or without a positive result, names no owner and counts as not
  // owned elsewhere, so ProcessLinking goes on to the link request.
  if (!reply || !reply->Result || !reply->Result->Result || !reply->LinkedUser || !reply->LinkedUser->UserId)
    return false;
  // With no own id to compare, a named owner counts as someone else. If the player is 7, owner 7
  // gives false and owner 9 gives true.
  return !own || reply->LinkedUser->UserId->Id != own->Id;
}

}  // namespace

void AccountLinkingTab::Describe(engine::Members<AccountLinkingTab>& members) {
  members.Base<Tab>()
      .Property("IsLinking", &AccountLinkingTab::IsLinking)
      .Property("IsFBAccountLinked", [](const AccountLinkingTab& self) { return self.Social().IsFacebookLinked(); })
      .Property("IsGPAccountLinked", [](const AccountLinkingTab& self) { return self.Social().IsGooglePlayLinked(); })
      .ForCode()
      .Property("IsGCAccountLinked", [](const AccountLinkingTab& self) { return self.Social().IsGameCenterLinked(); })
      .ForCode()
      .Property("IsVKAccountLinked", [](const AccountLinkingTab& self) { return self.Social().IsVKontakteLinked(); })
      .ForCode()
      .Property("IsPlatformLinked",
                [](const AccountLinkingTab& self) {
                  // The choice between the two platforms matches the one LinkToSocialPlatforms
                  // makes, so the flag shown is that of the account the button would link. Kinds
                  // other than GameCenter fall to Google Play.
                  SocialManager& social = self.Social();
                  return PlatformSocialKind() == SocialLinkKind::GameCenter ? social.IsGameCenterLinked()
                                                                            : social.IsGooglePlayLinked();
                })
      .Property("CanLinkFB", [](const AccountLinkingTab& self) { return !self.Social().IsFacebookLinked(); })
      .Property("CanLinkPlatform",
                [](const AccountLinkingTab& self) {
                  SocialManager& social = self.Social();
                  // The parentheses make the negation apply to the chosen flag, which keeps this
                  // the exact opposite of IsPlatformLinked.
                  return !(PlatformSocialKind() == SocialLinkKind::GameCenter ? social.IsGameCenterLinked()
                                                                              : social.IsGooglePlayLinked());
                })
      .Property("ShowVKButton", [](const AccountLinkingTab&) { return false; })
      .ForCode()
      .Property("SocialEnum",
                [](const AccountLinkingTab&) {
                  return PlatformSocialKind() == SocialLinkKind::GameCenter ? SocialProvider::GameCenter
                                                                            : SocialProvider::GooglePlay;
                })
      .ForCode()
      .Action("LinkToFB", &AccountLinkingTab::LinkToFB)
      .Action("UnlinkFB", &AccountLinkingTab::UnlinkFB)
      .Action("LinkToSocialPlatforms", &AccountLinkingTab::LinkToSocialPlatforms)
      .Action("UnlinkSocialPlatforms", &AccountLinkingTab::UnlinkSocialPlatforms)
      .Action("LoginResponce", &AccountLinkingTab::LoginResponce)
      .ForCode()
      .Action("LinkToVK", &AccountLinkingTab::LinkToVK)
      .ForCode()
      .Action("UnlinkVK", &AccountLinkingTab::UnlinkVK)
      .ForCode();
}

void AccountLinkingTab::ActivateCore(const std::any&) {
  // An ownership conflict leaves the flag up, so it is cleared here or a reopened tab would refuse
  // new attempts. It needs no notification of its own, as everything is rebound below.
  _linking = false;
  Social().ListenSocialIdChanged(Activation(), [this](const auto&) { RebindAll(); });
  MakeBindReadyAndRebindAll();
}

SocialManager& AccountLinkingTab::Social() const { return State().SocialManager(); }

// The field is set before the notification, so a binding that rereads IsLinking at once sees the
// new value. The string must match the property name given in Describe.
void AccountLinkingTab::SetLinking(bool linking) {
  _linking = linking;
  RaisePropertyChanged("IsLinking");
}

void AccountLinkingTab::LinkToFB() { SignInAndLink(SocialLinkKind::FB); }

void AccountLinkingTab::LinkToSocialPlatforms() { SignInAndLink(PlatformSocialKind()); }

// A sign-in that fails, is cancelled or cannot start ends the attempt there, with the indicator down: the check
// would only fail against an account nobody signed in to.
void AccountLinkingTab::SignInAndLink(SocialLinkKind kind) {
  // A second press is ignored while an attempt is under way, and also after a conflict until the
  // flag is cleared.
  if (_linking || !IsActive()) return;
  auto signIn = Social().LoginService(kind);
  // A null result means the sign-in cannot start. The indicator is not up yet, so there is nothing
  // to take down.
  if (!signIn) return;
  // Raised before the callbacks are attached: if one ran at once, raising it afterwards would
  // leave the indicator stuck.
  SetLinking(true);
  signIn->Then(
      Activation(),
      [this, kind](bool loggedIn) {
        if (!loggedIn) return SetLinking(false);
        ProcessLinking(kind);
      },
      [this](const std::exception_ptr& error) {
        Log::Warning("The sign-in to link an account failed: " + DescribeException(error));
        SetLinking(false);
      });
}

// Expects the indicator to be up already. Every path lowers it except the conflict one.
void AccountLinkingTab::ProcessLinking(SocialLinkKind kind) {
  auto check = Social().ChecLinkedAccount(kind);
  if (!check) return SetLinking(false);
  // Shared by the check and the link, so a failure in either is logged and lowers the indicator
  // the same way.
  const auto failed = [this](const std::exception_ptr& error) {
    Log::Warning("Linking the account failed: " + DescribeException(error));
    SetLinking(false);
  };
  check->Then(
      Activation(),
      [this, kind, failed](const Ref<LinkedUserResponse>& reply) {
        // The player's own id is read when the reply arrives, not when the check was sent.
        if (OwnedElsewhere(reply, OwnUserId(State()))) {
          // The popup gets the kind as a plain integer together with the reply, which names the
          // current owner.
          WidgetServices::OpenPopup(PopupId::SocialLinkConflictPopup,
                                    std::make_pair(static_cast<std::int32_t>(kind), reply));
          // The attempt is not over while the conflict is open, so the indicator stays up and
          // blocks another link. LoginResponce(true) or a new activation lowers it.
          return SetLinking(true);
        }
        auto link = Social().LinkService(kind);
        if (!link) return SetLinking(false);
        link->Then(
            Activation(),
            [this](const Ref<BoolAck>& ack) {
              // A missing acknowledgement shows the default error id, a refusal the id it carries.
              // Both then continue like a success: the indicator goes down and the bindings are
              // reread.
              if (!ack || !ack->Result) WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
              SetLinking(false);
              RebindAll();
            },
            failed);
      },
      failed);
}

void AccountLinkingTab::UnlinkFB() {
  if (!IsActive()) return;
  Social().UnlinkService(SocialLinkKind::FB);
  // The rebind does not wait for the unlink to finish; a social id change that comes later rebinds
  // through the listener set in ActivateCore.
  RebindAll();
}

void AccountLinkingTab::UnlinkSocialPlatforms() {
  if (!IsActive()) return;
  Social().UnlinkService(PlatformSocialKind())->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    // Only a confirmed unlink changes what the screen shows; a refusal leaves it as it was.
    if (ack && ack->Result) RebindAll();
  });
}

void AccountLinkingTab::LoginResponce(bool loggedIn) {
  // A false result changes nothing here, so an indicator that is up stays up.
  if (loggedIn) SetLinking(false);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AccountLinkingTab)
