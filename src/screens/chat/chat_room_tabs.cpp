/*
 * Shows the kingdom, language and alliance chats in a recycled list and sends the player's lines
 * to them. On activation AChatTabNew finds its parts, lets the room's subclass make itself active,
 * drops a stale cache, takes the manager's lines it does not hold yet and then listens for new
 * lines and history pages. The list is drawn from _itemsCache, read from its end, and needs
 * RefreshContent after a change. Room() picks the manager's calls, while the subclasses add what
 * is particular to a room. ChatBottomSendPanel stands apart and hands its text to a callback.
 */
#include "screens/chat/chat_room_tabs.h"

#include <algorithm>
#include <utility>

#include "core/enum_names.h"
#include "core/text_format.h"
#include "engine/scene/routine.h"
#include "engine/templates/component_members.h"
#include "engine/ui/input_field.h"
#include "game/game.h"
#include "model/icons/icon_preloader.h"
#include "model/localization/localization_terms.h"
#include "model/players/alliance_ex.h"
#include "model/players/user_info_ex.h"
#include "net/rpc_client2.h"
#include "screens/chat/a_chat_tab.h"
#include "screens/chat/chat_moderation.h"
#include "screens/chat/chat_rows.h"
#include "state/alliances_manager.h"
#include "state/client_chat_moderation_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/navigation/chat_navigation.h"
#include "ui/navigation/markers_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {
// Searches depth first and returns the first match, or an empty handle. The root's own name is not
// tested, and a match deep inside an earlier child wins over a later direct child of the same
// name.
engine::Handle<engine::SceneObject> FindByName(const engine::SceneObject& root, std::string_view name) {
  for (const auto& child : root.Children()) {
    if (!child) continue;
    if (child->Name() == name) return child;
    if (auto found = FindByName(*child, name)) return found;
  }
  return {};
}
}  // namespace

// Names only the scene handles, so a copy does not take over the cached lines or the typed text of
// the tab it was made from.
AChatTabNew::AChatTabNew(const AChatTabNew& other)
    : Tab(other),
      KeyboardFrame(other.KeyboardFrame),
      _inputField(other._inputField),
      _infiniteScroll(other._infiniteScroll),
      _itemsContainer(other._itemsContainer),
      _templateMyMessage(other._templateMyMessage),
      _templateOtherMessage(other._templateOtherMessage),
      _templateLine(other._templateLine),
      _templateLoader(other._templateLoader),
      _templateBan(other._templateBan) {}

void AChatTabNew::Describe(engine::Members<AChatTabNew>& members) {
  using Self = AChatTabNew;
  members.Base<Tab>()
      .Field("KeyboardFrame", &Self::KeyboardFrame)
      .Field("_inputField", &Self::_inputField)
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_templateMyMessage", &Self::_templateMyMessage)
      .Field("_templateOtherMessage", &Self::_templateOtherMessage)
      .Field("_templateLine", &Self::_templateLine)
      .Field("_templateLoader", &Self::_templateLoader)
      .Field("_templateBan", &Self::_templateBan)
      .Property("MessageText", &Self::MessageText, &Self::SetMessageText)
      .Property("SendEnable", &Self::SendEnable)
      .Property("IsBanned", &Self::IsBanned)
      .Property("UnbanTime", &Self::UnbanTime)
      .Property("IsWarned", &Self::IsWarned)
      .Property("UseBanAndWarning", &Self::UseBanAndWarning)
      .ForCode()
      .Property("IsEmpty", &Self::IsEmpty)
      .Action("SendChatMessage", &Self::SendChatMessage)
      .Action("AddMarker", &Self::AddMarker);
}

void AChatTabNew::SetMessageText(const std::string& text) {
  if (_messageText == text) return;
  _messageText = text;
  RaisePropertyChanged("MessageText");
}

// UseBanAndWarning is tested first, so a room without bans does not ask the moderation manager and
// reads as neither banned nor warned.
bool AChatTabNew::IsBanned() const { return UseBanAndWarning() && State().ModerationManager().IsBanned(); }
bool AChatTabNew::IsWarned() const { return UseBanAndWarning() && State().ModerationManager().IsWarned(); }
// Two separate reasons can switch sending off: a post still in flight and a ban. Since the ban is
// read anew on each call, lifting it needs no change to _sendEnable, only a rebind.
bool AChatTabNew::SendEnable() const { return _sendEnable && !IsBanned(); }

