/*
 * Starts the restoring of a game account through a social account and leaves the restore itself to
 * SocialManager. The platform route signs in first and holds _linking up meanwhile, whereas the
 * Facebook route hands over directly and does not touch the flag. Both end in ProcessRestoring.
 */
#include "screens/account/account_restoring_tab.h"

#include "engine/templates/component_members.h"
#include "screens/account/own_account.h"
#include "state/player_state.h"
#include "state/social_manager.h"

namespace orbisk {

void AccountRestoringTab::Describe(engine::Members<AccountRestoringTab>& members) {
  members.Base<Tab>()
      .Property("IsLinking", &AccountRestoringTab::IsLinking)
      .Property("ShowVKButton", [](const AccountRestoringTab&) { return false; })
      .ForCode()
      .Property("SocialEnum", [](const AccountRestoringTab&) { return SocialLinkKind::GooglePlayService; })
      .ForCode()
      .Action("RestoreFromSocialPlatform", &AccountRestoringTab::RestoreFromSocialPlatform)
      .Action("RestoreFromFB", &AccountRestoringTab::RestoreFromFB)
      .Action("ProcessRestoring", &AccountRestoringTab::ProcessRestoring)
      .ForCode()
      .Action("LoginResponce", &AccountRestoringTab::LoginResponce)
      .ForCode()
      .Action("RestoreFromVK", &AccountRestoringTab::RestoreFromVK)
      .ForCode();
}

void AccountRestoringTab::ActivateCore(const std::any&) {
  // Only forward navigation resets the flag; coming back to the tab keeps an indicator that is
  // still up.
  if (HistoryMovingForward()) _linking = false;
  MakeBindReadyAndRebindAll();
}

// The sign-in comes first here, so that one that fails brings the indicator down; the restore then finds the
// player signed in and asks for the account's token.
void AccountRestoringTab::RestoreFromSocialPlatform() {
  if (!IsActive() || _linking) return;
  const SocialLinkKind kind = PlatformSocialKind();
  auto signIn = State().SocialManager().LoginService(kind);
  // Leaving before the flag is raised means a sign-in that cannot start needs no cleanup.
  if (!signIn) return;
  _linking = true;
  RaisePropertyChanged("IsLinking");
  signIn->Then(
      Activation(),
      [this, kind](bool loggedIn) {
        // After a successful sign-in the indicator stays up while the restore runs.
        // LoginResponce(true) or a forward activation lowers it.
        if (loggedIn) return ProcessRestoring(kind);
        _linking = false;
        RaisePropertyChanged("IsLinking");
      },
      [this](const std::exception_ptr&) {
        // An error ends the attempt just as a declined sign-in does, so the button works again.
        _linking = false;
        RaisePropertyChanged("IsLinking");
      });
}

void AccountRestoringTab::RestoreFromFB() {
  // There is no _linking check here, so a platform attempt in progress does not block this route.
  if (IsActive()) ProcessRestoring(SocialLinkKind::FB);
}

void AccountRestoringTab::ProcessRestoring(SocialLinkKind kind) { State().SocialManager().StartRestoringProcess(kind); }

void AccountRestoringTab::LoginResponce(bool loggedIn) {
  // A failed login leaves the flag unchanged.
  if (!loggedIn) return;
  _linking = false;
  RaisePropertyChanged("IsLinking");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AccountRestoringTab)
