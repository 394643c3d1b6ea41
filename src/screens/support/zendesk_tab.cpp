/*
 * Lists the player's support tickets and passes a choice on to the conversation tab. Activation
 * empties the list, asks the help desk for the tickets and turns the answer into entries, which
 * SetupTicket binds to rows. A tap on a row and the new-ticket action both end in
 * OpenConversation, which leaves the chosen id in the shared help desk client for the next tab to
 * read, with -1 standing for a ticket not yet created.
 */
#include "screens/support/zendesk_tab.h"

#include "core/errors.h"
#include "core/log.h"
#include "engine/templates/component_members.h"
#include "screens/support/support_host.h"
#include "services/support/help_desk_client.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/generic_window.h"

namespace orbisk {

void ZendeskTab::Describe(engine::Members<ZendeskTab>& members) {
  members.Base<Tab>()
      .Property("MessageText", &ZendeskTab::MessageText, &ZendeskTab::SetMessageText)
      .ForCode()
      .Property("SendEnable", &ZendeskTab::SendEnable)
      .Property("IsLoading", &ZendeskTab::IsLoading)
      .Property("IsEmpty", [](const ZendeskTab& self) { return !self._loading && self._tickets.empty(); })
      .Property("Tickets", [](const ZendeskTab& self) { return Collection::Of(self._tickets); })
      .Action("SetupTicket", &ZendeskTab::SetupTicket)
      .Action("NewTicketWindow", &ZendeskTab::NewTicketWindow);
}

void ZendeskTab::SetMessageText(std::string text) {
  _messageText = std::move(text);
  RaisePropertyChanged("MessageText");
}

bool ZendeskTab::SendEnable() const { return _sendEnable && !SupportHost::ChatBanned(); }

void ZendeskTab::ActivateCore(const std::any&) {
  _tickets.clear();
  HelpDeskClient* desk = SupportHost::HelpDesk();
  // Without a help desk client nothing is asked, so the tab settles at once as empty and not
  // loading.
  _loading = desk != nullptr;
  RebindAll();
  if (!desk) return;
  desk->GetAllTickets(Activation())
      ->Then(
          Activation(),
          [this](const std::vector<HelpDeskTicket>& tickets) {
            const auto& zone = SupportHost::TimeZone();
            for (const auto& ticket : tickets) {
              // The order is the list size before the push, so the first ticket gets 0 and the
              // third gets 2.
              _tickets.push_back({.ticketId = ticket.Id,
                                  .order = _tickets.size(),
                                  .text = ticket.Description,
                                  .time = HelpDeskEntry::LocalTime(ticket.CreatedAt, zone)});
            }
            _loading = false;
            RebindAll();
          },
          [this](const std::exception_ptr& error) {
            Log::Warning("The help desk did not answer: " + DescribeException(error));
            _loading = false;
            RebindAll();
          });
}

void ZendeskTab::SetupTicket(CollectionRow row) {
  const auto& entry = std::any_cast<const HelpDeskEntry&>(row.element);
  auto widget = row.row->GetComponent<GenericBindableWidget>();
  if (!widget) throw InvalidOperationError("A ticket row needs a GenericBindableWidget");
  entry.Show(*widget);
  // The id is copied into the handler, since the entries are cleared at the next activation.
  widget->click = [this, id = entry.ticketId] { ChooseTicket(id); };
  widget->MakeBindReadyAndRebindAll();
}

void ZendeskTab::ChooseTicket(int64_t ticketId) { OpenConversation(ticketId); }

void ZendeskTab::NewTicketWindow() { OpenConversation(-1); }

void ZendeskTab::OpenConversation(int64_t ticketId) {
  HelpDeskClient* desk = SupportHost::HelpDesk();
  GenericWindow* window = ParentWindow();
  if (!desk || !window || !IsActive()) return;
  // The id must be set before the tab opens, because the conversation's activation reads it to
  // decide whether to load comments.
  desk->SetCurrentTicketId(ticketId);
  if (auto conversation = window->GetTab(1)) conversation->Open();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ZendeskTab)
