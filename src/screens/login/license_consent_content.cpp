/*
 * Turns the player's click into one boolean answer on a promise. Open makes a fresh promise and
 * clears what the last round left. Agreeing sends a request and settles the promise from the
 * server's reply, or with false if the call fails; going back settles it with false at once. While
 * a request is under way, _sending holds off both buttons.
 */
#include "screens/login/license_consent_content.h"

#include "core/log.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/settings_helper.h"
#include "net/rpc_client2.h"
#include "ui/links.h"

namespace orbisk {

void LicenseConsentContent::Describe(engine::Members<LicenseConsentContent>& members) {
  members.Property("IsWebGlPlayer", [](const LicenseConsentContent&) { return false; })
      .ForCode()
      .Property("CanAnswer", [](const LicenseConsentContent& self) { return !self._sending; })
      .Property("LinkNote", [](const LicenseConsentContent& self) { return self._linkNote; })
      .Property("HasLinkNote", [](const LicenseConsentContent& self) { return !self._linkNote.empty(); })
      .Action("OnAgreeClick", &LicenseConsentContent::OnAgreeClick)
      .Action("OnBackClick", &LicenseConsentContent::OnBackClick)
      .Action("OpenPrivacyPolicy", &LicenseConsentContent::OpenPrivacyPolicy)
      .Action("OpenTermsOfUse", &LicenseConsentContent::OpenTermsOfUse);
}

void LicenseConsentContent::Open(const LicenseAgreementVersion& license) {
  // The version is read only at the agree click, so the popup keeps a copy of its own.
  _data = MakeRef<LicenseAgreementVersion>(license);
  _onActionTask = PromiseTask<bool>::Create(&Game::Dispatcher());
  _refused = ErrorMessageId::Empty;
  _sending = false;
  _linkNote.clear();
  Object().SetActive(true);
  MakeBindReadyAndRebindAll();
}

std::shared_ptr<IPromiseTask<bool>> LicenseConsentContent::OpenForAction(const LicenseAgreementVersion& license) {
  Open(license);
  return _onActionTask;
}

void LicenseConsentContent::Answer(bool accepted) {
  // The local pointer keeps the task alive during Resolve, even if a continuation opens the popup
  // again and replaces the member.
  auto task = _onActionTask;
  if (!task || task->Finished()) return;
  task->Resolve(accepted);
}

void LicenseConsentContent::OnAgreeClick() {
  if (!_data || !_onActionTask || _onActionTask->Finished() || _sending) return;
  // The promise stays unsettled here, so the player can agree again later or go back.
  if (!Game::HasRpc()) {
    Log::Warning("No connection to accept the user agreement on");
    return;
  }
  auto request = MakeRef<ApproveLicenseAgreementRequest>();
  request->Version = _data->Current;
  // Set before the call, so a second click cannot send another request.
  _sending = true;
  RaisePropertyChanged("CanAnswer");
  Game::Rpc().ApproveLicenseAgreement(request)->Then(
      Existence(),
      [this](const Ref<BoolAck>& ack) {
        _sending = false;
        RaisePropertyChanged("CanAnswer");
        const bool accepted = ack && ack->Result;
        // Stored before Answer, so that whoever waits on the promise finds the reason in
        // RefusedError. A null reply counts as an unreachable server.
        if (!accepted) _refused = ack ? ack->ErrorMessageId : ErrorMessageId::ServerIsUnreachable;
        Answer(accepted);
      },
      [this](const std::exception_ptr&) {
        _sending = false;
        _refused = ErrorMessageId::ServerIsUnreachable;
        Answer(false);
      });
}

void LicenseConsentContent::OnBackClick() {
  // Going back now could answer false for a version the server is just recording as accepted.
  if (_sending) return;
  Answer(false);
}

void LicenseConsentContent::OpenLink(const std::string& url) {
  // Removes the note of an earlier link, so it does not stand under one that opens.
  _linkNote.clear();
  // The login has no message dialog: the popup tells it under its links.
  Links::Open(url, [this](const std::string& text) { _linkNote = text; });
  RaisePropertyChanged("LinkNote");
  RaisePropertyChanged("HasLinkNote");
}

void LicenseConsentContent::OpenPrivacyPolicy() { OpenLink(SettingsHelper::Deployment().PrivacyPolicyLink); }

void LicenseConsentContent::OpenTermsOfUse() { OpenLink(SettingsHelper::Deployment().TermsOfUseLink); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::LicenseConsentContent)
