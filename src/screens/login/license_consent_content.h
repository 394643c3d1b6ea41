// LicenseConsentContent: asks the player to accept a new version of the user agreement before the game goes on. The
// links open the privacy policy and the terms of use (where they cannot be opened, the popup shows the page's
// address under them); accepting sends the version in force (Current, never the one
// last approved) and resolves the answer with the server's result; backing out resolves it false and sends
// nothing. It lives among the login screen's own popups, which decide how to go on with the answer.
#pragma once

#include <memory>
#include <string>

#include "core/promise_task.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class LicenseConsentContent : public BindableBehaviour {
 public:
  static void Describe(engine::Members<LicenseConsentContent>& members);

  // Keeps the versions, makes a new unresolved answer and shows the popup.
  void Open(const LicenseAgreementVersion& license);
  std::shared_ptr<IPromiseTask<bool>> OpenForAction(const LicenseAgreementVersion& license);
  const std::shared_ptr<PromiseTask<bool>>& OnAction() const noexcept { return _onActionTask; }
  // Why the server refused the acceptance; Empty when it accepted or the player backed out.
  ErrorMessageId RefusedError() const noexcept { return _refused; }

  void OnAgreeClick();
  void OnBackClick();
  void OpenPrivacyPolicy();
  void OpenTermsOfUse();

 private:
  void Answer(bool accepted);
  void OpenLink(const std::string& url);

  Ref<LicenseAgreementVersion> _data;
  std::shared_ptr<PromiseTask<bool>> _onActionTask;
  ErrorMessageId _refused = ErrorMessageId::Empty;
  bool _sending = false;
  std::string _linkNote;
};

}  // namespace orbisk
