/*
 * Keeps the lines of three chat rooms (language, kingdom and alliance), loads them page by page,
 * and passes on new lines and moderation changes. RoomOf maps a room to its list and two signals,
 * so first pages, history pages and pushed lines share one path each. A separate index of lines by
 * author serves bans and removals; it is built on first need, extended as lines arrive, and
 * dropped when a room's list is replaced or cleared. Changes reach the active-chat signal through
 * NotifyActiveChatChanged, which ignores rooms not on view. Posting a message adds no line here.
 */
#include "state/client_chat_manager.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "engine/prefs/preference_store.h"
#include "game/settings_manager.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "protocol/enum_info.h"
#include "state/client_chat_moderation_manager.h"

namespace orbisk {

namespace {

constexpr std::string_view kRemovedColor = "#c4b091";
constexpr ActiveChat kCycle[] = {ActiveChat::LanguageChat, ActiveChat::KingdomChat, ActiveChat::AllianceChat};

}  // namespace

// Builds a notice rather than a chat line: it carries the banned player's name and a time but sets
// no author id, so author look-ups pass it by.
ClientChatMessageEntry::ClientChatMessageEntry(const UserWithName& bannedUser, std::int64_t nowTicks)
    : IsBanMessage(true), _chatMessage(MakeRef<ChatMessageEntry>()) {
  _chatMessage->UserName = bannedUser.Name.Value();
  _chatMessage->TimeUtcTicks = nowTicks;
}

// The flag only picks what is shown; the original text stays in the entry.
RichText ClientChatMessageEntry::GetMessageText() const {
  if (IsRemovedByModerator) return RichText::Colored(RichText::Term("ChatModerationMessageRemoved"), kRemovedColor);
  return RichText::Plain(Text());
}

void ClientChatMessageEntry::CheckForModeration(const std::vector<Ref<UserWithName>>& banList) {
  if (!_chatMessage->UserId) return;
  // The flag is assigned, not just raised, so a list without the author clears an earlier mark;
  // the overload for one user can only set it.
  IsRemovedByModerator =
      std::ranges::any_of(banList, [&](const Ref<UserWithName>& user) { return IsBy(user->UserId); });
}

void ClientChatMessageEntry::CheckForModeration(const UserWithName& bannedUser) {
  if (IsBy(bannedUser.UserId)) IsRemovedByModerator = true;
}

ClientChatManager::ClientChatManager(const Lifetime& lifetime, RpcSource rpc, ClientChatModerationManager& moderation,
                                     engine::PreferenceStore* prefs, SettingsManager* settings, Alliance alliance,
                                     Clock now)
    : AClientManager(lifetime),
      _rpc(std::move(rpc)),
      _moderation(moderation),
      _prefs(prefs),
      _settings(settings),
      _alliance(std::move(alliance)),
      _now(std::move(now)),
      _activeChatListeners(lifetime),
      _languageChatListeners(lifetime),
      _kingdomChatListeners(lifetime),
      _allianceChatListeners(lifetime),
      _languageChatHistoryListeners(lifetime),
      _kingdomChatHistoryListeners(lifetime),
      _allianceChatHistoryListeners(lifetime) {
  // Any stored number is taken as it is; one outside the enum shows no room until the next switch.
  if (_prefs) {
    _activeChat = static_cast<ActiveChat>(_prefs->GetInt(ACIVE_CHAT_KEY, static_cast<int>(ActiveChat::KingdomChat)));
  }
  // Rooms start out marked, so NeedClearCache answers true for a room until CacheIsCleared is
  // called for it.
  _needClearCache = {
      {ActiveChat::KingdomChat, true}, {ActiveChat::LanguageChat, true}, {ActiveChat::AllianceChat, true}};
}

ActionServiceClient& ClientChatManager::Rpc() const {
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The chat has no connection to send requests on");
  return *rpc;
}

engine::Routine ClientChatManager::Initialize() {
  // The fetches are skipped without a connection because Rpc() would throw and the subscriptions
  // below would not be made.
  if (CurrentRpc(_rpc)) {
    GetLanguageChat();
    GetAllianceChat();
    GetKingdomChat();
  }
  const Lifetime& lifetime = ManagerLifetime();
  if (_alliance.SubscribeOnJoinAlliance)
    _alliance.SubscribeOnJoinAlliance(lifetime, [this] { OnAllianceChanged(true); });
  if (_alliance.SubscribeOnLeaveAlliance)
    _alliance.SubscribeOnLeaveAlliance(lifetime, [this] { OnAllianceChanged(false); });
  // The language room's request names the current language, so a change of language needs its
  // first page anew.
  if (_settings) _settings->ListenLanguageChange(lifetime, [this] { GetLanguageChat(); });
  _moderation.ListenOnChatUserBanned(lifetime, [this](const Ref<UserWithName>& user) { OnChatUserBanned(user); });
  co_return;
}

void ClientChatManager::OnAllianceChanged(bool joined) {
  _allianceChatMessages.clear();
  // The index counts alliance lines per author, so it must go together with the cleared list;
  // otherwise RemoveUserMessages would act on lines no longer held.
  ForgetAuthors();
  _needClearCache[ActiveChat::AllianceChat] = true;
  NotifyActiveChatChanged(ActiveChat::AllianceChat);
  if (joined && CurrentRpc(_rpc)) GetAllianceChat();
}

ClientChatManager::Room ClientChatManager::RoomOf(ActiveChat chat) {
  switch (chat) {
    case ActiveChat::LanguageChat:
      return {&_languageChatMessages, &_languageChatListeners, &_languageChatHistoryListeners};
    case ActiveChat::KingdomChat: return {&_kingdomChatMessages, &_kingdomChatListeners, &_kingdomChatHistoryListeners};
    case ActiveChat::AllianceChat:
      return {&_allianceChatMessages, &_allianceChatListeners, &_allianceChatHistoryListeners};
  }
  // Reached only for a number outside the enum, which a stored preference can bring into
  // _activeChat; the methods that pass _activeChat or a kind from outside check for null.
  return {nullptr, nullptr, nullptr};
}

ClientChatManager::Lines ClientChatManager::ActiveChatMessages() const {
  // The cast lets a const method reuse RoomOf; the list is only read, and a copy is returned.
  const Room room = const_cast<ClientChatManager*>(this)->RoomOf(_activeChat);
  return room.Messages ? *room.Messages : Lines{};
}

ClientChatManager::Lines ClientChatManager::LastActiveChatMessages() const {
  Lines last;
  const Lines* lines = const_cast<ClientChatManager*>(this)->RoomOf(_activeChat).Messages;
  if (!lines) return last;
  // Walks from the newest line back and inserts at the front, so the result keeps the room's
  // order. With lines A, B, C, D and C removed by a moderator, D is taken, C skipped and B put
  // before D, giving B, D.
  for (auto it = lines->rbegin(); it != lines->rend() && last.size() < 2; ++it) {
    if (!(*it)->IsBanMessage && !(*it)->IsRemovedByModerator) last.insert(last.begin(), *it);
  }
  return last;
}

ClientChatManager::Lines ClientChatManager::ConvertToClientList(
    const std::vector<Ref<ChatMessageEntry>>& messages) const {
  Lines lines;
  // A line whose author stands in the banned list is left out: one look-up in the moderation's set of banned ids
  // for each line, not a walk of the list.
  for (const auto& message : messages) {
    if (message->UserId && _moderation.IsUserBanned(message->UserId->Id)) continue;
    lines.push_back(MakeRef<ClientChatMessageEntry>(message));
  }
  return lines;
}

std::string ClientChatManager::LanguageName() const {
  return _settings ? _settings->Language() : std::string(EnumName(LanguageKind::English));
}

LanguageKind ClientChatManager::Language() const {
  return ParseEnum<LanguageKind>(LanguageName()).value_or(LanguageKind::English);
}

void ClientChatManager::SetCurrentActiveChat(ActiveChat chat) {
  // Choosing the room already on view writes no preference and fires nothing.
  if (chat == _activeChat) return;
  _activeChat = chat;
  if (_prefs) _prefs->SetInt(ACIVE_CHAT_KEY, static_cast<std::int32_t>(chat));
  NotifyActiveChatChanged(chat);
}

void ClientChatManager::SwitchActiveChat() {
  const auto* current = std::ranges::find(kCycle, _activeChat);
  // A room outside the enum starts the cycle from its end, so the language room comes next.
  std::size_t position = current == std::end(kCycle) ? std::size(kCycle) - 1 : current - std::begin(kCycle);
  // The loop ends because CanActivateChat refuses nothing but the alliance room. From the kingdom
  // room at position 1 without an alliance, position 2 is refused and (2 + 1) % 3 gives 0, the
  // language room.
  do {
    position = (position + 1) % std::size(kCycle);
  } while (!CanActivateChat(kCycle[position]));
  SetCurrentActiveChat(kCycle[position]);
  NotifyActiveChatChanged(_activeChat);
}

bool ClientChatManager::CanActivateChat(ActiveChat chat) const {
  return chat != ActiveChat::AllianceChat || (_alliance.HasAlliance && _alliance.HasAlliance());
}

// The key's presence alone counts, not its value; without a preference store the answer is always
// true.
bool ClientChatManager::CanShowRulesPopup() const { return !_prefs || !_prefs->HasKey(ChatRulesIsAcceptedKey); }

bool ClientChatManager::NeedClearCache(ActiveChat chat) const {
  const auto found = _needClearCache.find(chat);
  return found != _needClearCache.end() && found->second;
}

void ClientChatManager::CacheIsCleared(ActiveChat chat) {
  if (auto found = _needClearCache.find(chat); found != _needClearCache.end()) found->second = false;
}

ClientChatManager::Lines ClientChatManager::Received(const Ref<ChatMessageList>& reply) const {
  if (!reply) return {};
  std::vector<Ref<ChatMessageEntry>> authored;
  // Lines without an author id or a name are dropped here, before ConvertToClientList checks the
  // rest against the bans.
  std::ranges::copy_if(reply->Messages, std::back_inserter(authored), [](const Ref<ChatMessageEntry>& message) {
    return message && message->UserId && message->UserName.HasValue();
  });
  return ConvertToClientList(authored);
}

ActionServiceClient::ReplyTask<ChatMessageList> ClientChatManager::FirstPage(
    ActiveChat chat, ActionServiceClient::ReplyTask<ChatMessageList> task) {
  // The list is replaced when the reply arrives, so the old lines stay in the room until then; a
  // null reply empties it.
  task->Then(ManagerLifetime(), [this, chat](const Ref<ChatMessageList>& reply) {
    *RoomOf(chat).Messages = Received(reply);
    // Indexed lines may belong to the list just replaced; the next ban or removal rebuilds the
    // index from the current rooms.
    ForgetAuthors();
    NotifyActiveChatChanged(chat);
  });
  return task;
}

ActionServiceClient::ReplyTask<ChatMessageList> ClientChatManager::HistoryPage(
    ActiveChat chat, ActionServiceClient::ReplyTask<ChatMessageList> task) {
  task->Then(ManagerLifetime(), [this, chat](const Ref<ChatMessageList>& reply) {
    const Room room = RoomOf(chat);
    Lines older = Received(reply);
    // The older page goes in front of the held lines with its own order kept. The active-chat
    // signal is left alone; history listeners get just the added lines, or an empty list for a
    // null reply.
    room.Messages->insert(room.Messages->begin(), older.begin(), older.end());
    for (const Line& line : older) IndexAuthor(chat, line);
    room.History->Fire(older);
  });
  return task;
}

Ref<KingdomChatRequest> ClientChatManager::KingdomRequest(bool language, std::int64_t before) const {
  auto request = MakeRef<KingdomChatRequest>();
  // The kingdom and language rooms share one request type; the Language field is what tells them
  // apart, here and in PostRequest.
  if (language) request->Language = LanguageName();
  request->BeforeTicks = before;
  return request;
}

Ref<ChatMessageRequest> ClientChatManager::PostRequest(const std::string& message, bool language) const {
  auto request = MakeRef<ChatMessageRequest>();
  request->Text = message;
  if (language) request->Language = LanguageName();
  return request;
}

ActionServiceClient::ReplyTask<ChatMessageList> ClientChatManager::GetKingdomChat() {
  return FirstPage(ActiveChat::KingdomChat, Rpc().GetKingdomChat2(KingdomRequest(false, 0)));
}

ActionServiceClient::ReplyTask<ChatMessageList> ClientChatManager::GetLanguageChat() {
  return FirstPage(ActiveChat::LanguageChat, Rpc().GetKingdomChat2(KingdomRequest(true, 0)));
}

ActionServiceClient::ReplyTask<ChatMessageList> ClientChatManager::GetAllianceChat() {
  return FirstPage(ActiveChat::AllianceChat, Rpc().GetAllianceChat({}));
}

ActionServiceClient::ReplyTask<ChatMessageList> ClientChatManager::GetKingdomChatHistory(std::int64_t lastMessageTime) {
  return HistoryPage(ActiveChat::KingdomChat, Rpc().GetKingdomChat2(KingdomRequest(false, lastMessageTime)));
}

ActionServiceClient::ReplyTask<ChatMessageList> ClientChatManager::GetLanguageChatHistory(
    std::int64_t lastMessageTime) {
  return HistoryPage(ActiveChat::LanguageChat, Rpc().GetKingdomChat2(KingdomRequest(true, lastMessageTime)));
}

ActionServiceClient::ReplyTask<ChatMessageList> ClientChatManager::GetAllianceChatHistory(
    std::int64_t lastMessageTime) {
  auto before = MakeRef<orbisk::TimeUtcTicks>();
  before->UtcTicks = lastMessageTime;
  return HistoryPage(ActiveChat::AllianceChat, Rpc().GetAllianceChat_Next(before));
}

ActionServiceClient::ReplyTask<BoolAck> ClientChatManager::PostKingdomChatMessage(const std::string& message) {
  return Rpc().PostKingdomChatMessage(PostRequest(message, false));
}

ActionServiceClient::ReplyTask<BoolAck> ClientChatManager::PostLanguageChatMessage(const std::string& message) {
  return Rpc().PostKingdomChatMessage(PostRequest(message, true));
}

ActionServiceClient::ReplyTask<BoolAck> ClientChatManager::PostAllianceChatMessage(const std::string& message) {
  return Rpc().PostAllianceChatMessage(PostRequest(message, false));
}

ActionServiceClient::ReplyTask<BoolAck> ClientChatManager::PostMessageToActiveChat(const std::string& message) {
  switch (_activeChat) {
    case ActiveChat::LanguageChat: return PostLanguageChatMessage(message);
    case ActiveChat::KingdomChat: return PostKingdomChatMessage(message);
    case ActiveChat::AllianceChat: return PostAllianceChatMessage(message);
  }
  // For an active room outside the enum nothing is sent and the caller gets a null task.
  return nullptr;
}

void ClientChatManager::ListenActiveChat(const Lifetime& lifetime, std::function<void()> handler) {
  _activeChatListeners.Subscribe(lifetime, std::move(handler));
}

void ClientChatManager::ListenKingdomChatChange(const Lifetime& lifetime, std::function<void(const Line&)> handler) {
  _kingdomChatListeners.Subscribe(lifetime, std::move(handler));
}

void ClientChatManager::ListenLanguageChatChange(const Lifetime& lifetime, std::function<void(const Line&)> handler) {
  _languageChatListeners.Subscribe(lifetime, std::move(handler));
}

void ClientChatManager::ListenAllianceChatChange(const Lifetime& lifetime, std::function<void(const Line&)> handler) {
  _allianceChatListeners.Subscribe(lifetime, std::move(handler));
}

void ClientChatManager::ListenKingdomChatHistoryChange(const Lifetime& lifetime,
                                                       std::function<void(const Lines&)> handler) {
  _kingdomChatHistoryListeners.Subscribe(lifetime, std::move(handler));
}

void ClientChatManager::ListenLanguageChatHistoryChange(const Lifetime& lifetime,
                                                        std::function<void(const Lines&)> handler) {
  _languageChatHistoryListeners.Subscribe(lifetime, std::move(handler));
}

void ClientChatManager::ListenAllianceChatHistoryChange(const Lifetime& lifetime,
                                                        std::function<void(const Lines&)> handler) {
  _allianceChatHistoryListeners.Subscribe(lifetime, std::move(handler));
}

void ClientChatManager::ListenChatChangeByKind(const Lifetime& lifetime, std::function<void(const Line&)> handler,
                                               ActiveChat kind) {
  // An unknown kind has no signal, so the handler is dropped without an error.
  if (Signal<Line>* newLine = RoomOf(kind).NewLine) newLine->Subscribe(lifetime, std::move(handler));
}

void ClientChatManager::KingdomChatChangedNotification(const Ref<ChatMessageEntry>& message) {
  KingdomChatChanged(MakeRef<ClientChatMessageEntry>(message));
}

void ClientChatManager::AllinaceChatChangedNotification(const Ref<ChatMessageEntry>& message) {
  AllinaceChatChanged(MakeRef<ClientChatMessageEntry>(message));
}

void ClientChatManager::Append(ActiveChat chat, const Line& line) {
  const Room room = RoomOf(chat);
  // The line is stored and indexed before either signal fires, so handlers that read the room
  // already find it.
  room.Messages->push_back(line);
  IndexAuthor(chat, line);
  NotifyActiveChatChanged(chat);
  room.NewLine->Fire(line);
}

void ClientChatManager::IndexAuthor(ActiveChat chat, const Line& line) {
  // Until IndexAuthors has run this does nothing; the line is then picked up from its room's list
  // when the index is built.
  if (!_authorsIndexed || !line->UserId()) return;
  AuthorLines& lines = _linesByAuthor[line->UserId()->Id];
  // Alliance lines are just counted, as RemoveUserMessages needs to know whether there are any;
  // public lines are kept by reference because OnChatUserBanned marks them.
  if (chat == ActiveChat::AllianceChat) {
    ++lines.Alliance;
  } else {
    lines.Public.push_back(line);
  }
}

void ClientChatManager::IndexAuthors() {
  if (_authorsIndexed) return;
  // The flag is raised before the walk because IndexAuthor returns at once while it is down.
  _authorsIndexed = true;
  for (ActiveChat chat : {ActiveChat::KingdomChat, ActiveChat::LanguageChat, ActiveChat::AllianceChat})
    for (const Line& line : *RoomOf(chat).Messages) IndexAuthor(chat, line);
}

void ClientChatManager::ForgetAuthors() {
  _linesByAuthor.clear();
  _authorsIndexed = false;
}

void ClientChatManager::KingdomChatChanged(const Line& line) {
  // A pushed line without a language belongs to the kingdom room, one in the current language to
  // the language room; a line in another language enters neither.
  if (line->Language().empty()) {
    Append(ActiveChat::KingdomChat, line);
  } else if (line->Language() == LanguageName()) {
    Append(ActiveChat::LanguageChat, line);
  }
}

void ClientChatManager::AllinaceChatChanged(const Line& line) { Append(ActiveChat::AllianceChat, line); }

void ClientChatManager::OnChatUserBanned(const Ref<UserWithName>& user) {
  IndexAuthors();
  // The index shares the line objects with the rooms, so marking them here changes what the rooms
  // show. Alliance lines are left unmarked.
  if (auto found = _linesByAuthor.find(user->UserId); found != _linesByAuthor.end())
    for (const Line& line : found->second.Public) line->CheckForModeration(*user);
  // One notice object goes into both public rooms; without a clock its time is 0.
  auto banLine = MakeRef<ClientChatMessageEntry>(*user, _now ? _now().Ticks() : 0);
  Append(ActiveChat::KingdomChat, banLine);
  Append(ActiveChat::LanguageChat, banLine);
}

void ClientChatManager::RemoveUserMessages(std::int64_t userId) {
  IndexAuthors();
  const auto found = _linesByAuthor.find(userId);
  // A player with no line in any room changes no room, and no view needs building again.
  if (found == _linesByAuthor.end()) return;
  // Both facts are read before the erase, which invalidates found.
  const bool inPublic = !found->second.Public.empty();
  const bool inAlliance = found->second.Alliance > 0;
  _linesByAuthor.erase(found);
  const auto byAuthor = [&](const Line& line) { return line->IsBy(userId); };
  // The index does not tell the kingdom room from the language room, so both are searched.
  if (inPublic) {
    std::erase_if(_kingdomChatMessages, byAuthor);
    std::erase_if(_languageChatMessages, byAuthor);
  }
  if (inAlliance) std::erase_if(_allianceChatMessages, byAuthor);
  // Each room is marked for clearing and the active one notified, whether or not the player had
  // lines in that room.
  for (auto& [chat, clear] : _needClearCache) clear = true;
  NotifyActiveChatChanged(_activeChat);
}

void ClientChatManager::NotifyActiveChatChanged(ActiveChat changedChat) {
  if (changedChat == _activeChat) _activeChatListeners.Fire();
}

}  // namespace orbisk