std::string AChatTabNew::UnbanTime() const {
  return Format(LocalizationTerms::Get("ChatModerationBan_Banner"), State().ModerationManager().UnbanTime());
}

// The context points into the player's state, both through Zone and through the captured
// reference, so it must not outlive that state. It also fixes the current time, which is why
// callers build a new one for each change instead of keeping it.
ChatListContext AChatTabNew::ListContext() const {
  const PlayerState& state = State();
  return ChatListContext{.Zone = &state.TimeZone(),
                         .UtcNow = state.WallClock().UtcNow(),
                         .IsPlayer = [&state](const Ref<UserId>& id) { return state.IsPlayer(id); }};
}

// The two are reset together. If the time stayed at 500 after the lines were dropped, the next
// activation would pass over the manager's lines at 300 and 500 as already taken, and they would
// be missing from the list.
void AChatTabNew::ClearList() {
  _itemsCache.clear();
  _lastTimeUtcTicks = 0;
}

// Fills only the handles that are still empty, so parts already bound are kept and a later
// activation does not search for them again. Inactive objects are included in the component
// searches. RebuildContent is called only for a scroll found here.
void AChatTabNew::FindParts() {
  const auto& self = Object();
  if (!_infiniteScroll) {
    _infiniteScroll = self.GetComponentInChildren<InfiniteScroll>(engine::Inactive::Include);
    if (_infiniteScroll) _infiniteScroll->RebuildContent(*this);
  }
  if (!_inputField) _inputField = self.GetComponentInChildren<engine::ui::InputField>(engine::Inactive::Include);
  // The component type is taken from the handle that is passed in, so one lambda serves the
  // different row templates. A name that is not found leaves the handle empty, and GetListItem
  // copes with that.
  const auto find = [&self]<class T>(engine::Handle<T>& field, std::string_view name) {
    if (field) return;
    if (auto found = FindByName(self, name)) field = found->template GetComponent<T>();
  };
  find(_templateMyMessage, "ChatRowMy");
  find(_templateOtherMessage, "ChatRowOther");
  find(_templateLine, "ChatRowDay");
  find(_templateLoader, "ChatRowLoader");
  find(_templateBan, "ChatRowBan");
}

void AChatTabNew::ActivateCore(const std::any&) {
  FindParts();
  // Comes before the cache is looked at, because the language room may clear its list here; the
  // copying below then starts from time 0 and takes the whole room again.
  ActivateRoom();
  ClientChatManager& chat = State().ChatManager();
  ClearCacheIfNeeded();
  const ClientChatManager::Lines* room = nullptr;
  switch (Room()) {
    case ActiveChat::KingdomChat: room = &chat.GetKingdomChatMessages(); break;
    case ActiveChat::LanguageChat: room = &chat.GetLanguageChatMessages(); break;
    case ActiveChat::AllianceChat: room = &chat.GetAllianceChatMessages(); break;
  }
  if (room) {
    std::vector<ClientChatManager::Line> fresh;
    // Only lines later than the newest one taken are added, which keeps a reopened tab from
    // showing lines twice. With 500 as the last time, lines at 400 and 500 are passed over and one
    // at 510 is added.
    std::ranges::copy_if(*room, std::back_inserter(fresh),
                         [this](const auto& line) { return line->TimeUtcTicks() > _lastTimeUtcTicks; });
    // The loader goes in before the lines, at position 0 of the cache, which the list reaches at
    // its highest index. A cache that already has entries gets no second one.
    if (_itemsCache.empty() && !fresh.empty()) _itemsCache.push_back(ChatMessageContainer::CreateLoader(fresh.front()));
    for (const auto& line : fresh) UpdateItem(line);
  }
  // Subscribing after the copy means that the listeners find a cache already filled with what the
  // manager held.
  SubscribeToChatChanged(Activation());
  // Enter in the line sends it, as the Send button does, and leaves the line ready for the next one.
  if (_inputField) {
    // The submitted string is ignored: SendChatMessage reads _messageText, the same value the Send
    // button uses. The field's handle is tested again after the send before the routine that
    // restores its focus is started.
    _inputField->onSubmit.AddListener(Activation(), [self = engine::HandleOf(*this)](const std::string&) {
      if (!self) return;
      self->SendChatMessage();
      if (self->_inputField) self->StartRoutine(ChatSendLine::FocusOnTheNextFrame(self->_inputField));
    });
  }
  // IsBanned, IsWarned and SendEnable are computed when read, so a change of status shows only
  // after a rebind.
  if (UseBanAndWarning()) State().ModerationManager().ListenOnChatStatusChanged(Activation(), [this] { RebindAll(); });
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
  // The reply to a post is bound to the activation that sent it. A tab that was left with a post
  // in flight would not hear that reply, so sending is switched on again here.
  _sendEnable = true;
  ChatNavigation::SetCopyNameTarget(Activation(), [self = engine::HandleOf(*this)](const std::string& name) {
    if (self) self->OnCopyPlayerName(name);
  });
  MakeBindReadyAndRebindAll();
  if (chat.CanShowRulesPopup()) {
    WidgetServices::OpenPopup(PopupId::ChatRulesPopup,
                              ChatRulesContent::Data{._popupResult = [self = engine::HandleOf(*this)](bool accepted) {
                                if (self) self->OnRulesPopupResult(accepted);
                              }});
  }
}

