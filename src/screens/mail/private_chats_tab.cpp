#include "screens/mail/private_chats_tab.h"

#include <vector>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "state/mail_contacts_manager.h"
#include "state/player_state.h"
#include "ui/navigation/mail_navigation.h"

namespace orbisk {
namespace {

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
  if (chats.empty())
    if (IMailContactsPanel* panel = MailNavigation::ContactsPanelOf(Object())) panel->ClearContent();
  return Collection::Of(chats);
}

uint32_t Mails_PrivateChatsTab::GetNotificationsCount() const {
  if (!Game::HasState()) return 0;
  return static_cast<uint32_t>(Game::State().MailContactsManager().UnreadPrivateMessagesCount());
}

void Mails_PrivateChatsTab::ActivateCore(const std::any& data) {
  auto& mail = State().MailContactsManager();
  mail.ListenPrivateChatCahnged(Activation(), [this](const auto&) { OnPrivateChatChanged(); });
  mail.ListenPrivateMessageChanged(Activation(), [this](const auto&, const auto&) { OnPrivateChatChanged(); });
  // The favourites decide which list a conversation is in.
  mail.ListenFavoritesUsersListCahnged(Activation(), [this] { OnPrivateChatChanged(); });
  AMailTab::ActivateCore(data);
  if (_currentActiveItem) _currentActiveItem->OpenDetailInfo();
}

void Mails_PrivateChatsTab::OnPrivateChatChanged() {
  _currentActiveItem = {};
  ClearItemsAndRebindAll();
}

std::int64_t Mails_PrivateChatsTab::GetKey(const std::any& data) const {
  const auto chat = ConversationOf(data);
  return chat && chat->SecondUserId ? chat->SecondUserId->Id : 0;
}

void Mails_PrivateChatsTab::Remove() {
  const auto ids = CheckedIds();
  if (ids.empty()) return;
  // Whatever the answer, the rows follow the manager, which drops the conversations only on success.
  State().MailContactsManager().RemovePrivateChats(IdsOf(ids))->Then(Activation(), [this](const Ref<BoolAck>&) {
    _currentActiveItem = {};
    ClearItemsAndRebindAll();
  });
}

void Mails_PrivateChatsTab::MarkAsRead() {
  const auto ids = CheckedIds();
  if (ids.empty()) return;
  State().MailContactsManager().MarkPrivateChatsAsRead(IdsOf(ids))->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) return;
    {
      auto guard = _locker.Setup();
      for (const auto& [key, row] : std::vector(_items.begin(), _items.end()))
        if (row) row->SetChecked(false);
    }
    _currentActiveItem = {};
    ClearItemsAndRebindAll();
    // The manager tells no listener of a bulk mark: the panel's unread counts are shown again here.
    if (IMailContactsPanel* panel = MailNavigation::ContactsPanelOf(Object())) panel->RefreshCounters();
  });
}

void Mails_PrivateChatsTab::RemoveItem(const std::int64_t& key) {
  State().MailContactsManager().RemovePrivateChat(IdOf(key))->Then(Activation(), [this](const Ref<BoolAck>&) {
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

void Mails_PrivateChatsStandaloneTab::SetupItem(const engine::Handle<engine::SceneObject>& obj, const std::any& data,
                                                bool isNew) {
  auto item = obj ? obj->GetComponent<Mail_PrivateChatItem>() : engine::Handle<Mail_PrivateChatItem>();
  if (!item) return;
  _items[GetKey(data)] = item;
  const bool active = _currentActiveItem.Get() == item.Get();
  if (isNew) {
    AppendCheckHandler(*item);
    item->Init(data, false, active);
    item->AddClick([this, self = engine::HandleOf(*this), row = item] {
      if (self && row) ShowActiveDialog(*row);
    });
  } else {
    item->SetIsActive(active);
    item->Setup(data);
  }
  // A list outside the contacts panel (the contacts window makes all its tabs at once) chooses nothing.
  if (!_currentActiveItem && MailNavigation::ContactsPanelOf(Object())) {
    _currentActiveItem = item;
    item->OpenDetailInfo();
  }
}

void Mails_PrivateChatsStandaloneTab::ShowActiveDialog(Mail_PrivateChatItem& item) {
  if (_items.empty()) return;
  for (const auto& [key, row] : std::vector(_items.begin(), _items.end())) {
    if (!row) continue;
    row->SetIsActive(row.Get() == &item);
    row->RebindAll();
  }
  _currentActiveItem = engine::HandleOf(item);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Mails_PrivateChatsTab)
ORBISK_REGISTER_COMPONENT(orbisk::Mails_PrivateChatsStandaloneTab)
