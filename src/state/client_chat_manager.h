// ClientChatManager: the three public chat rooms (kingdom, language, alliance). Each room holds the lines received
// so far, oldest first: the newest page fetched at start-up replaces it, older pages go in front, pushed lines are
// appended. Lines of players banned from chat are left out of fetched pages; a ban that arrives later marks that
// player's kingdom and language lines as removed and adds one ban line to both rooms. The active room is kept in
// the device's preferences. Listeners are signal subscriptions for the caller's lifetime within the manager's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/enum_names.h"
#include "core/signal.h"
#include "gamedata/local_ticks.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/rpc_source.h"

namespace orbisk {

class ClientChatModerationManager;
class SettingsManager;
namespace engine {
class PreferenceStore;
}

// The rooms, in the order that SwitchActiveChat cycles through them.
enum class ActiveChat : std::int32_t { LanguageChat = 0, KingdomChat = 1, AllianceChat = 2 };
ORBISK_ENUM_NAMES(ActiveChat, LanguageChat, KingdomChat, AllianceChat)

// One line of a room: the received record with the client's two flags. A ban line has no author.
class ClientChatMessageEntry {
 public:
  explicit ClientChatMessageEntry(Ref<ChatMessageEntry> message) : _chatMessage(std::move(message)) {}
  // A ban line for that player, stamped `now`.
  ClientChatMessageEntry(const UserWithName& bannedUser, std::int64_t nowTicks);

  bool IsBanMessage = false;
  bool IsRemovedByModerator = false;

  const Ref<ChatMessageEntry>& GetChatMessageEntry() const noexcept { return _chatMessage; }
  std::int64_t TimeUtcTicks() const { return _chatMessage->TimeUtcTicks; }
  const std::string& Text() const { return _chatMessage->Text.Value(); }
  const Ref<orbisk::UserId>& UserId() const { return _chatMessage->UserId; }
  const std::string& UserName() const { return _chatMessage->UserName.Value(); }
  std::uint32_t VipLevel() const { return _chatMessage->VipLevel; }
  AllianceMemberRank MemberRank() const { return _chatMessage->MemberRank; }
  const std::string& Language() const { return _chatMessage->Language; }

  // What a line shows: the removal notice, coloured, for a line removed by a moderator; else its own text, which
  // stays literal.
  RichText GetMessageText() const;
  // Removed when the author stands in the list; a line without an author keeps its flag.
  void CheckForModeration(const std::vector<Ref<UserWithName>>& banList);
  // Removed when the author is that player; other lines keep their flag.
  void CheckForModeration(const UserWithName& bannedUser);
  bool IsBy(std::int64_t userId) const { return _chatMessage->UserId && _chatMessage->UserId->Id == userId; }

 private:
  Ref<ChatMessageEntry> _chatMessage;
};

class ClientChatManager final : public AClientManager {
 public:
  using ActiveChat = orbisk::ActiveChat;
  using Line = Ref<ClientChatMessageEntry>;
  using Lines = std::vector<Line>;
  using Clock = std::function<LocalTicks()>;

  static constexpr std::string_view ACIVE_CHAT_KEY = "ACIVE_CHAT_KEY";
  static constexpr std::string_view ChatRulesIsAcceptedKey = "ChatRulesIsAccepted";

  // What the chat reads of the player's alliance; each may be empty (no alliance, no joined event).
  struct Alliance {
    std::function<bool()> HasAlliance;
    std::function<void(const Lifetime&, std::function<void()>)> SubscribeOnJoinAlliance;
    std::function<void(const Lifetime&, std::function<void()>)> SubscribeOnLeaveAlliance;
  };

  // The moderation, and the preferences and settings when given, must live as long as the manager. Without
  // preferences the active room starts as the kingdom room and is not kept; without settings the language is
  // English.
  ClientChatManager(const Lifetime& lifetime, RpcSource rpc, ClientChatModerationManager& moderation,
                    engine::PreferenceStore* prefs, SettingsManager* settings, Alliance alliance, Clock now);

  // Fetches the first page of the three rooms without waiting, and listens to joining and leaving an alliance, to
  // the language and to bans. Joining or leaving empties the alliance room and marks it for clearing, so that no
  // view keeps the old alliance's lines; joining then fetches the new room. Without a connection nothing is fetched.
  engine::Routine Initialize() override;

  const Lines& GetKingdomChatMessages() const noexcept { return _kingdomChatMessages; }
  const Lines& GetLanguageChatMessages() const noexcept { return _languageChatMessages; }
  const Lines& GetAllianceChatMessages() const noexcept { return _allianceChatMessages; }
  // The active room's lines; none for a stored room outside the enum.
  Lines ActiveChatMessages() const;
  // At most the last two lines of the active room that are neither ban lines nor removed, in room order.
  Lines LastActiveChatMessages() const;
  // Wraps each record and drops the lines of players in the banned list.
  Lines ConvertToClientList(const std::vector<Ref<ChatMessageEntry>>& messages) const;
  // The interface language, whose name is the language room's name on the wire.
  LanguageKind Language() const;
  std::string LanguageName() const;

  ActiveChat CurrentActiveChat() const noexcept { return _activeChat; }
  // Stores, persists and tells the listeners when the room differs.
  void SetCurrentActiveChat(ActiveChat chat);
  ChatKind ActiveChatKind() const noexcept {
    return _activeChat == ActiveChat::AllianceChat ? ChatKind::Alliance : ChatKind::Kingdom;
  }
  // Moves to the next room that may be active, in the order language, kingdom, alliance.
  void SwitchActiveChat();
  // False only for the alliance room while the player has no alliance.
  bool CanActivateChat(ActiveChat chat) const;
  bool CanShowRulesPopup() const;
  bool NeedClearCache(ActiveChat chat) const;
  void CacheIsCleared(ActiveChat chat);

