/*
 * The form's four strings are bound by name in Describe. Showing the popup empties them, and
 * SendMail reads them as they stand at the tap and passes the finished link to Links::Open.
 */
#include "screens/support/ask_question_content.h"

#include "engine/templates/component_members.h"
#include "game/settings_helper.h"
#include "protocol/messages.h"
#include "screens/support/support_host.h"
#include "services/support/support_mail.h"
#include "ui/links.h"

namespace orbisk {

void AskQuestionContent::Describe(engine::Members<AskQuestionContent>& members) {
  members.Base<PopupContent>()
      .Property("Name", &AskQuestionContent::Name)
      .Property("Mail", &AskQuestionContent::Mail)
      .Property("Subject", &AskQuestionContent::Subject)
      .Property("Body", &AskQuestionContent::Body)
      .Action("SendMail", &AskQuestionContent::SendMail);
}

// The fields are emptied and rebound before the base class shows the popup, so a question typed at
// an earlier showing does not come back.
void AskQuestionContent::Show(const std::any& data) {
  Name.clear();
  Mail.clear();
  Subject.clear();
  Body.clear();
  RebindAll();
  PopupContent::Show(data);
}

// The ids go in beside the typed text so that support can find the account; with no player known
// they read as user 0 in kingdom 0.
std::string AskQuestionContent::MailLink() const {
  const SupportPlayer player = SupportHost::Player();
  return SupportMail::QuestionLink(SettingsHelper::Deployment().SupportMail, ToString(UserId{.Id = player.userId}),
                                   player.kingdomId, Name, Mail, Subject, Body);
}

void AskQuestionContent::SendMail() {
  if (!AcceptsInput()) return;
  Links::Open(MailLink());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AskQuestionContent)
