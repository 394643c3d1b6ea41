/*
 * Keeps the player's own chat status and the players known to be banned from chat, and sends ban
 * and complaint requests to the server. The banned list starts from the reply that Initialize asks
 * for and grows with ban pushes; both routes go through HoldBanned, which keeps the list and its
 * two look-up sets in step. Pushes store their data first and fire their signal after, so handlers
 * read the new state.
 */
#include "state/client_chat_moderation_manager.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/time_span.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"

namespace orbisk {

ClientChatModerationManager::ClientChatModerationManager(const Lifetime& lifetime, RpcSource rpc, IStateUi& ui,
                                                         OwnId ownId, LineRemover removeLines, const ITimeZone& zone)
    : AClientManager(lifetime),
      _rpc(std::move(rpc)),
      _ui(ui),
      _ownId(std::move(ownId)),
      _removeLines(std::move(removeLines)),
      _zone(zone),
      _chatStatusChanged(lifetime),
      _chatUserBanned(lifetime) {}

// The connection is asked for anew at each call and not kept. Initialize goes to CurrentRpc
// itself, because it must pass quietly where this throws.
ActionServiceClient& ClientChatModerationManager::Rpc() const {
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The chat moderation has no connection to send requests on");
  return *rpc;
}

std::string ClientChatModerationManager::UnbanTime() const {
  return DataFormatEx::ToDateTimeString(_state ? _state->UnbanTime : 0, _zone);
}

Ref<Culture> ClientChatModerationManager::MyCulture() {
  auto culture = MakeRef<Culture>();
  culture->TwoLetterCode = LocalizationTerms::Language();
  return culture;
}

bool ClientChatModerationManager::IsUserBanned(std::int64_t userId) const { return _bannedIds.contains(userId); }

void ClientChatModerationManager::HoldBanned(const Ref<UserWithName>& user) {
  // The set compares record addresses, not players: two records for user 7 give two list entries
  // but one id. The raw pointers stay valid because the list holds a reference to each record.
  if (!_bannedRecords.insert(user.Get()).second) return;
  _bannedUserList.push_back(user);
  _bannedIds.insert(user->UserId);
}

engine::Routine ClientChatModerationManager::Initialize() {
  if (ActionServiceClient* rpc = CurrentRpc(_rpc)) {
    rpc->GetBannedChatUsers({})->Then(ManagerLifetime(), [this](const Ref<UsersWithNames>& reply) {
      // The three containers are emptied together, also for a null reply. An old address left in
      // the set could make HoldBanned refuse a new record allocated at the same place.
      _bannedUserList.clear();
      _bannedRecords.clear();
      _bannedIds.clear();
      if (!reply) return;
      for (const Ref<UserWithName>& user : reply->NamedUsers)
        if (user) HoldBanned(user);
    });
  }
  co_return;
}

void ClientChatModerationManager::ShowRefusal(const std::shared_ptr<IPromiseTask<Ref<BoolAck>>>& task) {
  task->Then(ManagerLifetime(), [this](const Ref<BoolAck>& ack) {
    // A missing acknowledgement counts as a refusal and is shown with the Empty message id.
    if (!ack || !ack->Result) _ui.ShowError(ack ? ack->ErrorMessageId : ErrorMessageId::Empty);
  });
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> ClientChatModerationManager::BanUser(const Ref<UserId>& userId,
                                                                                 std::int32_t hours) {
  auto ban = MakeRef<BanInfo>();
  ban->UserId = userId;
  // The span travels in ticks, so 24 hours are sent as 24 * kTicksPerHour.
  ban->TimeSpan = hours * kTicksPerHour;
  auto task = Rpc().InstantChatBan(ban);
  // The refusal is already shown from here; the caller's own continuation on the returned task
  // need not show it again.
  ShowRefusal(task);
  return task;
}

std::shared_ptr<IPromiseTask<Ref<ChatBlame>>> ClientChatModerationManager::GetUserForBan() {
  auto chat = MakeRef<ModeratorChat>();
  chat->Chat = ChatKind::Kingdom;
  chat->Culture = MyCulture();
  return Rpc().GetUserForBan(chat);
}

// Fills what both kinds of complaint share. Chat and Comment keep their defaults: the moderator
// variant sets them afterwards, the support variant sends them as they are.
Ref<ChatMessageInfo> ClientChatModerationManager::Blame(const Ref<ChatMessageEntry>& message) const {
  auto info = MakeRef<ChatMessageInfo>();
  info->Message = message;
  // Without a source for the own id, or while it gives none, FromUser keeps its default and the
  // complaint is still sent.
  if (const Ref<UserId> own = _ownId ? _ownId() : Ref<UserId>{}) info->FromUser = own->Id;
  info->Info = MakeRef<ModeratorChat>();
  info->Info->Culture = MyCulture();
  return info;
}

void ClientChatModerationManager::BlameMessageForModerator(const Ref<ChatMessageEntry>& message, ChatKind chatKind,
                                                           const std::string& comment) {
  auto info = Blame(message);
  info->Comment = comment;
  info->Info->Chat = chatKind;
  ShowRefusal(Rpc().BlameMessageForModerator(info));
}

void ClientChatModerationManager::BlameMessageForSupport(const Ref<ChatMessageEntry>& message) {
  ShowRefusal(Rpc().BlameMessageForSupport(Blame(message)));
}

void ClientChatModerationManager::ListenOnChatStatusChanged(const Lifetime& lifetime, std::function<void()> handler) {
  _chatStatusChanged.Subscribe(lifetime, std::move(handler));
}

void ClientChatModerationManager::ListenOnChatUserBanned(const Lifetime& lifetime,
                                                         std::function<void(const Ref<UserWithName>&)> handler) {
  _chatUserBanned.Subscribe(lifetime, std::move(handler));
}

void ClientChatModerationManager::OnChatStatusChanged(const Ref<ChatStatus>& status) {
  // A null status is stored too, after which the role reads as Regular.
  _state = status;
  _chatStatusChanged.Fire();
}

void ClientChatModerationManager::OnSomeUserBannedInChat(const Ref<ChatStatusChangedInfo>& info) {
  if (!info->Status || info->Status->Role != ChatRoleKind::Banned || !info->User) return;
  // Held before the event, so that a handler asking IsUserBanned gets true. A record already in
  // the list is not added again, yet the event still fires.
  HoldBanned(info->User);
  _chatUserBanned.Fire(info->User);
}

void ClientChatModerationManager::RemoveUserMessages(const Ref<ChatStatusChangedInfo>& info) {
  // Only lines are removed here; the banned list does not change.
  if (!info->User || !_removeLines) return;
  _removeLines(info->User->UserId);
}

}  // namespace orbisk
