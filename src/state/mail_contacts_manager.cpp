/*
 * Keeps a local copy of the private conversations, the blocked users and the favourites in step
 * with the server. A request goes out through Rpc(), and its reply handler, bound to
 * ManagerLifetime(), changes the copy; handlers that get a BoolAck leave it alone unless
 * Succeeded. Pushed mail and RemoveUserMessages change the copy without a request. Hold, Forget
 * and SetUnread write the held conversations and _unreadTotal together, so new code has to go
 * through them too, or the total drifts from the conversations.
 */
#include "state/mail_contacts_manager.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "net/action_service_client.h"

namespace orbisk {

namespace {

// A missing reply counts as a refusal, just like one whose Result is false.
bool Succeeded(const Ref<BoolAck>& ack) { return ack && ack->Result; }

// Compares the ids by value, since two different objects may name the same user. Two null ids do
// not match.
bool SameId(const Ref<UserId>& a, const Ref<UserId>& b) { return a && b && a->Id == b->Id; }

// Takes the last element as the newest message without comparing times. An empty conversation, or
// one whose last entry is null, gives 0 and so falls to the end of a newest-first order.
std::int64_t LastMessageTime(const MailContactsManager::Conversation& conversation) {
  return conversation->Messages.empty() || !conversation->Messages.back() ? 0
                                                                          : conversation->Messages.back()->TimeUtcTicks;
}

}  // namespace

MailContactsManager::MailContactsManager(const Lifetime& lifetime, RpcSource rpc, IStateUi& ui, IsPlayer isPlayer)
    : AClientManager(lifetime),
      _rpc(std::move(rpc)),
      _ui(ui),
      _isPlayer(std::move(isPlayer)),
      _bannedUsersListListeners(lifetime),
      _favoritesUsersListListeners(lifetime),
      _privateChatListeners(lifetime),
      _privateMessageListeners(lifetime) {}

ActionServiceClient& MailContactsManager::Rpc() const {
  // Looked up anew on each call and not kept in a member, so a request goes out on the connection
  // of that moment.
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The private mail has no connection to send requests on");
  return *rpc;
}

engine::Routine MailContactsManager::Initialize() {
  // Checked first because the three calls all go through Rpc(), which throws without a connection.
  // None of them waits for another's reply.
  if (CurrentRpc(_rpc)) {
    GetPrivateMails();
    RefreshBanUsersList();
    RefreshFavoritesUsersList();
  }
  co_return;
}

// The tabs' and the HUD's badges ask for the counts in every frame: the total is kept as the counts change, the
// favourites' found by looking up each favourite.
std::int64_t MailContactsManager::UnreadPrivateMessagesCount() const { return _unreadTotal; }

std::int64_t MailContactsManager::UnreadFavoritesMessagesCount() const {
  std::int64_t total = 0;
  for (std::size_t i = 0; i < _favoritesUsersList.size(); ++i) {
    const std::int64_t id = _favoritesUsersList[i]->Id;
    // A favourite listed twice counts once.
    const auto earlier = _favoritesUsersList.begin() + static_cast<std::ptrdiff_t>(i);
    // With favourites 7, 9, 7 and unread counts of 2 for 7 and 3 for 9, the second 7 is found
    // among the earlier entries, and the result is 5, not 7.
    if (std::any_of(_favoritesUsersList.begin(), earlier, [id](const Ref<UserId>& seen) { return seen->Id == id; }))
      continue;
    if (const Conversation* held = _privateMessages.Find(id)) total += (*held)->UnreadMessages;
  }
  return total;
}

std::int64_t MailContactsManager::UnreadConversationMessagesCount() const {
  return UnreadPrivateMessagesCount() - UnreadFavoritesMessagesCount();
}

std::uint32_t MailContactsManager::UnreadMessagesWith(std::int64_t userId) const {
  const Conversation* held = _privateMessages.Find(userId);
  return held ? (*held)->UnreadMessages : 0u;
}

std::vector<MailContactsManager::Conversation> MailContactsManager::Sorted(bool favorites) const {
  std::vector<Conversation> conversations;
  for (const auto& [id, conversation] : _privateMessages.Entries()) {
    if (!conversation->Messages.empty() && IsFavorite(conversation->SecondUserId) == favorites) {
      conversations.push_back(conversation);
    }
  }
  // The sort is stable, so conversations with equal last times keep the map's order and do not
  // swap places between calls.
  std::ranges::stable_sort(conversations, std::greater<>{}, LastMessageTime);
  return conversations;
}

std::vector<MailContactsManager::Conversation> MailContactsManager::GetConversations() const { return Sorted(false); }

std::vector<MailContactsManager::Conversation> MailContactsManager::GetFavorites() const { return Sorted(true); }

std::vector<MailContactsManager::Conversation> MailContactsManager::GetPrivateChats() const {
  return _privateMessages.Values();
}

bool MailContactsManager::IsFavorite(const Ref<UserId>& userId) const {
  return std::ranges::any_of(_favoritesUsersList,
                             [&](const Ref<UserId>& favorite) { return SameId(favorite, userId); });
}

bool MailContactsManager::IsUserBanned(const Ref<UserId>& userId) const {
  // User and UserId are read without a check here and in UnbanUser: RefreshBanUsersList, the one
  // place that fills the list, drops entries lacking either.
  return std::ranges::any_of(_bannedUsersList,
                             [&](const Ref<BannedUser>& banned) { return SameId(banned->User->UserId, userId); });
}

MailContactsManager::Conversation MailContactsManager::GetPrivateMessages(const Ref<UserId>& responder) {
  if (!responder) throw ArgumentNullError("responder");
  // A conversation begun by a pushed message is held as well, so it is returned as it stands and
  // no request is sent.
  if (const Conversation* held = _privateMessages.Find(responder->Id)) return *held;
  LoadPrivateMessages(responder);
  // The caller's empty list is not the object that the reply puts into the map. He gets the
  // fetched one from the private chat signal, or by asking again.
  return CreateNewMailList(responder, {});
}

ActionServiceClient::ReplyTask<PrivateMailbox> MailContactsManager::GetPrivateMails() {
  auto task = Rpc().GetPrivateMailbox({});
  task->Then(ManagerLifetime(), [this](const Ref<PrivateMailbox>& mailbox) {
    if (!mailbox) return;
    for (const auto& conversation : mailbox->Inbox) {
      // Without the other player's id there is no key to hold the conversation under.
      if (!conversation || !conversation->SecondUserId) continue;
      // Replaces a conversation already held under this id. Held conversations that the mailbox
      // does not mention stay.
      Hold(conversation->SecondUserId->Id, conversation);
      _loadedPrivateMessages.insert(conversation->SecondUserId->Id);
      _privateChatListeners.Fire(conversation);
    }
  });
  return task;
}

void MailContactsManager::RefreshBanUsersList() {
  Rpc().GetBannedUsers({})->Then(ManagerLifetime(), [this](const Ref<BannedUsersList>& reply) {
    _bannedUsersList.clear();
    if (reply) {
      // Copies the usable entries only; the other methods rely on this when they follow User and
      // UserId.
      std::ranges::copy_if(reply->Users, std::back_inserter(_bannedUsersList), [](const Ref<BannedUser>& banned) {
        return banned && banned->User && banned->User->UserId;
      });
    }
    _bannedUsersListListeners.Fire();
  });
}

void MailContactsManager::RefreshFavoritesUsersList() {
  Rpc().GetFavoriteUsers({})->Then(ManagerLifetime(), [this](const Ref<FavoriteUsersList>& reply) {
    _favoritesUsersList.clear();
    if (!reply) return;
    for (const auto& user : reply->Users) {
      // Null ids are kept out here and in AddUserToFavorites, which lets
      // UnreadFavoritesMessagesCount read each Id unchecked.
      if (user && user->UserId) _favoritesUsersList.push_back(user->UserId);
    }
  });
}

void MailContactsManager::LoadPrivateMessages(const Ref<UserId>& responder,
                                              std::function<void(const Conversation&)> handler) {
  if (!responder) return;
  // An id marked as loaded is also held: the mark is set right after Hold, and Forget clears both.
  // At() therefore finds the conversation.
  if (IsLoaded(responder)) {
    if (handler) handler(_privateMessages.At(responder->Id));
    return;
  }
  Rpc().GetPrivateMailList(responder)->Then(
      ManagerLifetime(), [this, responder, handler = std::move(handler)](const Ref<PrivateMailList>& reply) {
        Conversation conversation = reply ? reply : CreateNewMailList(responder, {});
        // Sorted tells favourites by SecondUserId, so a reply without it takes the id that was
        // asked for.
        if (!conversation->SecondUserId) conversation->SecondUserId = responder;
        if (!conversation->SecondUserName.HasValue()) {
          conversation->SecondUserName = std::to_string(responder->Id) + "_Name";
        }
        // Stored and marked before the signal and the handler run, so that either can already find
        // the conversation through the manager.
        Hold(responder->Id, conversation);
        _loadedPrivateMessages.insert(responder->Id);
        _privateChatListeners.Fire(conversation);
        if (handler) handler(conversation);
      });
}

// Nothing is added to the conversation here. PrivateMessageChanged accepts mail whose sender is
// the player and appends it like any other.
MailContactsManager::BoolTask MailContactsManager::PostPrivateChatMessage(const Ref<UserId>& responder,
                                                                          const std::string& message) {
  auto request = MakeRef<PrivateMailRequest>();
  request->Text = message;
  request->ToUserId = responder;
  return Rpc().PostPrivateMail(request);
}

MailContactsManager::BoolTask MailContactsManager::MarkPrivateChatAsRead(const Ref<UserId>& userId) {
  auto task = Rpc().MarkPrivateMailListAsRead(userId);
  task->Then(ManagerLifetime(), [this, userId](const Ref<BoolAck>& ack) {
    if (!Succeeded(ack) || !userId) return;
    // Looked up when the reply arrives, not when the request is sent, because the conversation may
    // have been replaced or removed in between.
    if (Conversation* held = _privateMessages.Find(userId->Id)) {
      SetUnread(**held, 0);
      _privateChatListeners.Fire(*held);
    }
  });
  return task;
}

// Null ids are dropped and duplicates kept: 5, null, 5 gives 5, 5. The reply handlers walk this
// same list, so they touch exactly the ids that were sent.
Ref<UserIds> MailContactsManager::IdsOf(const std::vector<Ref<UserId>>& ids) {
  auto list = MakeRef<UserIds>();
  for (const auto& id : ids) {
    if (id) list->Ids.push_back(id->Id);
  }
  return list;
}

MailContactsManager::BoolTask MailContactsManager::MarkPrivateChatsAsRead(const std::vector<Ref<UserId>>& ids) {
  auto list = IdsOf(ids);
  auto task = Rpc().MarkPrivateMailListsAsRead(list);
  task->Then(ManagerLifetime(), [this, list](const Ref<BoolAck>& ack) {
    if (!Succeeded(ack)) return;
    for (std::int64_t id : list->Ids) {
      if (Conversation* held = _privateMessages.Find(id)) SetUnread(**held, 0);
    }
  });
  return task;
}

void MailContactsManager::Hold(std::int64_t id, const Conversation& conversation) {
  // The old count is taken off before the new one is added: with a total of 10, replacing a
  // conversation with 4 unread by one with 1 gives 7. Storing the same object again leaves the
  // total as it was.
  if (const Conversation* held = _privateMessages.Find(id)) _unreadTotal -= (*held)->UnreadMessages;
  _unreadTotal += conversation->UnreadMessages;
  _privateMessages.Set(id, conversation);
}

void MailContactsManager::Forget(std::int64_t id) {
  // The count has to be read before Remove drops the conversation. Erasing the loaded mark makes a
  // later LoadPrivateMessages ask the server again.
  if (const Conversation* held = _privateMessages.Find(id)) _unreadTotal -= (*held)->UnreadMessages;
  _privateMessages.Remove(id);
  _loadedPrivateMessages.erase(id);
}

void MailContactsManager::SetUnread(PrivateMailList& conversation, std::uint32_t unread) {
  // The widening to 64 bits comes before the subtraction: going from 3 to 0 adds -3, where
  // unsigned 32-bit arithmetic would wrap to 4294967293. The conversation must be a held one, or
  // the total would count messages that no held conversation has.
  _unreadTotal += static_cast<std::int64_t>(unread) - conversation.UnreadMessages;
  conversation.UnreadMessages = unread;
}

MailContactsManager::BoolTask MailContactsManager::RemovePrivateChat(const Ref<UserId>& userId) {
  auto task = Rpc().RemovePrivateMailList(userId);
  task->Then(ManagerLifetime(), [this, userId](const Ref<BoolAck>& ack) {
    if (!Succeeded(ack) || !userId) return;
    const Conversation* held = _privateMessages.Find(userId->Id);
    if (!held) return;
    // This copy of the Ref keeps the conversation alive for the listeners; `held` points into the
    // map and must not be used after Forget.
    Conversation removed = *held;
    Forget(userId->Id);
    _privateChatListeners.Fire(removed);
  });
  return task;
}

MailContactsManager::BoolTask MailContactsManager::RemovePrivateChats(const std::vector<Ref<UserId>>& userIds) {
  auto list = IdsOf(userIds);
  auto task = Rpc().RemovePrivateMailLists(list);
  task->Then(ManagerLifetime(), [this, list](const Ref<BoolAck>& ack) {
    if (!Succeeded(ack)) return;
    for (std::int64_t id : list->Ids) Forget(id);
    // Fired once after the loop, so listeners see the map with all the chats gone.
    _privateChatListeners.Fire(Conversation{});
  });
  return task;
}

void MailContactsManager::ShowRefusal(const BoolTask& task) {
  task->Then(ManagerLifetime(), [this](const Ref<BoolAck>& ack) {
    // Without a reply there is no error id to pass on, so Empty is shown.
    if (!Succeeded(ack)) _ui.ShowError(ack ? ack->ErrorMessageId : ErrorMessageId::Empty);
  });
}

MailContactsManager::BoolTask MailContactsManager::BanUser(const Ref<UserId>& userId, const std::string& comment) {
  auto request = MakeRef<BanUserRequest>();
  request->User = userId;
  request->Comment = comment;
  auto task = Rpc().BanUser(request);
  task->Then(ManagerLifetime(), [this](const Ref<BoolAck>& ack) {
    // No entry is built locally. The new one comes with the refreshed list, and the listeners fire
    // when that second reply arrives.
    if (Succeeded(ack)) RefreshBanUsersList();
  });
  ShowRefusal(task);
  return task;
}

MailContactsManager::BoolTask MailContactsManager::UnbanUser(const Ref<UserId>& userId) {
  auto task = Rpc().UnBanUser(userId);
  task->Then(ManagerLifetime(), [this, userId](const Ref<BoolAck>& ack) {
    if (!Succeeded(ack)) return;
    std::erase_if(_bannedUsersList,
                  [&](const Ref<BannedUser>& banned) { return SameId(banned->User->UserId, userId); });
    _bannedUsersListListeners.Fire();
  });
  ShowRefusal(task);
  return task;
}

MailContactsManager::BoolTask MailContactsManager::AddUserToFavorites(const Ref<UserId>& userId) {
  auto task = Rpc().AddUserToFavorites(userId);
  task->Then(ManagerLifetime(), [this, userId](const Ref<BoolAck>& ack) {
    // Tested when the reply arrives, so of two quick requests for one user the second adds nothing
    // and fires nothing.
    if (!Succeeded(ack) || !userId || IsFavorite(userId)) return;
    _favoritesUsersList.push_back(userId);
    _favoritesUsersListListeners.Fire();
  });
  ShowRefusal(task);
  return task;
}

MailContactsManager::BoolTask MailContactsManager::RemoveUserFromFavorites(const Ref<UserId>& userId) {
  auto task = Rpc().RemoveUserFromFavorites(userId);
  task->Then(ManagerLifetime(), [this, userId](const Ref<BoolAck>& ack) {
    if (!Succeeded(ack)) return;
    // Removes every entry with the id, including repeats that the server's list may have held.
    std::erase_if(_favoritesUsersList, [&](const Ref<UserId>& favorite) { return SameId(favorite, userId); });
    _favoritesUsersListListeners.Fire();
  });
  ShowRefusal(task);
  return task;
}

MailContactsManager::BoolTask MailContactsManager::SetFavorite(const Ref<UserId>& userId, bool favorite) {
  return favorite ? AddUserToFavorites(userId) : RemoveUserFromFavorites(userId);
}

void MailContactsManager::ListenBannedUsersListChanged(const Lifetime& lifetime, std::function<void()> handler) {
  if (lifetime.IsTerminated()) return;
  _bannedUsersListListeners.Subscribe(lifetime, std::move(handler));
}

void MailContactsManager::ListenFavoritesUsersListCahnged(const Lifetime& lifetime, std::function<void()> handler) {
  _favoritesUsersListListeners.Subscribe(lifetime, std::move(handler));
}

void MailContactsManager::ListenPrivateMessageChanged(
    const Lifetime& lifetime, std::function<void(const Ref<UserId>&, const Ref<PrivateMailEntry>&)> handler) {
  if (lifetime.IsTerminated()) return;
  _privateMessageListeners.Subscribe(lifetime, std::move(handler));
}

void MailContactsManager::ListenPrivateChatCahnged(const Lifetime& lifetime,
                                                   std::function<void(const Conversation&)> handler) {
  _privateChatListeners.Subscribe(lifetime, std::move(handler));
}

MailContactsManager::Conversation MailContactsManager::CreateNewMailList(const Ref<UserId>& responder,
                                                                         const std::string& responderName) {
  auto conversation = MakeRef<PrivateMailList>();
  conversation->SecondUserId = responder;
  conversation->SecondUserName = responderName;
  return conversation;
}

void MailContactsManager::PrivateMessageChanged(const Ref<PrivateMailNotification>& mail) {
  const bool fromPlayer = _isPlayer && _isPlayer(mail->FromUserId);
  // Files both directions under the other player: if the player is 1, mail from 1 to 7 and mail
  // from 7 to 1 both go to key 7.
  const Ref<UserId>& key = fromPlayer ? mail->ToUserId : mail->FromUserId;
  if (!key) return;
  Conversation* held = _privateMessages.Find(key->Id);
  if (!held) {
    // The player's own first message names the conversation with his own name, the only one at hand; loading the
    // conversation replaces it with the server's.
    Hold(key->Id, CreateNewMailList(key, mail->FromUserName.Value()));
    held = _privateMessages.Find(key->Id);
  }
  // Shares ownership, so the conversation outlives a listener that removes it from the map.
  Conversation conversation = *held;
  auto entry = MakeRef<PrivateMailEntry>();
  entry->SenderUserId = mail->FromUserId;
  entry->Text = mail->Text;
  entry->TimeUtcTicks = mail->TimeUtcTicks;
  // Appended at the end, where LastMessageTime looks for the newest message.
  conversation->Messages.push_back(entry);
  if (!fromPlayer) SetUnread(*conversation, conversation->UnreadMessages + 1);
  _privateChatListeners.Fire(conversation);
  _privateMessageListeners.Fire(key, entry);
}

void MailContactsManager::RemoveUserMessages(std::int64_t userId) {
  auto byBanned = [&](const Ref<PrivateMailEntry>& message) {
    return message && message->SenderUserId && message->SenderUserId->Id == userId;
  };
  int changed = 0;
  for (const auto& [id, conversation] : _privateMessages.Entries()) {
    const auto removed = std::erase_if(conversation->Messages, byBanned);
    // The banned player's own conversation goes on even if nothing was erased, so its unread count
    // is still cleared.
    if (id != userId && removed == 0) continue;
    ++changed;
    // Only the other player's messages count as unread: in the banned player's own conversation none is left,
    // elsewhere the count falls by the messages removed.
    const auto unread = static_cast<std::size_t>(conversation->UnreadMessages);
    // With 5 unread and 2 removed, 3 remain. With 1 unread and 4 removed, min() limits the
    // subtraction to 1, and the result is 0 instead of wrapping around.
    SetUnread(*conversation, id == userId ? 0u : static_cast<std::uint32_t>(unread - std::min(removed, unread)));
  }
  // The signals wait until the walk over the map is over, since a listener may change the map. One
  // is fired for each conversation changed.
  for (int i = 0; i < changed; ++i) _privateChatListeners.Fire(Conversation{});
}

}  // namespace orbisk
