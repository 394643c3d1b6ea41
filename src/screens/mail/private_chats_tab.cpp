/*
 * Lists the contacts manager's conversations or favourites and sends it the deletions and read
 * marks made in the list. ActivateCore empties the card store, subscribes to the manager for the
 * time of the showing and then runs the base activation; a change reported later clears the chosen
 * key and refills. In the PC's list Refilled answers an empty key by choosing the first record and
 * opening it, so clearing the key is how the other methods ask for a new choice.
 */
#include "screens/mail/private_chats_tab.h"

#include <vector>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "state/mail_contacts_manager.h"
#include "state/player_state.h"
#include "ui/navigation/mail_navigation.h"

namespace orbisk {
namespace {

// Rows are keyed by plain numbers, while the manager and the server calls take UserId records.
Ref<UserId> IdOf(std::int64_t id) {
  auto user = MakeRef<UserId>();
  user->Id = id;
  return user;
}

std::vector<Ref<UserId>> IdsOf(const std::vector<std::int64_t>& keys) {
  std::vector<Ref<UserId>> ids;
  ids.reserve(keys.size());
  for (const std::int64_t key : keys) ids.push_back(IdOf(key));
  return ids;
}

}  // namespace

void Mails_PrivateChatsTab::Describe(engine::Members<Mails_PrivateChatsTab>& members) {
  using Self = Mails_PrivateChatsTab;
  members.Base<AMailTab<std::int64_t>>()
      .Property("isFavorites", &Self::isFavorites)
      .Property("NoMessages", &Self::NoMessages);
}

Collection Mails_PrivateChatsTab::Items() const {
  const auto& mail = State().MailContactsManager();
  const auto chats = isFavorites ? mail.GetFavorites() : mail.GetConversations();
  // With no conversation left, the panel beside the list must not go on showing one; a list
  // outside the panel has nothing to clear.
  if (chats.empty())
    if (IMailContactsPanel* panel = MailNavigation::ContactsPanelOf(Object())) panel->ClearContent();
  return Collection::Of(chats);
}

uint32_t Mails_PrivateChatsTab::GetNotificationsCount() const {
  if (!Game::HasState()) return 0;
  return static_cast<uint32_t>(Game::State().MailContactsManager().UnreadPrivateMessagesCount());
}

void Mails_PrivateChatsTab::ActivateCore(const std::any& data) {
  // Cards of the last showing are dropped, so online state and alliance are asked for anew.
  _cards.Clear();
  auto& mail = State().MailContactsManager();
  mail.ListenPrivateChatCahnged(Activation(), [this](const auto&) { OnPrivateChatChanged(); });
  mail.ListenPrivateMessageChanged(Activation(), [this](const auto&, const auto&) { OnPrivateChatChanged(); });
  // The favourites decide which list a conversation is in.
  mail.ListenFavoritesUsersListCahnged(Activation(), [this] { OnPrivateChatChanged(); });
  AMailTab::ActivateCore(data);
  // A key kept from an earlier showing opens its conversation again; without one this does
  // nothing.
  OpenActive();
}

void Mails_PrivateChatsTab::PrepareRow(AMailItem& item, const std::any& record, bool isNew) {
  // Given before the base prepares the row, because a Setup without the shared store asks through
  // the row's own and loses the one request per player.
  if (auto* row = dynamic_cast<Mail_PrivateChatItem*>(&item)) row->UseCards(_cards, Activation());
  AMailTab::PrepareRow(item, record, isNew);
}

void Mails_PrivateChatsTab::OnPrivateChatChanged() {
  _activeKey.reset();
  Refill();
}

void Mails_PrivateChatsTab::OpenActive() {
  if (!_activeKey) return;
  for (const auto& record : Records())
    if (GetKey(record) == *_activeKey)
      if (const auto chat = ConversationOf(record)) MailNavigation::ShowChatWith(Object(), chat->SecondUserId);
}

std::int64_t Mails_PrivateChatsTab::GetKey(const std::any& data) const {
  const auto chat = ConversationOf(data);
  // A record without a conversation or a second player gets key 0.
  return chat && chat->SecondUserId ? chat->SecondUserId->Id : 0;
}

bool Mails_PrivateChatsTab::IsRead(const std::any& data) const {
  const auto chat = ConversationOf(data);
  return chat && chat->UnreadMessages == 0;
}

void Mails_PrivateChatsTab::Remove() {
  const auto ids = CheckedIds();
  if (ids.empty()) return;
  // Whatever the answer, the rows follow the manager, which drops the conversations only on success.
  State().MailContactsManager().RemovePrivateChats(IdsOf(ids))->Then(Activation(), [this](const Ref<BoolAck>&) {
    _activeKey.reset();
    Refill();
  });
}

void Mails_PrivateChatsTab::MarkAsRead() {
  const auto ids = CheckedIds();
  if (ids.empty()) return;
  State().MailContactsManager().MarkPrivateChatsAsRead(IdsOf(ids))->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    // A refused or missing answer leaves the checks, the choice and the rows as they were.
    if (!ack || !ack->Result) return;
    SetCheckedAll(false);
    _activeKey.reset();
    Refill();
    // The manager tells no listener of a bulk mark: the panel's unread counts are shown again here.
    if (IMailContactsPanel* panel = MailNavigation::ContactsPanelOf(Object())) panel->RefreshCounters();
  });
}