// Acceptance needs nothing more, since ChatRulesContent has stored it before calling back. A
// refusal closes the windows, so the chat does not stay open behind the declined rules.
void AChatTabNew::OnRulesPopupResult(bool accepted) {
  if (accepted) return;
  if (auto* window = ParentWindow(); window && window->Manager()) window->Manager()->CloseAll();
}

// The manager keeps the request to clear for each room until it is told that it was met. The list
// is emptied first and the request is withdrawn after, so a room that is not on screen still finds
// it at its next activation.
void AChatTabNew::ClearCacheIfNeeded() {
  ClientChatManager& chat = State().ChatManager();
  if (!chat.NeedClearCache(Room())) return;
  ClearList();
  chat.CacheIsCleared(Room());
}

// The listeners capture a bare this and depend on the lifetime to end them with the activation.
// Both lambdas are the same for the three rooms; only the manager's calls differ.
void AChatTabNew::SubscribeToChatChanged(const Lifetime& lifetime) {
  ClientChatManager& chat = State().ChatManager();
  auto onLine = [this](const ClientChatManager::Line& line) { OnChatChanged(line); };
  auto onPage = [this](const ClientChatManager::Lines& page) { OnChatReceiveHistory(page); };
  switch (Room()) {
    case ActiveChat::KingdomChat:
      chat.ListenKingdomChatChange(lifetime, onLine);
      chat.ListenKingdomChatHistoryChange(lifetime, onPage);
      break;
    case ActiveChat::LanguageChat:
      chat.ListenLanguageChatChange(lifetime, onLine);
      chat.ListenLanguageChatHistoryChange(lifetime, onPage);
      break;
    case ActiveChat::AllianceChat:
      chat.ListenAllianceChatChange(lifetime, onLine);
      chat.ListenAllianceChatHistoryChange(lifetime, onPage);
      break;
  }
  // A room emptied meanwhile (a purge, a change of alliance) is built again from what the manager holds.
  chat.ListenActiveChat(lifetime, [this] {
    // A notice about the active chat need not concern a clearing of this room, so the manager is
    // asked first and the list is left alone if nothing is to be cleared.
    if (!State().ChatManager().NeedClearCache(Room())) return;
    ClearCacheIfNeeded();
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
    RebindAll();
  });
}

void AChatTabNew::UpdateItem(const ClientChatManager::Line& message) {
  // The maximum keeps a line that arrives out of order from moving the mark back: after 510, a
  // line at 505 leaves it at 510.
  _lastTimeUtcTicks = std::max(_lastTimeUtcTicks, message->TimeUtcTicks());
  ChatUtils::AddNewMessage(_itemsCache, message, ListContext());
}

void AChatTabNew::OnChatChanged(const ClientChatManager::Line& message) {
  // The first line of an empty room gets a loader ahead of it, as on activation, so the room can
  // ask for older lines.
  if (_itemsCache.empty()) _itemsCache.push_back(ChatMessageContainer::CreateLoader(message));
  UpdateItem(message);
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
  RaisePropertyChanged("IsEmpty");
}

