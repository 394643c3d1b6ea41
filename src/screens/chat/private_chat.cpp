/*
 * Shows one private conversation as a recycled list of message rows and sends the lines written in
 * it. An activation clears what was shown, then takes the other player from the data, asking the
 * server first when it has just an id. InitUserInfo opens sending, and LoadMessages fetches the
 * conversation from the mail manager and listens for changes to it. The list pulls its rows
 * through GetItemType and GetListItem, newest first, and each change marks incoming mail as read
 * and refreshes the list. _responder and _messages are what these steps share.
 */
#include "screens/chat/private_chat.h"

#include <utility>

#include "engine/templates/component_members.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "state/mail_contacts_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/screen_ids.h"
#include "ui/text/text_ex.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/user_info_widget.h"

namespace orbisk {

namespace ChatSendLine {
bool IsOwnLine(const Ref<ChatMessageEntry>& line) {
  return line && Game::HasState() && Game::State().IsPlayer(line->UserId);
}

// The handle is taken by value, so the routine has its own copy across the wait, and is tested
// after it because the field may be gone by then. Waiting a frame puts the focus after whatever
// the field does with the submit in this one.
engine::Routine FocusOnTheNextFrame(engine::Handle<engine::ui::InputField> field) {
  co_await engine::NextFrame{};
  if (field) field->Focus();
}
}  // namespace ChatSendLine

namespace {
// Reads the player from either kind of data a conversation opens with, a bare id or full stats.
// Other data, and stats without user info, give null.
Ref<UserId> IdOf(const std::any& data) {
  if (const auto* id = std::any_cast<Ref<UserId>>(&data)) return *id;
  if (const auto* stats = std::any_cast<Ref<UserStats>>(&data))
    return *stats && (*stats)->UserInfo ? (*stats)->UserInfo->UserId : nullptr;
  return nullptr;
}
}  // namespace

// --- a message

void Chat_PrivateMessage::Describe(engine::Members<Chat_PrivateMessage>& members) {
  using Self = Chat_PrivateMessage;
  members.Base<Chat_Message>()
      .Field("_timeText", &Self::_timeText)
      .ForCode()
      .Field("_messageText", &Self::_messageText)
      .Property("UserInfo", &Self::UserInfo)
      .ForCode()
      .Property("Icon", &Self::Icon)
      .Action("OpenPlayerInfo", &Self::OpenPlayerInfo)
      .Action("OnTextExClick", &Self::OnTextExClick)
      .ForCode();
}

// Fills a fresh row and refills a recycled one alike, so everything the last message left must be
// overwritten here.
void Chat_PrivateMessage::Init(const Ref<PrivateMailEntry>& msg, std::string name, Ref<UserInfoCropped> userInfo,
                               IconPreloader::Sprite userAvatar) {
  _privateMessage = msg;
  text = msg ? std::string(msg->Text.Value()) : std::string();
  _name = std::move(name);
  _userInfo = std::move(userInfo);
  _userAvatar = std::move(userAvatar);
  // A reused row shows the new message as written: a translation stays with the message it was made for.
  _translated = false;
  if (_messageText) {
    // The listener lasts as long as the row, not as long as the message. Without the removal, a
    // row refilled ten times would open a clicked location ten times.
    _messageText->OnClickEvent.RemoveAllListeners();
    _messageText->OnClickEvent.AddListener(Existence(), [this](const std::any& sender) { OnTextExClick(sender); });
  }
  MakeBindReadyAndRebindAll();
}

bool Chat_PrivateMessage::IsMine() const { return Game::HasState() && Sender() && Game::State().IsPlayer(Sender()); }

// The avatar handed to Init wins, so a conversation's rows share one loaded picture. One is loaded
// here just when none was given and the user is known; without either the result is null.
IconPreloader::Sprite Chat_PrivateMessage::Icon() const {
  if (_userAvatar || !_userInfo) return _userAvatar;
  return WidgetServices::Icons().LoadAvatar(*_userInfo, false);
}

std::string Chat_PrivateMessage::TimeText() const {
  // The time zone comes from the game state, so without it the time stays blank.
  if (!_privateMessage || !Game::HasState()) return {};
  return DataFormatEx::ToHourMinutString(_privateMessage->TimeUtcTicks, Game::State().TimeZone());
}

void Chat_PrivateMessage::ShowPlayerMenu() {
  if (Sender()) WidgetServices::OpenPopup(PopupId::UserMenuPopup, Sender());
}

void Chat_PrivateMessage::OpenPlayerInfo() {
  if (Sender()) WidgetServices::OpenTab(WindowId::PlayerInfo, 0, Sender());
}

// A click that carries anything other than a kingdom location is ignored.
void Chat_PrivateMessage::OnTextExClick(const std::any& sender) {
  if (const auto* location = std::any_cast<Ref<KingdomLocation>>(&sender)) KingdomLocationWidget::Open(*location);
}

// Going back takes the text from the message itself, with no request. Asking for a translation
// leaves the text as it is until the answer comes. _translated is not set here, and the answer is
// dropped unless it is true by then.
void Chat_PrivateMessage::Translate(bool translated) {
  if (!_privateMessage) return;
  if (!translated) {
    text = std::string(_privateMessage->Text.Value());
    RaisePropertyChanged("Message");
    return;
  }
  if (!Game::HasSettings()) return;
  // The answer is shown only while the row still shows the message it was asked for, and still wants it.
  ChatUtils::Translate(Game::Settings(), std::string(_privateMessage->Text.Value()),
                       [self = engine::HandleOf(*this), asked = _privateMessage](std::string result) {
                         // The handle covers a row destroyed in the meantime. The messages are
                         // compared as objects: if the row went from one message to another while
                         // the first was being translated, that answer is dropped.
                         if (!self || self->_privateMessage.Get() != asked.Get() || !self->_translated) return;
                         self->text = std::move(result);
                         self->RaisePropertyChanged("Message");
                       });
}

// --- the conversation

void Chat_PrivateTab::Describe(engine::Members<Chat_PrivateTab>& members) {
  using Self = Chat_PrivateTab;
  members.Base<Base>()
      .Field("_chatItemMy", &Self::_chatItemMy)
      .ForCode()
      .Field("_chatItemResp", &Self::_chatItemResp)
      .ForCode()
      .Field("_responserInfoWidget", &Self::_responserInfoWidget)
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .ForCode()
      .Property("Responder", &Self::Responder)
      .ForCode()
      .Property("IsFavorite", &Self::IsFavorite)
      .Property("HasCard", &Self::HasCard)
      .ForCode()
      .Property("IsEmpty", &Self::IsEmpty)
      .Action("SwitchFavoriteState", &Self::SwitchFavoriteState);
}

void Chat_PrivateTab::OpenWith(const Ref<UserId>& userId) { WidgetServices::OpenTab(WindowId::PrivateChat, 0, userId); }

// Switches conversation without a new activation: ActivateCore is called directly, so whatever
// hangs on Activation() from the conversation before is still alive when it runs.
void Chat_PrivateTab::ShowChat(const Ref<UserId>& userId) {
  Object().SetActive(true);
  ActivateCore(userId);
}

// Refuses just a conversation of the player with themselves; data without an id, or no game state,
// is let through.
bool Chat_PrivateTab::AvailableToShow(const std::any& data) const {
  const Ref<UserId> id = IdOf(data);
  return !(id && Game::HasState() && Game::State().IsPlayer(id));
}

uint32_t Chat_PrivateTab::GetNotificationsCount() const {
  if (!Game::HasState()) return 0;
  // The player named in the window's history data goes before _responder, which may still be that
  // of an earlier conversation. History data without an id leaves _responder in use.
  Ref<UserId> id = _responder;
  if (const GenericWindow* window = ParentWindow(); window && window->HistoryData())
    if (auto asked = IdOf(window->HistoryData()->data)) id = asked;
  if (!id) return 0;
  return Game::State().MailContactsManager().UnreadMessagesWith(id->Id);
}

// Fills just the parts the template left unset, so later activations keep what the first one
// found. Inactive objects are searched too, and the two row templates are found by exact object
// name: renaming them in the template leaves the list without rows.
void Chat_PrivateTab::FindParts() {
  const auto& self = Object();
  if (!_infiniteScroll) _infiniteScroll = self.GetComponentInChildren<InfiniteScroll>(engine::Inactive::Include);
  if (!_inputField) _inputField = self.GetComponentInChildren<engine::ui::InputField>(engine::Inactive::Include);
  for (const auto& row : self.GetComponentsInChildren<Chat_PrivateMessage>(engine::Inactive::Include)) {
    if (!_chatItemMy && row->Object().Name() == "PrivateRowMy") _chatItemMy = row;
    if (!_chatItemResp && row->Object().Name() == "PrivateRowOther") _chatItemResp = row;
  }
}

void Chat_PrivateTab::ActivateCore(const std::any& data) {
  // Activation without data leaves the tab as it is; the PC's contacts tab hosts it that way and
  // then names the player through ShowChat.
  if (!data.has_value()) return;
  FindParts();
  _itemsCache.clear();
  // A new list rather than a cleared one: _messages may be the conversation received from the mail
  // manager, which must keep its messages. Until the next one arrives, MessageAt finds nothing at
  // any index.
  _messages = MakeRef<PrivateMailList>();
  _secondUserInfo = nullptr;
  ClearRows();
  if (_infiniteScroll) _infiniteScroll->RebuildContent(*this);
  // Sending stays closed until InitUserInfo knows the other player, so a line cannot go out while
  // the lookup runs.
  _sendEnable = false;
  HookEnter();
  _myAvatar = State().StartUserInfo() ? WidgetServices::Icons().LoadAvatar(*State().StartUserInfo(), false) : nullptr;
  // Stats already carry the user info, so the messages are loaded at once; a bare id needs the
  // server's answer first.
  if (const auto* stats = std::any_cast<Ref<UserStats>>(&data); stats && *stats && (*stats)->UserInfo) {
    InitUserInfo((*stats)->UserInfo);
    LoadMessages();
  } else if (const auto* id = std::any_cast<Ref<UserId>>(&data); id && *id) {
    // Set before the lookup, so that the unread count and the favourite mark already speak of the
    // new player while it runs.
    _responder = *id;
    SetLoading(true);
    MakeBindReadyAndRebindAll();
    if (ActionServiceClient* rpc = WidgetServices::Rpc()) {
      rpc->GetUserInfo(_responder)->Then(Activation(), [this](const Ref<UserInfoCropped>& reply) {
        // A failed lookup ends the loading sign and nothing more: no messages are asked for and
        // sending stays closed.
        if (!reply || !reply->UserId) {
          SetLoading(false);
          return;
        }
        InitUserInfo(reply);
        LoadMessages();
      });
    }
  }
  State().MailContactsManager().ListenFavoritesUsersListCahnged(Activation(),
                                                                [this] { RaisePropertyChanged("IsFavorite"); });
}

// Enter in the line sends it, as the Send button does and as the chat rooms' lines do, and leaves the line ready for
// the next one. The contacts show each conversation in the same activation, so the hook of the one before ends first.
void Chat_PrivateTab::HookEnter() {
  if (_enterHook) _enterHook->Terminate();
  _enterHook.reset();
  if (!_inputField) return;
  // A lifetime within the activation's: it ends with the activation, or sooner by the Terminate
  // above. Without that, after three conversations one Enter would call SendChatMessage three
  // times.
  _enterHook.emplace(Lifetimes::Define(Activation()));
  _inputField->onSubmit.AddListener(_enterHook->Lifetime(), [self = engine::HandleOf(*this)](const std::string&) {
    if (!self) return;
    self->SendChatMessage();
    if (self->_inputField) self->StartRoutine(ChatSendLine::FocusOnTheNextFrame(self->_inputField));
  });
}

// The info must not be null; both callers check it before they call.
void Chat_PrivateTab::InitUserInfo(const Ref<UserInfoCropped>& info) {
  _responder = info->UserId;
  // On the PC the conversation can sit inside the contacts tab, where ParentWindow is the mail
  // window, so the title is left alone there. Other builds name the window after the other player.
  if (GenericWindow* window = ParentWindow();
      window && window->Manager() && window->Manager()->Catalogue().Kind() != BuildKind::Pc)
    window->SetLocalizedTitle(std::string(info->UserName.Value()));
  _secondUserInfo = info;
  SetLoading(false);
  if (_responserInfoWidget) _responserInfoWidget->Init(info);
  _responderAvatar = WidgetServices::Icons().LoadAvatar(*info, false);
  // Set before the rebind, so that what is bound to it sees sending open.
  _sendEnable = true;
  RebindAll();
}

// Needs _responder, so it runs after InitUserInfo.
void Chat_PrivateTab::LoadMessages() {
  State().MailContactsManager().LoadPrivateMessages(
      _responder, [this, lifetime = Activation()](const MailContactsManager::Conversation& conversation) {
        // The lifetime was copied when the request was made. Asking Activation() here instead
        // could give that of a later activation and let an outdated answer in.
        if (lifetime.IsTerminated()) return;
        // Comes before Refresh, as the list counts and fills its rows from _messages.
        _messages = conversation;
        Refresh();
        State().MailContactsManager().ListenPrivateMessageChanged(
            Activation(), [this](const Ref<UserId>& responderId, const Ref<PrivateMailEntry>& message) {
              OnChatChanged(responderId, message);
            });
        MakeBindReadyAndRebindAll();
        HookCopyName();
        // Done once the conversation is on show, and skipped when nothing is unread.
        if (_messages->UnreadMessages > 0) State().MailContactsManager().MarkPrivateChatAsRead(_messages->SecondUserId);
      });
}

void Chat_PrivateTab::OnChatChanged(const Ref<UserId>& responderId, const Ref<PrivateMailEntry>& message) {
  if (!responderId || !_responder || responderId->Id != _responder->Id) return;
  // A line of the player's own changes the list but leaves nothing to read, so it is not reported
  // as read. A change without a message just refreshes.
  if (message && !State().IsPlayer(message->SenderUserId))
    State().MailContactsManager().MarkPrivateChatAsRead(_responder);
  Refresh();
}

void Chat_PrivateTab::Refresh() {
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
  // The first message of an empty conversation changes this too, so the notice has to be read
  // again along with the rows.
  RaisePropertyChanged("IsEmpty");
}

// Raises nothing itself: the favourites listener set up in ActivateCore does so once the manager
// reports the change.
void Chat_PrivateTab::SwitchFavoriteState() {
  if (_responder) State().MailContactsManager().SetFavorite(_responder, !IsFavorite());
}

bool Chat_PrivateTab::IsFavorite() const { return State().MailContactsManager().IsFavorite(_responder); }

void Chat_PrivateTab::OnClose() {
  ClearRows();
  Base::OnClose();
}

void Chat_PrivateTab::ClearRows() {
  if (_infiniteScroll && _infiniteScroll->content) AnItemsPanel::ClearContainer(_infiniteScroll->content);
}

// The private conversation keeps its rows in the recycled list; the generic spawning is not used.
void Chat_PrivateTab::SubscribeToChatChanged(const Lifetime&) {}

std::vector<Ref<PrivateMailEntry>> Chat_PrivateTab::GetChatMessages() {
  return _messages ? _messages->Messages : std::vector<Ref<PrivateMailEntry>>{};
}

// The name and picture come from the conversation's two players, not from the message. A null
// message is filled as the other player's, which agrees with the type GetItemType gives it.
void Chat_PrivateTab::OnItemFilled(Chat_PrivateMessage& item, const Ref<PrivateMailEntry>& message) {
  if (message && State().IsPlayer(message->SenderUserId)) {
    const auto& me = State().StartUserInfo();
    item.Init(message, me ? std::string(me->UserName.Value()) : std::string(), me, _myAvatar);
  } else {
    item.Init(message, _secondUserInfo ? std::string(_secondUserInfo->UserName.Value()) : std::string(),
              _secondUserInfo, _responderAvatar);
  }
}

// Without a player to write to there is no task at all, so the caller has to allow for null.
ActionServiceClient::ReplyTask<BoolAck> Chat_PrivateTab::PostChatMessage(const std::string& message) {
  if (!_responder) return nullptr;
  return State().MailContactsManager().PostPrivateChatMessage(_responder, message);
}

// Turns a list index, newest first, into a place in the messages, which are kept oldest first. Of
// five messages, index 0 gives the one at 4 and index 4 the one at 0. The pointer leads into the
// vector, so it must not be kept past a change of the list.
const Ref<PrivateMailEntry>* Chat_PrivateTab::MessageAt(int index) const {
  if (!_messages || index < 0 || index >= static_cast<int>(_messages->Messages.size())) return nullptr;
  return &_messages->Messages[_messages->Messages.size() - 1 - static_cast<size_t>(index)];
}

int Chat_PrivateTab::GetItemType(int index) {
  const auto* message = MessageAt(index);
  // -1 stands for no such row; otherwise 0 is the player's own message and 1 the other's, the same
  // numbers GetListItem picks its template by.
  if (!message) return -1;
  return *message && State().IsPlayer((*message)->SenderUserId) ? 0 : 1;
}

engine::Handle<engine::SceneObject> Chat_PrivateTab::GetListItem(int index, int itemType,
                                                                 const engine::Handle<engine::SceneObject>& view) {
  const auto* message = MessageAt(index);
  if (!message || !_infiniteScroll) return view;
  engine::Handle<engine::SceneObject> row = view;
  // A view handed in is reused as it is; a new row is cloned just when there is none. With no
  // template for that side, the empty view is returned.
  if (!row) {
    const auto& source = itemType == 0 ? _chatItemMy : _chatItemResp;
    if (!source) return view;
    row = CloneChatRow(*source, _infiniteScroll->content);
  }
  // The clone's source may be an inactive template, since FindParts accepts those, so the row is
  // turned on explicitly.
  row->SetActive(true);
  if (auto item = row->GetComponent<Chat_PrivateMessage>()) OnItemFilled(*item, *message);
  return row;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Chat_PrivateMessage)
ORBISK_REGISTER_COMPONENT(orbisk::Chat_PrivateTab)
