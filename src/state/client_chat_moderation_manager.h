// ClientChatModerationManager: the player's own standing in the public chat (role, and the end of a ban), the
// players banned from chat, and the moderation actions that the chat screens start. Another player's ban arrives
// as the push ChatStatusChanged and grows the banned list; the player's own new status arrives as YouBannedFromChat.
// Listeners are plain signal subscriptions for the caller's lifetime; the signals end with the manager's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/signal.h"
#include "core/time_zone.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/rpc_source.h"
#include "state/state_ui.h"

namespace orbisk {

class ClientChatModerationManager final : public AClientManager {
 public:
  // Takes every line of one author out of the chat rooms and the private mail.
  using LineRemover = std::function<void(std::int64_t userId)>;
  using OwnId = std::function<Ref<UserId>()>;

  // The UI front and the zone must live as long as the manager.
  ClientChatModerationManager(const Lifetime& lifetime, RpcSource rpc, IStateUi& ui, OwnId ownId,
                              LineRemover removeLines, const ITimeZone& zone);

  // The snapshot's status; fires nothing.
  void SetChatStatusState(const Ref<ChatStatus>& status) { _state = status; }
  // Regular while no status is held.
  ChatRoleKind CurrentChatRole() const noexcept { return _state ? _state->Role : ChatRoleKind::Regular; }
  bool IsModerator() const noexcept { return CurrentChatRole() == ChatRoleKind::Moderator; }
  bool IsBanned() const noexcept { return CurrentChatRole() == ChatRoleKind::Banned; }
  bool IsWarned() const noexcept { return CurrentChatRole() == ChatRoleKind::Warned; }
  // The end of the ban in the device's zone, "HH:mm dd/MM/yyyy"; time 0 while no status is held.
  std::string UnbanTime() const;
  // The current language of the texts, sent with the moderation requests.
  static Ref<Culture> MyCulture();
  // In order of arrival; a player banned twice stands twice.
  const std::vector<Ref<UserWithName>>& BannedUserList() const noexcept { return _bannedUserList; }
  // Whether the list holds that user id.
  bool IsUserBanned(std::int64_t userId) const;

  // Fetches the banned list and ends at once; the reply replaces the list. Nothing is sent without a connection.
  engine::Routine Initialize() override;

  // Bans a player from chat for `hours`; a refusal is shown. InvalidOperationError without a connection.
  std::shared_ptr<IPromiseTask<Ref<BoolAck>>> BanUser(const Ref<UserId>& userId, std::int32_t hours);
  // The next player for a moderator to judge; the reply is the caller's.
  std::shared_ptr<IPromiseTask<Ref<ChatBlame>>> GetUserForBan();
  // Reports a chat line to the moderators of that chat, or to support; a refusal is shown.
  void BlameMessageForModerator(const Ref<ChatMessageEntry>& message, ChatKind chatKind, const std::string& comment);
  void BlameMessageForSupport(const Ref<ChatMessageEntry>& message);

  void ListenOnChatStatusChanged(const Lifetime& lifetime, std::function<void()> handler);
  void ListenOnChatUserBanned(const Lifetime& lifetime, std::function<void(const Ref<UserWithName>&)> handler);

  // The push YouBannedFromChat: the player's own new status, whatever its role.
  void OnChatStatusChanged(const Ref<ChatStatus>& status);
  // The push ChatStatusChanged: only a ban counts; its player joins the list, then the banned event fires.
  void OnSomeUserBannedInChat(const Ref<ChatStatusChangedInfo>& info);
  // The push ChatUserRemovedAllMessagesNotification: that player's chat lines, then his private messages, go.
  void RemoveUserMessages(const Ref<ChatStatusChangedInfo>& info);

 private:
  ActionServiceClient& Rpc() const;
  Ref<ChatMessageInfo> Blame(const Ref<ChatMessageEntry>& message) const;
  void ShowRefusal(const std::shared_ptr<IPromiseTask<Ref<BoolAck>>>& task);

  RpcSource _rpc;
  IStateUi& _ui;
  OwnId _ownId;
  LineRemover _removeLines;
  const ITimeZone& _zone;
  Ref<ChatStatus> _state;
  Signal<> _chatStatusChanged;
  Signal<Ref<UserWithName>> _chatUserBanned;
  std::vector<Ref<UserWithName>> _bannedUserList;
  // The list's records and their players, so that a ban or a question costs one look-up, not a walk of the list.
  std::unordered_set<const UserWithName*> _bannedRecords;
  std::unordered_set<std::int64_t> _bannedIds;
  void HoldBanned(const Ref<UserWithName>& user);
};

}  // namespace orbisk