void AChatTabNew::OnChatReceiveHistory(const ClientChatManager::Lines& messages) {
  // The old loader leaves even when the page is empty, in which case nothing is added after it. It
  // must go before the older lines are put in, or it would end up among them.
  std::erase_if(_itemsCache, [](const auto& entry) { return entry->EntryType() == ChatEntryType::Loader; });
  // The page is turned round before it is handed on: lines received as 3, 2, 1 go in as 1, 2, 3.
  // The mark _lastTimeUtcTicks is not touched, as it follows only lines that pass through
  // UpdateItem.
  std::vector<ClientChatManager::Line> page(messages.rbegin(), messages.rend());
  if (!page.empty()) ChatUtils::AddHistoryMessages(_itemsCache, page, ListContext());
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
  RaisePropertyChanged("IsEmpty");
}

// Only sends the request; the page itself comes in through the history listener set by
// SubscribeToChatChanged. The time is supplied by the loader row that GetListItem fills.
void AChatTabNew::LoadMoreHistory(std::int64_t lastMessageTime) {
  ClientChatManager& chat = State().ChatManager();
  switch (Room()) {
    case ActiveChat::KingdomChat: chat.GetKingdomChatHistory(lastMessageTime); break;
    case ActiveChat::LanguageChat: chat.GetLanguageChatHistory(lastMessageTime); break;
    case ActiveChat::AllianceChat: chat.GetAllianceChatHistory(lastMessageTime); break;
  }
}

// The list counts from the end of the cache: with five entries, index 0 is entry 4 and index 4 is
// entry 0. Outside the range it answers -1, which GetListItem turns away. Both methods must use
// the same reversal, or a row would be built for one entry and filled from another.
int AChatTabNew::GetItemType(int index) {
  const int count = GetItemCount();
  if (index < 0 || index >= count) return -1;
  return static_cast<int>(_itemsCache[static_cast<size_t>(count - 1 - index)]->EntryType());
}

engine::Handle<engine::SceneObject> AChatTabNew::GetListItem(int index, int itemType,
                                                             const engine::Handle<engine::SceneObject>& view) {
  const int count = GetItemCount();
  // This also protects the cast to ChatEntryType below. An entry type numbered above 4 would be
  // refused here, so adding one means raising this bound and extending both switches.
  if (itemType < 0 || itemType > 4 || index < 0 || index >= count || !_infiniteScroll) return view;
  const auto& entry = _itemsCache[static_cast<size_t>(count - 1 - index)];
  const auto type = static_cast<ChatEntryType>(itemType);
  engine::Handle<engine::SceneObject> row = view;
  // A view handed in is reused and only filled again; a new row is cloned just when there is none.
  // The reused view has to be of the same type, since its components are looked up by itemType
  // below.
  if (!row) {
    engine::Handle<engine::Component> source;
    switch (type) {
      case ChatEntryType::Loader: source = engine::Handle<engine::Component>(_templateLoader); break;
      case ChatEntryType::LineBreak: source = engine::Handle<engine::Component>(_templateLine); break;
      case ChatEntryType::MessageMy: source = engine::Handle<engine::Component>(_templateMyMessage); break;
      case ChatEntryType::MessageOther: source = engine::Handle<engine::Component>(_templateOtherMessage); break;
      case ChatEntryType::MessageBan: source = engine::Handle<engine::Component>(_templateBan); break;
    }
    // A missing template yields the empty view for this entry instead of dereferencing an empty
    // handle.
    if (!source) return view;
    row = CloneChatRow(*source, _infiniteScroll->content);
  }
  // Neither a clone of an inactive template nor a recycled view has to be active, so the row is
  // switched on in both cases.
  row->SetActive(true);
  switch (type) {
    case ChatEntryType::Loader:
      if (auto loader = row->GetComponent<ChatPageLoader>())
        loader->Init([this](std::int64_t time) { LoadMoreHistory(time); }, *entry);
      break;
    case ChatEntryType::LineBreak:
      if (auto line = row->GetComponent<ChatLineBreak>()) line->Init(entry->LineData);
      break;
    case ChatEntryType::MessageMy:
    case ChatEntryType::MessageOther:
      if (auto message = row->GetComponent<Chat_Message>()) InitChatItem(*message, entry);
      break;
    case ChatEntryType::MessageBan:
      if (auto ban = row->GetComponent<ChatLineBan>()) ban->Init(entry->Message ? entry->Message->UserName() : "");
      break;
  }
  return row;
}

