// ZendeskTicketTab: the conversation of the current ticket, and the field in which the player writes to support.
// Without a current ticket the first message opens one. Opened from the rate prompt with a RateTicketProperty it
// always starts a new ticket, its field filled with the rating text.
//
// A message whose sending fails comes back into the field, unless the player has typed anew meanwhile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/support/help_desk_entry.h"
#include "ui/binding/collection_binder.h"
#include "ui/tab.h"

namespace orbisk {

class TicketProperty;

class ZendeskTicketTab : public Tab {
 public:
  static void Describe(engine::Members<ZendeskTicketTab>& members);

  engine::Handle<engine::SceneObject> _bottomPanel;
  // The input field's object; focused when a new ticket is written.
  engine::Handle<engine::SceneObject> _textField;

  std::string MessageText() const { return _messageText; }
  void SetMessageText(std::string text);
  bool SendEnable() const;
  bool IsLoading() const noexcept { return _loading; }
  bool IsTicketExist() const noexcept { return _isTicketExist; }
  const std::vector<HelpDeskEntry>& Messages() const noexcept { return _messages; }
  const TicketProperty& Property() const { return *_ticketProperty; }

  void SendMessage();
  void SetupMessage(CollectionRow row);

 protected:
  void ActivateCore(const std::any& data) override;
  void OnEnabled() override;

 private:
  void Add(HelpDeskEntry entry);
  void Restore(const std::string& typed);
  void FocusField();
  engine::Routine FocusWhenShown();

  std::shared_ptr<const TicketProperty> _ticketProperty;
  bool _sendEnable = true;
  bool _loading = false;
  bool _isTicketExist = false;
  bool _focusPending = false;
  std::string _messageText;
  std::vector<HelpDeskEntry> _messages;
};

}  // namespace orbisk
