// ZendeskTab: the player's support tickets, newest as the help desk lists them. A tap on a ticket opens its
// conversation on the next tab; the new-ticket button opens that tab for a ticket not yet written.
#pragma once

#include <string>
#include <vector>

#include "screens/support/help_desk_entry.h"
#include "ui/binding/collection_binder.h"
#include "ui/tab.h"

namespace orbisk {

class ZendeskTab : public Tab {
 public:
  static void Describe(engine::Members<ZendeskTab>& members);

  std::string MessageText() const { return _messageText; }
  void SetMessageText(std::string text);
  bool SendEnable() const;
  // While the list is asked for; the list is empty then.
  bool IsLoading() const noexcept { return _loading; }
  const std::vector<HelpDeskEntry>& Tickets() const noexcept { return _tickets; }

  void ChooseTicket(int64_t ticketId);
  void NewTicketWindow();
  void SetupTicket(CollectionRow row);

 protected:
  void ActivateCore(const std::any& data) override;

 private:
  void OpenConversation(int64_t ticketId);

  bool _sendEnable = true;
  bool _loading = false;
  std::string _messageText;
  std::vector<HelpDeskEntry> _tickets;
};

}  // namespace orbisk
