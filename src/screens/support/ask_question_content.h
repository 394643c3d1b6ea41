// AskQuestionContent: the question form. The player fills in a name, an address, a subject and the question, and
// the send button hands a support e-mail to the device's mail program.
#pragma once

#include <string>

#include "ui/popup_content.h"

namespace orbisk {

class AskQuestionContent : public PopupContent {
 public:
  static void Describe(engine::Members<AskQuestionContent>& members);

  std::string Name, Mail, Subject, Body;

  void SendMail();
  // The address that SendMail opens, from what has been typed.
  std::string MailLink() const;

 protected:
  void Show(const std::any& data) override;
};

}  // namespace orbisk
