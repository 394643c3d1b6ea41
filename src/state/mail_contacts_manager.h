// MailContactsManager: the player's private conversations, one per other player, each with its messages and its
// count of unread messages, with the players blocked from private mail and the favourite contacts. The mailbox
// fetched at start-up gives whole conversations; a pushed message is appended to its conversation (made when none is
// held) and raises the unread count when another player sent it. The manager alone changes a held conversation's
// unread count and keeps their sum as it does, so that the badges, which ask for it in every frame, walk nothing.
// Listeners are signal subscriptions for the caller's lifetime within the manager's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/signal.h"
#include "gamedata/ordered_map.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/rpc_source.h"
#include "state/state_ui.h"

namespace orbisk {

class MailContactsManager final : public AClientManager {
 public:
  using Conversation = Ref<PrivateMailList>;
  using IsPlayer = std::function<bool(const Ref<UserId>&)>;
  using BoolTask = ActionServiceClient::ReplyTask<BoolAck>;

  // The UI front must live as long as the manager. `isPlayer` tells the player's own id.
  MailContactsManager(const Lifetime& lifetime, RpcSource rpc, IStateUi& ui, IsPlayer isPlayer);

  // Sends the mailbox, blacklist and favourites requests and ends at once. Nothing is sent without a connection.
  engine::Routine Initialize() override;

  const std::vector<Ref<BannedUser>>& BannedUsers() const noexcept { return _bannedUsersList; }
  const std::vector<Ref<UserId>>& Favorites() const noexcept { return _favoritesUsersList; }
  std::int64_t UnreadPrivateMessagesCount() const;
  std::int64_t UnreadFavoritesMessagesCount() const;
  std::int64_t UnreadConversationMessagesCount() const;
  // The unread messages of the conversation held with the player; none while none is held.
  std::uint32_t UnreadMessagesWith(std::int64_t userId) const;
  // The conversations with at least one message, newest last message first, without or with the favourites.
  std::vector<Conversation> GetConversations() const;
  std::vector<Conversation> GetFavorites() const;
  // Every conversation held, in the order they became known.
  std::vector<Conversation> GetPrivateChats() const;
  bool IsFavorite(const Ref<UserId>& userId) const;
  bool IsUserBanned(const Ref<UserId>& userId) const;
  // Whether the conversation arrived whole from the server.
  bool IsLoaded(const Ref<UserId>& userId) const { return userId && _loadedPrivateMessages.contains(userId->Id); }
  // The held conversation; otherwise a new empty one, not stored, while the whole one is fetched.
  Conversation GetPrivateMessages(const Ref<UserId>& responder);

  // Requests; InvalidOperationError without a connection. Replies are applied while the manager lives.
  ActionServiceClient::ReplyTask<PrivateMailbox> GetPrivateMails();
  void RefreshBanUsersList();
  void RefreshFavoritesUsersList();
  // The handler gets the conversation once it is whole: at once when it already is.
  void LoadPrivateMessages(const Ref<UserId>& responder, std::function<void(const Conversation&)> handler = {});
  BoolTask PostPrivateChatMessage(const Ref<UserId>& responder, const std::string& message);
  BoolTask MarkPrivateChatAsRead(const Ref<UserId>& userId);
  BoolTask MarkPrivateChatsAsRead(const std::vector<Ref<UserId>>& ids);
  BoolTask RemovePrivateChat(const Ref<UserId>& userId);
  BoolTask RemovePrivateChats(const std::vector<Ref<UserId>>& userIds);
  // Blocking, unblocking and favourites show a refusal.
  BoolTask BanUser(const Ref<UserId>& userId, const std::string& comment);
  BoolTask UnbanUser(const Ref<UserId>& userId);
  BoolTask AddUserToFavorites(const Ref<UserId>& userId);
  BoolTask RemoveUserFromFavorites(const Ref<UserId>& userId);
  BoolTask SetFavorite(const Ref<UserId>& userId, bool favorite);

  void ListenBannedUsersListChanged(const Lifetime& lifetime, std::function<void()> handler);
  void ListenFavoritesUsersListCahnged(const Lifetime& lifetime, std::function<void()> handler);
  // One new message, with the id of its conversation.
  void ListenPrivateMessageChanged(const Lifetime& lifetime,
                                   std::function<void(const Ref<UserId>&, const Ref<PrivateMailEntry>&)> handler);
  // A conversation changed; none when several may have.
  void ListenPrivateChatCahnged(const Lifetime& lifetime, std::function<void(const Conversation&)> handler);

  // The push PrivateMailReceived.
  void PrivateMessageChanged(const Ref<PrivateMailNotification>& mail);
  void PrivateChatChanged(const Conversation& conversation) { _privateChatListeners.Fire(conversation); }
  static Conversation CreateNewMailList(const Ref<UserId>& responder, const std::string& responderName);
  // A player banned from chat: his messages go, and so do those of them that were unread.
  void RemoveUserMessages(std::int64_t userId);

 private:
  ActionServiceClient& Rpc() const;
  static Ref<UserIds> IdsOf(const std::vector<Ref<UserId>>& ids);
  void ShowRefusal(const BoolTask& task);
  std::vector<Conversation> Sorted(bool favorites) const;
  // Holds the conversation under the id, in place of any held, and counts its unread messages.
  void Hold(std::int64_t id, const Conversation& conversation);
  void Forget(std::int64_t id);
  void SetUnread(PrivateMailList& conversation, std::uint32_t unread);

  RpcSource _rpc;
  IStateUi& _ui;
  IsPlayer _isPlayer;
  OrderedMap<std::int64_t, Conversation> _privateMessages;
  // The unread messages of every conversation held.
  std::int64_t _unreadTotal = 0;
  std::unordered_set<std::int64_t> _loadedPrivateMessages;
  std::vector<Ref<BannedUser>> _bannedUsersList;
  std::vector<Ref<UserId>> _favoritesUsersList;
  Signal<> _bannedUsersListListeners;
  Signal<> _favoritesUsersListListeners;
  Signal<Conversation> _privateChatListeners;
  Signal<Ref<UserId>, Ref<PrivateMailEntry>> _privateMessageListeners;
};

}  // namespace orbisk