void Mails_PrivateChatsTab::RemoveItem(const std::int64_t& key) {
  State().MailContactsManager().RemovePrivateChat(IdOf(key))->Then(Activation(), [this](const Ref<BoolAck>&) {
    // The control panel stays while some other row is still checked.
    _showControlPanel = CheckedAny();
    RaisePropertyChanged("ShowControlPanel");
  });
}

void Mails_PrivateChatsTab::MarkAsRead(const std::int64_t& key) {
  State().MailContactsManager().MarkPrivateChatAsRead(IdOf(key))->Then(Activation(), [this](const Ref<BoolAck>&) {
    _showControlPanel = CheckedAny();
    RaisePropertyChanged("ShowControlPanel");
  });
}

// ---- The PC's list

void Mails_PrivateChatsStandaloneTab::RowShown(AMailItem& item, const std::any& record) {
  (void)record;
  // Handles, not references: a click may come after the row or the list is gone, and the row may
  // hold another conversation by then, so it is read at the click.
  item.AddClick([self = engine::HandleOf(*this), row = engine::HandleOf(item)] {
    if (self && row)
      if (auto* chat = dynamic_cast<Mail_PrivateChatItem*>(row.Get())) self->ShowActiveDialog(*chat);
  });
}

void Mails_PrivateChatsStandaloneTab::Refilled() {
  // A list outside the contacts panel (the contacts window makes all its tabs at once) chooses nothing.
  if (_activeKey || Records().empty() || !MailNavigation::ContactsPanelOf(Object())) return;
  _activeKey = GetKey(Records().front());
  OpenActive();
}

void Mails_PrivateChatsStandaloneTab::ShowActiveDialog(Mail_PrivateChatItem& item) {
  if (Records().empty() || !item.Chat() || !item.Chat()->SecondUserId) return;
  // Set before the rows are bound again, so IsActiveKey already answers for the new choice. This
  // marks the choice and opens nothing itself.
  _activeKey = item.Chat()->SecondUserId->Id;
  if (!_infiniteScroll) return;
  for (const auto& shown : _infiniteScroll->VisibleObjs()) {
    auto row = shown.obj ? shown.obj->GetComponent<Mail_PrivateChatItem>() : engine::Handle<Mail_PrivateChatItem>();
    if (!row) continue;
    // Each visible row is told, so the earlier choice loses its highlight in the same pass.
    row->SetIsActive(row.Get() == &item);
    row->RebindAll();
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Mails_PrivateChatsTab)
ORBISK_REGISTER_COMPONENT(orbisk::Mails_PrivateChatsStandaloneTab)