// A height kept with the message is put on the row after Init, so it has the last word on the
// size. Only y changes; a height of 0 means none is known and leaves the row as Init made it.
void AChatTabNew::InitChatItem(Chat_Message& item, const std::shared_ptr<ChatMessageContainer>& message) {
  item.Init(message, false);
  if (message->ItemHeight > 0 && item.Object().IsRect()) {
    auto size = item.Object().Transform().SizeDelta();
    size.y = message->ItemHeight;
    item.Object().Transform().SetSizeDelta(size);
  }
}

void AChatTabNew::SendChatMessage() {
  // Tested before SendEnable, so blank text is cleared even while a post is in flight or the
  // player is banned.
  if (ChatUtils::MessageIsEmpty(_messageText)) {
    _messageText.clear();
    RaisePropertyChanged("MessageText");
    return;
  }
  if (!SendEnable()) return;
  // Switched off before the post goes out, so a second Enter before the reply stops at the test
  // above and does not send the line twice.
  _sendEnable = false;
  RaisePropertyChanged("SendEnable");
  const std::string text = ChatUtils::WordsCensor(ChatUtils::NormalizeMessage(_messageText));
  ClientChatManager& chat = State().ChatManager();
  ActionServiceClient::ReplyTask<BoolAck> task;
  switch (Room()) {
    case ActiveChat::KingdomChat: task = chat.PostKingdomChatMessage(text); break;
    case ActiveChat::LanguageChat: task = chat.PostLanguageChatMessage(text); break;
    case ActiveChat::AllianceChat: task = chat.PostAllianceChatMessage(text); break;
  }
  if (!task) return;
  task->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    // The text is cleared for a refusal as well as for a success. Both fields are written without
    // notices of their own, and RebindAll brings the input and the button up to date together.
    _messageText.clear();
    _sendEnable = true;
    if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
    RebindAll();
  });
}

void AChatTabNew::AppendToInput(const std::string& text) {
  _messageText += text;
  // The field is set without its change event, so the new text does not come back through the
  // field's listeners; the notice that follows is for the other readers of MessageText.
  if (_inputField) _inputField->SetTextWithoutNotify(_messageText);
  RaisePropertyChanged("MessageText");
}

// The spaces keep the name apart from the words around it: "hi" with the name Rook becomes "hi
// Rook ".
void AChatTabNew::OnCopyPlayerName(const std::string& playerName) { AppendToInput(" " + playerName + " "); }

void AChatTabNew::AddMarker() {
  // The point is chosen some time later, so the callback holds a handle and does nothing if the
  // tab is gone by then.
  MarkersNavigation::OpenForSelect([self = engine::HandleOf(*this)](MapPoint point) {
    if (self) self->OnSelectLOcation(point);
  });
}

void AChatTabNew::OnSelectLOcation(MapPoint point) {
  // Writes the point as x:y with no spaces, so x 120 and y 45 add "120:45" straight after the text
  // already typed.
  AppendToInput(std::to_string(point.x) + ":" + std::to_string(point.y));
}

// --- the rooms

void Chat_CommonTab::Describe(engine::Members<Chat_CommonTab>& members) { members.Base<AChatTabNew>(); }

void Chat_CommonTab::ActivateRoom() { State().ChatManager().SetCurrentActiveChat(ActiveChat::KingdomChat); }

void Chat_LanguageTab::Describe(engine::Members<Chat_LanguageTab>& members) { members.Base<AChatTabNew>(); }

void Chat_LanguageTab::ActivateRoom() {
  ClientChatManager& chat = State().ChatManager();
  const std::string language = chat.LanguageName();
  // One tab serves whichever language is current, so lines cached for another language are dropped
  // before the room is read. Returning with the same language keeps the list and adds only newer
  // lines.
  if (language != _lastChatLanguage) {
    ClearList();
    _lastChatLanguage = language;
  }
  chat.SetCurrentActiveChat(ActiveChat::LanguageChat);
}

void Chat_AllianceTab::Describe(engine::Members<Chat_AllianceTab>& members) {
  using Self = Chat_AllianceTab;
  members.Base<AChatTabNew>()
      .Field("_punishedAlert", &Self::_punishedAlert)
      .Field("_banner", &Self::_banner)
      .Property("InClan", &Self::InClan)
      .Property("AllianceName", &Self::AllianceName)
      .Property("Banner", &Self::Banner)
      .ForCode()
      .Property("ShowPunishedAlert", &Self::ShowPunishedAlert);
}

