// HelpContent: the help popup with the ways to reach the community and the support team: the community pages,
// the help desk and a support e-mail. The login screen's error popup sends its failed-login mail through it too.
#pragma once

#include <cstdint>
#include <string>

#include "ui/popup_content.h"

namespace orbisk {

class HelpContent : public PopupContent {
 public:
  static void Describe(engine::Members<HelpContent>& members);

  // The second community page belongs to the browser build only, which this client has not.
  static bool VKIsEnabled() { return false; }

  void OpenFacebookCommunity();
  void OpenVKCommunity();
  void OpenZendesk();
  void MailTo();
  void MailToWithFailReason(int32_t errorCode);

  // The addresses that MailTo and MailToWithFailReason open.
  static std::string MailLink();
  static std::string FailReasonMailLink(int32_t errorCode);
};

}  // namespace orbisk