  // Requests; each reply is applied while the manager lives and the task is returned for the caller to continue.
  // InvalidOperationError without a connection.
  ActionServiceClient::ReplyTask<ChatMessageList> GetKingdomChat();
  ActionServiceClient::ReplyTask<ChatMessageList> GetLanguageChat();
  ActionServiceClient::ReplyTask<ChatMessageList> GetAllianceChat();
  ActionServiceClient::ReplyTask<ChatMessageList> GetKingdomChatHistory(std::int64_t lastMessageTime);
  ActionServiceClient::ReplyTask<ChatMessageList> GetLanguageChatHistory(std::int64_t lastMessageTime);
  ActionServiceClient::ReplyTask<ChatMessageList> GetAllianceChatHistory(std::int64_t lastMessageTime);
  // The player's own line is shown when the server pushes it back.
  ActionServiceClient::ReplyTask<BoolAck> PostKingdomChatMessage(const std::string& message);
  ActionServiceClient::ReplyTask<BoolAck> PostLanguageChatMessage(const std::string& message);
  ActionServiceClient::ReplyTask<BoolAck> PostAllianceChatMessage(const std::string& message);
  // None for a stored room outside the enum.
  ActionServiceClient::ReplyTask<BoolAck> PostMessageToActiveChat(const std::string& message);

  // The active room changed, or its lines did.
  void ListenActiveChat(const Lifetime& lifetime, std::function<void()> handler);
  void ListenKingdomChatChange(const Lifetime& lifetime, std::function<void(const Line&)> handler);
  void ListenLanguageChatChange(const Lifetime& lifetime, std::function<void(const Line&)> handler);
  void ListenAllianceChatChange(const Lifetime& lifetime, std::function<void(const Line&)> handler);
  // A history page, as the lines put in front.
  void ListenKingdomChatHistoryChange(const Lifetime& lifetime, std::function<void(const Lines&)> handler);
  void ListenLanguageChatHistoryChange(const Lifetime& lifetime, std::function<void(const Lines&)> handler);
  void ListenAllianceChatHistoryChange(const Lifetime& lifetime, std::function<void(const Lines&)> handler);
  // The new-line listener of that room; nothing for a value outside the enum.
  void ListenChatChangeByKind(const Lifetime& lifetime, std::function<void(const Line&)> handler, ActiveChat kind);

  // The pushes KingdomChatMessageReceived and AllianceChatMessageReceived.
  void KingdomChatChangedNotification(const Ref<ChatMessageEntry>& message);
  void AllinaceChatChangedNotification(const Ref<ChatMessageEntry>& message);
  void KingdomChatChanged(const Line& line);
  void AllinaceChatChanged(const Line& line);

  // Called through the moderation: a player was banned, or all his lines are to go.
  void OnChatUserBanned(const Ref<UserWithName>& user);
  void RemoveUserMessages(std::int64_t userId);

 private:
  struct Room {
    Lines* Messages;
    Signal<Line>* NewLine;
    Signal<Lines>* History;
  };
  Room RoomOf(ActiveChat chat);
  ActionServiceClient& Rpc() const;
  ActionServiceClient::ReplyTask<ChatMessageList> FirstPage(ActiveChat chat,
                                                            ActionServiceClient::ReplyTask<ChatMessageList> task);
  ActionServiceClient::ReplyTask<ChatMessageList> HistoryPage(ActiveChat chat,
                                                              ActionServiceClient::ReplyTask<ChatMessageList> task);
  Lines Received(const Ref<ChatMessageList>& reply) const;
  Ref<KingdomChatRequest> KingdomRequest(bool language, std::int64_t before) const;
  Ref<ChatMessageRequest> PostRequest(const std::string& message, bool language) const;
  void Append(ActiveChat chat, const Line& line);
  // The rooms' lines by their author, built when a ban or a removal first needs it and kept as lines come and go;
  // a room's lines replaced or emptied make it be built again at the next need.
  void IndexAuthor(ActiveChat chat, const Line& line);
  void IndexAuthors();
  void ForgetAuthors();
  void NotifyActiveChatChanged(ActiveChat changedChat);
  void OnAllianceChanged(bool joined);

  RpcSource _rpc;
  ClientChatModerationManager& _moderation;
  engine::PreferenceStore* _prefs;
  SettingsManager* _settings;
  Alliance _alliance;
  Clock _now;
  Lines _kingdomChatMessages;
  Lines _languageChatMessages;
  Lines _allianceChatMessages;
  Signal<> _activeChatListeners;
  Signal<Line> _languageChatListeners;
  Signal<Line> _kingdomChatListeners;
  Signal<Line> _allianceChatListeners;
  Signal<Lines> _languageChatHistoryListeners;
  Signal<Lines> _kingdomChatHistoryListeners;
  Signal<Lines> _allianceChatHistoryListeners;
  std::map<ActiveChat, bool> _needClearCache;
  // A ban marks the kingdom's and language's lines only; of the alliance's the count tells a removal to go there.
  struct AuthorLines {
    std::vector<Line> Public;
    std::size_t Alliance = 0;
  };
  std::unordered_map<std::int64_t, AuthorLines> _linesByAuthor;
  bool _authorsIndexed = false;
  ActiveChat _activeChat = ActiveChat::KingdomChat;
};

}  // namespace orbisk
