/*
 * Shows the comments of the help desk client's current ticket and sends what the player writes.
 * Activation picks the ticket property, hooks up the input field and loads comments if the current
 * ticket id is not -1. SendMessage creates a ticket or adds a comment, depending on that same id,
 * and Add appends the result once the help desk has answered. Focus needs a shown field, so
 * FocusField and OnEnabled share the _focusPending flag.
 */
#include "screens/support/zendesk_ticket_tab.h"

#include <algorithm>

#include "core/errors.h"
#include "core/log.h"
#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "engine/scene/routine.h"
#include "engine/templates/component_members.h"
#include "engine/ui/input_field.h"
#include "screens/support/support_host.h"
#include "services/support/help_desk_client.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/chat/chat_utils.h"

namespace orbisk {

void ZendeskTicketTab::Describe(engine::Members<ZendeskTicketTab>& members) {
  members.Base<Tab>()
      .Field("bottomPanel", &ZendeskTicketTab::_bottomPanel)
      .Field("textField", &ZendeskTicketTab::_textField)
      .Property("MessageText", &ZendeskTicketTab::MessageText, &ZendeskTicketTab::SetMessageText)
      .Property("SendEnable", &ZendeskTicketTab::SendEnable)
      .Property("IsLoading", &ZendeskTicketTab::IsLoading)
      .Property("IsEmpty", [](const ZendeskTicketTab& self) { return !self._loading && self._messages.empty(); })
      .Property("Messages", [](const ZendeskTicketTab& self) { return Collection::Of(self._messages); })
      .Action("SetupMessage", &ZendeskTicketTab::SetupMessage)
      .Action("SendMessage", &ZendeskTicketTab::SendMessage);
}

void ZendeskTicketTab::SetMessageText(std::string text) {
  _messageText = std::move(text);
  RaisePropertyChanged("MessageText");
}

bool ZendeskTicketTab::SendEnable() const { return _sendEnable && !SupportHost::ChatBanned(); }

void ZendeskTicketTab::ActivateCore(const std::any& data) {
  HelpDeskClient* desk = SupportHost::HelpDesk();
  // A return to the tab keeps the kind of ticket and what was typed.
  if (HistoryMovingForward() || !_ticketProperty) {
    // The pointer form of any_cast gives null for data of another type or none, and such an
    // opening becomes a plain help ticket.
    if (const auto* rating = std::any_cast<RateTicketProperty>(&data)) {
      _ticketProperty = std::make_shared<RateTicketProperty>(*rating);
      // The id is reset before it is tested below, so that an app rating loads no old comments and
      // its first message creates a ticket.
      if (rating->Type() == TicketType::RateApp && desk) desk->SetCurrentTicketId(-1);
    } else {
      _ticketProperty = std::make_shared<TicketProperty>(TicketType::Help);
    }
    _messageText = _ticketProperty->AdditionalDefaultText();
  }
  // Enter in the field sends what is written, as the Send button does, and leaves the field ready for the next.
  if (_textField) {
    if (auto field = _textField->GetComponent<engine::ui::InputField>()) {
      field->onSubmit.AddListener(Activation(), [self = engine::HandleOf(*this)](const std::string&) {
        if (!self) return;
        self->SendMessage();
        self->FocusField();
      });
    }
  }
  _messages.clear();
  _loading = false;
  if (_bottomPanel) _bottomPanel->SetActive(true);
  // Loading is skipped without a client, with id -1, or when the client returns no request; the
  // conversation is then empty and ready for typing.
  const auto comments =
      desk && desk->CurrentTicketId() != -1 ? desk->GetLastTicketComments(Lifetime::Eternal()) : std::nullopt;
  if (!comments) {
    RebindAll();
    FocusField();
    return;
  }
  _loading = true;
  RebindAll();
  (*comments)->Then(
      Activation(),
      [this](const std::vector<HelpDeskComment>& list) {
        _isTicketExist = true;
        _loading = false;
        const auto& zone = SupportHost::TimeZone();
        for (const auto& comment : list) {
          _messages.push_back({.order = _messages.size(),
                               .text = comment.Body,
                               .time = HelpDeskEntry::LocalTime(comment.CreatedAt, zone)});
        }
        RebindAll();
      },
      [this](const std::exception_ptr& error) {
        Log::Warning("The help desk did not answer: " + DescribeException(error));
        _isTicketExist = false;
        _loading = false;
        RebindAll();
      });
}

// The tab is mostly activated before its window shows: the field takes the focus once it is shown.
void ZendeskTicketTab::FocusField() {
  // An inactive object leaves the flag set for OnEnabled; an active one starts the wait at once.
  _focusPending = !Object().ActiveInHierarchy();
  if (!_focusPending && _textField) StartRoutine(FocusWhenShown());
}

void ZendeskTicketTab::OnEnabled() {
  Tab::OnEnabled();
  if (!_focusPending) return;
  _focusPending = false;
  if (_textField) StartRoutine(FocusWhenShown());
}

engine::Routine ZendeskTicketTab::FocusWhenShown() {
  // The wait also ends when the field is gone, otherwise the routine would wait on for an object
  // that can no longer be shown. The handle is tested again afterwards for the same reason.
  co_await engine::WaitUntil{[this] { return !_textField || _textField->ActiveInHierarchy(); }};
  if (!_textField) co_return;
  if (auto field = _textField->GetComponent<engine::ui::InputField>()) field->Focus();
}

void ZendeskTicketTab::SendMessage() {
  if (!IsActive() || !SendEnable()) return;
  // What the chat would not post is not sent either; what it would post goes as the chat posts it.
  if (ChatUtils::MessageIsEmpty(_messageText)) {
    SetMessageText({});
    return;
  }
  HelpDeskClient* desk = SupportHost::HelpDesk();
  if (!desk) {
    Log::Warning("No help desk to send the message to");
    return;
  }
  // Two texts are kept: the normalised and censored one is sent, the raw one goes back to the
  // field if sending fails.
  const std::string typed = _messageText;
  const std::string text = ChatUtils::WordsCensor(ChatUtils::NormalizeMessage(typed));
  // Cleared before the request goes out, so a second Enter finds an empty message and does not
  // send the same text twice.
  _messageText.clear();
  RebindAll();
  Log::Message("Message to support: " + text);
  // The handler copies the text because it runs after this method has returned; both requests
  // below share it.
  const auto failed = [this, typed](const std::exception_ptr& error) {
    Log::Warning("The message to support was not sent: " + DescribeException(error));
    Restore(typed);
  };
  if (desk->CurrentTicketId() == -1) {
    desk->CreateTicket(Lifetime::Eternal(), text, _ticketProperty.get())
        ->Then(
            Activation(),
            [this](const HelpDeskTicket& ticket) {
              _isTicketExist = true;
              Add({.text = ticket.Description,
                   .time = HelpDeskEntry::LocalTime(ticket.CreatedAt, SupportHost::TimeZone())});
            },
            failed);
  } else {
    desk->CreateCommentToLastTicket(Lifetime::Eternal(), text)
        ->Then(
            Activation(),
            [this](const std::string& sent) {
              // The answer holds just the text, so the time shown is taken from the game clock and
              // turned to local time.
              Add({.text = sent, .time = SupportHost::TimeZone().ToLocal(SupportHost::Clock().UtcNow())});
            },
            failed);
  }
}

void ZendeskTicketTab::Add(HelpDeskEntry entry) {
  // Counted before the push: after three loaded messages with orders 0, 1 and 2 the new one gets
  // 3.
  entry.order = _messages.size();
  _messages.push_back(std::move(entry));
  RaisePropertyChanged("Messages");
  RaisePropertyChanged("IsEmpty");
}

void ZendeskTicketTab::Restore(const std::string& typed) {
  if (_messageText.empty()) SetMessageText(typed);
}

void ZendeskTicketTab::SetupMessage(CollectionRow row) {
  const auto& entry = std::any_cast<const HelpDeskEntry&>(row.element);
  auto widget = row.row->GetComponent<GenericBindableWidget>();
  if (!widget) throw InvalidOperationError("A message row needs a GenericBindableWidget");
  entry.Show(*widget);
  widget->MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ZendeskTicketTab)