// Membership is the presence of alliance info. AllianceName and Banner test it before they use
// that info, and give an empty name or a null banner without it.
bool Chat_AllianceTab::InClan() const { return static_cast<bool>(State().AlliancesManager().UserAllianceInfo()); }

std::string Chat_AllianceTab::AllianceName() const {
  return InClan() ? AllianceEx::GetNameWithTag(State().AlliancesManager().UserAllianceInfo()) : std::string();
}

Ref<AllianceBanner> Chat_AllianceTab::Banner() const {
  return InClan() ? State().AlliancesManager().UserAllianceInfo()->AllianceBanner : nullptr;
}

bool Chat_AllianceTab::ShowPunishedAlert() const {
  const auto& user = State().StartUserInfo();
  return user && UserInfoEx::IsPunishedByAlliance(*user);
}

void Chat_AllianceTab::ActivateRoom() {
  // Without an alliance the manager's active chat stays what it was, yet the banner is still set,
  // to null, so that an earlier alliance's banner does not remain.
  if (InClan()) State().ChatManager().SetCurrentActiveChat(ActiveChat::AllianceChat);
  ShowBanner();
}

void Chat_AllianceTab::ShowBanner() {
  if (_banner) _banner->SetBanner(Banner());
}

void Chat_AllianceTab::SubscribeToChatChanged(const Lifetime& lifetime) {
  // The base's subscriptions to lines and history are kept and the alliance's own are added under
  // the same lifetime; without this call the room would receive neither.
  AChatTabNew::SubscribeToChatChanged(lifetime);
  AlliancesManager& alliances = State().AlliancesManager();
  alliances.SubscribeOnExpelFromAlliance(lifetime, [this] {
    // An expelled player is taken back from the window, provided the tab still has a window with a
    // manager.
    if (auto* window = ParentWindow(); window && window->Manager()) window->Manager()->Back();
  });
  alliances.SubscribeUserAllianceChanged(lifetime, [this](const Ref<AllianceInfo>&) {
    // The banner widget is filled by a direct call, so it is refreshed here beside the bound
    // properties.
    ShowBanner();
    RebindAll();
  });
  // A new rank or role (a punishment among them) changes what the room shows; the player's state has taken the
  // push's rank and roles before this listener runs.
  if (Game::HasRpc()) {
    Game::Rpc().Notifications().SubscribeAllianceRankChanged(
        lifetime, [this](const Ref<AllianceMemberStatusNotification>&) { RebindAll(); });
  }
}

// --- the small send line

void ChatBottomSendPanel::Describe(engine::Members<ChatBottomSendPanel>& members) {
  members.Property("InputMessage", &ChatBottomSendPanel::InputMessage)
      .ForCode()
      .Action("SendChatMessage", &ChatBottomSendPanel::SendChatMessage)
      .ForCode()
      .Action("ClearInputMessage", &ChatBottomSendPanel::ClearInputMessage)
      .ForCode()
      .Action("AddMarkerToMessage", &ChatBottomSendPanel::AddMarkerToMessage)
      .ForCode();
}

// Passes the text on but does not clear it; that is left to ClearInputMessage, so the receiver can
// keep a line that was not accepted. With no callback set, nothing happens.
void ChatBottomSendPanel::SendChatMessage() {
  if (InputMessage.empty()) return;
  if (OnSendMessage) OnSendMessage(InputMessage);
}

void ChatBottomSendPanel::ClearInputMessage() {
  InputMessage.clear();
  RaisePropertyChanged("InputMessage");
}

void ChatBottomSendPanel::AddMarkerToMessage() {
  MarkersNavigation::OpenForSelect([self = engine::HandleOf(*this)](MapPoint point) {
    if (!self) return;
    // The point is added at the end of the typed text, and the notice follows because InputMessage
    // is a plain field that announces nothing by itself.
    self->InputMessage += std::to_string(point.x) + ":" + std::to_string(point.y);
    self->RaisePropertyChanged("InputMessage");
  });
}

}  // namespace orbisk

// AChatTabNew is not registered itself; the three rooms take over its fields and actions by naming
// it as Base in their Describe.
ORBISK_REGISTER_COMPONENT(orbisk::Chat_CommonTab)
ORBISK_REGISTER_COMPONENT(orbisk::Chat_LanguageTab)
ORBISK_REGISTER_COMPONENT(orbisk::Chat_AllianceTab)
ORBISK_REGISTER_COMPONENT(orbisk::ChatBottomSendPanel)
