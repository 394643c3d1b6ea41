/*
 * Runs the popups and the hub through which players accept the chat's rules and report lines, and
 * moderators warn, ban and review. A popup that has a subject receives it as a std::any in Show,
 * keeps it in a member, and its button actions read that member later; data of another type leaves
 * the popup unshown. ChatActionsContent and ChatUserReportDetailContent both lead to ChatBanPopup
 * by handing it a ChatMessageEntry, while the hub opens the review with a ChatBlame. Replies are
 * bound to Showing(), Activation() or Existence(), which matters because the handlers mostly
 * capture a bare this.
 */
#include "screens/chat/chat_moderation.h"

#include <utility>

#include "core/text_format.h"
#include "core/time_zone.h"
#include "engine/prefs/preference_store.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/text/rich_text.h"
#include "screens/chat/chat_rows.h"
#include "state/client_chat_manager.h"
#include "state/client_chat_moderation_manager.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/an_items_panel.h"
#include "ui/screen_ids.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void ChatRulesContent::Describe(engine::Members<ChatRulesContent>& members) {
  members.Base<PopupContent>()
      .Action("OnAcceptClick", &ChatRulesContent::OnAcceptClick)
      .Action("OnDeclineClick", &ChatRulesContent::OnDeclineClick);
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so the opener
// has to pass exactly ChatRulesContent::Data; with anything else the base Show is not reached.
void ChatRulesContent::Show(const std::any& data) {
  const auto* rules = std::any_cast<Data>(&data);
  if (!rules) return;
  _data = *rules;
  PopupContent::Show(data);
}

void ChatRulesContent::OnAcceptClick() {
  if (!AcceptsInput()) return;
  engine::PreferenceStore& prefs = Game::Prefs();
  prefs.SetInt(ClientChatManager::ChatRulesIsAcceptedKey, 1);
  prefs.Save();
  // The callback is moved into a local before CloseSelf, so it can still be called whatever
  // closing does to this popup's data. The accepted flag is already saved by then, and code run by
  // the callback can rely on it.
  auto result = std::move(_data._popupResult);
  CloseSelf();
  if (result) result(true);
}

// Declining writes no preference; the only trace it leaves is the false handed to the callback.
void ChatRulesContent::OnDeclineClick() {
  if (!AcceptsInput()) return;
  auto result = std::move(_data._popupResult);
  CloseSelf();
  if (result) result(false);
}

namespace {
// Falls back to the kingdom chat when there is no player state to ask.
ChatKind ActiveChatKind() {
  return Game::HasState() ? Game::State().ChatManager().ActiveChatKind() : ChatKind::Kingdom;
}

// Builds the argument of InstantChatWarn. Both callers put the time of the offending line into
// TimeSpan, so here the field holds a moment and not a length.
Ref<BanInfo> Warning(const Ref<UserId>& user, std::int64_t time) {
  auto ban = MakeRef<BanInfo>();
  ban->UserId = user;
  ban->TimeSpan = time;
  return ban;
}
}  // namespace

void ModerationPopupContent::Describe(engine::Members<ModerationPopupContent>& members) {
  members.Base<PopupContent>();
}

// --- the actions on a line

void ChatActionsContent::Describe(engine::Members<ChatActionsContent>& members) {
  using Self = ChatActionsContent;
  // The name registered for OnComplainClick contains the Cyrillic letter U+0421 in place of a
  // Latin C. The two look the same but compare as different strings, so retyping the name with a
  // Latin letter would register another action.
  members.Base<PopupContent>()
      .Field("userInfo", &Self::userInfo)
      .Property("IsModerator", &Self::IsModerator)
      .Property("IsLoading", &Self::IsLoading)
      .Action("ShowUserMenu", &Self::ShowUserMenu)
      .Action("On\u0421omplainClick", &Self::OnComplainClick)
      .Action("OnWarningClick", &Self::OnWarningClick)
      .Action("OnBanClick", &Self::OnBanClick)
      .Action("OnReportClick", &Self::OnReportClick);
}

bool ChatActionsContent::IsModerator() const {
  return Game::HasState() && Game::State().ModerationManager().IsModerator();
}

// Opens at once with what the line itself holds and fills in the author's card later. The bindings
// are made while _loaded is false, so IsLoading is true until the reply arrives; a line without an
// author sends no request.
void ChatActionsContent::Show(const std::any& data) {
  const auto* message = std::any_cast<Ref<ChatMessageEntry>>(&data);
  if (!message || !*message) return;
  _message = *message;
  _loaded = false;
  if (userInfo) userInfo->Init(nullptr);
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
  if (ActionServiceClient* rpc = WidgetServices::Rpc(); rpc && _message->UserId) {
    const std::int64_t asked = _message->UserId->Id;
    rpc->GetUserInfo(_message->UserId)->Then(Showing(), [this, asked](const Ref<UserInfoCropped>& reply) {
      // A reply is used only if it is about the author asked for. The id was copied into the
      // lambda, so the test does not depend on _message, which a later Show may have replaced.
      if (!reply || !reply->UserId || reply->UserId->Id != asked) return;
      _loaded = true;
      if (userInfo) userInfo->Init(reply);
      RebindAll();
    });
  }
}

void ChatActionsContent::ShowUserMenu() {
  if (_message && _message->UserId) WidgetServices::OpenPopup(PopupId::UserMenuPopup, _message->UserId);
}

void ChatActionsContent::OnComplainClick() {
  if (_message) WidgetServices::OpenPopup(PopupId::ChatUserReportPopup, _message);
}

// Warns at once, with no further popup. The popup closes only when the server agrees; a refusal
// shows its error and leaves the popup open, and an empty reply changes nothing.
void ChatActionsContent::OnWarningClick() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!_message || !rpc || !AcceptsInput()) return;
  rpc->InstantChatWarn(Warning(_message->UserId, _message->TimeUtcTicks))
      ->Then(Showing(), [this](const Ref<BoolAck>& ack) {
        if (ack && ack->Result)
          CloseSelf();
        else if (ack)
          WidgetServices::ShowError(ack->ErrorMessageId);
      });
}

void ChatActionsContent::OnBanClick() {
  if (_message) WidgetServices::OpenPopup(PopupId::ChatBanPopup, _message);
}

// Goes to support directly, unlike OnComplainClick, which opens a popup for a comment first. The
// message travels with the player's culture and the kind of chat that is active at the moment of
// the click.
void ChatActionsContent::OnReportClick() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!_message || !rpc || !AcceptsInput()) return;
  auto info = MakeRef<ChatMessageInfo>();
  info->Message = _message;
  info->Info = MakeRef<ModeratorChat>();
  info->Info->Culture = ClientChatModerationManager::MyCulture();
  info->Info->Chat = ActiveChatKind();
  rpc->BlameMessageForSupport(info)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result)
      CloseSelf();
    else if (ack)
      WidgetServices::ShowError(ack->ErrorMessageId);
  });
}

// --- the ban's length

void ChatBanPopup::Describe(engine::Members<ChatBanPopup>& members) {
  using Self = ChatBanPopup;
  members.Base<PopupContent>()
      .Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Action("OnBanClick", &Self::OnBanClick)
      .Action("Init", &Self::Init)
      .ForCode();
}

void ChatBanPopup::Show(const std::any& data) {
  const auto* message = std::any_cast<Ref<ChatMessageEntry>>(&data);
  if (!message || !*message) return;
  _message = *message;
  // The choices are built before the base Show, so the popup appears with its first length already
  // selected.
  Init();
  PopupContent::Show(data);
}

// Rebuilds the choices from the game constants. The old map goes first, because its keys are raw
// pointers to the rows that ClearContainer is about to remove. Each early return leaves
// _selectedHours at 0, which OnBanClick refuses.
void ChatBanPopup::Init() {
  _items.clear();
  _selectedHours = 0;
  if (!_itemsContainer || !_itemTemplate) return;
  AnItemsPanel::ClearContainer(_itemsContainer);
  const auto& durations = Game::Data().GetGameConsts().ChatBanDurations_Hours;
  if (!durations) return;
  bool first = true;
  for (const std::int32_t hours : *durations) {
    auto choice = AnItemsPanel::SpawnWidget(_itemsContainer, _itemTemplate, true);
    if (!choice) continue;
    // The default is the first row that really spawned, since first is cleared only at the end of
    // a completed pass. With lengths 1, 8 and 24, the row for 1 starts on and _selectedHours is 1;
    // if that row failed to spawn, 8 would take its place.
    if (first) _selectedHours = hours;
    choice->SetValue("IsOn", first);
    choice->SetValue("Value", DataFormatEx::ToTimeString(TimeSpan::FromHours(hours), true));
    // The click holds handles to the popup and the row and tests both, so a click that outlives
    // either of them does nothing.
    choice->click = [self = engine::HandleOf(*this), row = choice] {
      if (self && row) self->Select(*row);
    };
    choice->MakeBindReadyAndRebindAll();
    _items[choice.Get()] = hours;
    first = false;
  }
}

// Works like a radio group: the chosen row is switched on and the others off in one pass. A widget
// that is not in _items, such as a row from an earlier Init, leaves the selection as it was.
void ChatBanPopup::Select(GenericBindableWidget& choice) {
  const auto found = _items.find(&choice);
  if (found == _items.end()) return;
  _selectedHours = found->second;
  for (const auto& [row, hours] : _items) {
    auto* widget = const_cast<GenericBindableWidget*>(row);
    widget->SetValue("IsOn", row == &choice);
    widget->RebindAll();
  }
}

void ChatBanPopup::OnBanClick() {
  // Zero hours means that nothing could be chosen, so no ban is sent. Only the author's id is read
  // from _message, which lets BanUser of the review open this popup with an otherwise empty
  // message.
  if (!_message || !_message->UserId || !AcceptsInput() || _selectedHours <= 0) return;
  Game::State().ModerationManager().BanUser(_message->UserId, _selectedHours);
  if (Manager()) Manager()->CloseAllPopups(*this);
}

// --- the report to the moderators

void ChatUserReportContent::Describe(engine::Members<ChatUserReportContent>& members) {
  using Self = ChatUserReportContent;
  // These strings are the names the members are registered under, so a change in their spelling,
  // as in MessgeText, is a change of the registered name and not just of the text.
  members.Base<PopupContent>()
      .Property("Comment", &Self::Comment, &Self::SetComment)
      .Property("MessgeText", &Self::MessgeText)
      .Property("TextDescription", &Self::TextDescription)
      .Action("SendReport", &Self::SendReport);
}

void ChatUserReportContent::Show(const std::any& data) {
  const auto* message = std::any_cast<Ref<ChatMessageEntry>>(&data);
  if (!message || !*message) return;
  // A comment typed during an earlier showing must not go out with a report on another line.
  _comment.clear();
  _message = *message;
  PopupContent::Show(data);
  MakeBindReadyAndRebindAll();
}

void ChatUserReportContent::SetComment(const std::string& comment) {
  // An unchanged text raises nothing, so a bound field that writes back the value it was just
  // given does not start another round of notices.
  if (_comment == comment) return;
  _comment = comment;
  RaisePropertyChanged("Comment");
}

std::string ChatUserReportContent::MessgeText() const { return _message ? std::string(_message->Text.Value()) : ""; }

std::string ChatUserReportContent::TextDescription() const {
  if (!_message) return {};
  return RichText::Format(RichText::Term("ChatUsersReport_Desc"),
                          Chat_MessageShort::ColoredName(_message->UserName.Value(), false))
      .Markup();
}

void ChatUserReportContent::SendReport() {
  if (!_message || !AcceptsInput()) return;
  Game::State().ModerationManager().BlameMessageForModerator(_message, ActiveChatKind(), _comment);
  if (Manager()) Manager()->CloseAllPopups(*this);
}

// --- the review of a reported player

void ChatUserReportDetailContent::Describe(engine::Members<ChatUserReportDetailContent>& members) {
  using Self = ChatUserReportDetailContent;
  members.Base<PopupContent>()
      .Field("_userInfoWidget", &Self::_userInfoWidget)
      .Property("CurrentMessgeText", &Self::CurrentMessgeText)
      .Property("CurrentMessgeDate", &Self::CurrentMessgeDate)
      .Property("CurrentBlameText", &Self::CurrentBlameText)
      .Property("MessagesCount", &Self::MessagesCount)
      .ForCode()
      .Property("CurrentBlame", &Self::CurrentBlame)
      .ForCode()
      .Property("HasBlames", &Self::HasBlames)
      .Action("ShowNextMessage", &Self::ShowNextMessage)
      .Action("ShowPrevMessage", &Self::ShowPrevMessage)
      .Action("WarnUser", &Self::WarnUser)
      .Action("BanUser", &Self::BanUser)
      .Action("SendReport", &Self::SendReport)
      .Action("RejectBlame", &Self::RejectBlame);
}

void ChatUserReportDetailContent::Show(const std::any& data) {
  const auto* report = std::any_cast<Ref<ChatBlame>>(&data);
  if (!report || !*report) return;
  // The position starts over with each report, because the new one may be shorter. An index of 4
  // left from a report with five blames would lie past the end of one with two.
  _currentMessageIndex = 0;
  _report = *report;
  _open = true;
  if (_userInfoWidget) _userInfoWidget->Init(_report->UserInfo);
  PopupContent::Show(data);
  MakeBindReadyAndRebindAll();
}

void ChatUserReportDetailContent::Hide(UIController* next) {
  // Every way out tells the server that the review window closed.
  if (_open)
    if (ActionServiceClient* rpc = WidgetServices::Rpc()) rpc->ClosedBlameResolveWindow(MakeRef<Void>());
  // Cleared after the notice, so a second Hide, or one without a successful Show before it, sends
  // nothing.
  _open = false;
  PopupContent::Hide(next);
}

int ChatUserReportDetailContent::MessagesCount() const {
  return _report ? static_cast<int>(_report->Blames.size()) : 0;
}

// Indexing needs no further check, because the index stays in 0 to MessagesCount() - 1: Show sets
// it to 0 and both step methods wrap it by the count.
Ref<Blame> ChatUserReportDetailContent::CurrentBlame() const {
  if (!HasBlames()) return nullptr;
  return _report->Blames[static_cast<std::size_t>(_currentMessageIndex)];
}

std::string ChatUserReportDetailContent::CurrentMessgeText() const {
  if (!HasBlames()) return {};
  // The index counts from 0 and the label from 1, so index 0 of three blames reads "1/3".
  return std::to_string(_currentMessageIndex + 1) + "/" + std::to_string(MessagesCount());
}

std::string ChatUserReportDetailContent::CurrentMessgeDate() const {
  const auto blame = CurrentBlame();
  if (!blame) return {};
  return DataFormatEx::ToDateTimeString(blame->MessageTime, Game::State().TimeZone());
}

std::string ChatUserReportDetailContent::CurrentBlameText() const {
  const auto blame = CurrentBlame();
  return blame ? std::string(blame->MessageText) : std::string();
}

void ChatUserReportDetailContent::ShowNextMessage() {
  if (!HasBlames()) return;
  // Wraps from the last blame to the first: with three blames, index 2 gives (2 + 1) % 3 = 0. The
  // HasBlames test above also keeps the divisor from being 0.
  _currentMessageIndex = (_currentMessageIndex + 1) % MessagesCount();
  RebindAll();
}

void ChatUserReportDetailContent::ShowPrevMessage() {
  if (!HasBlames()) return;
  // The count is added before the subtraction because % keeps the sign in C++. With three blames,
  // index 0 gives (0 + 3 - 1) % 3 = 2, the last one, whereas (0 - 1) % 3 would be -1.
  _currentMessageIndex = (_currentMessageIndex + MessagesCount() - 1) % MessagesCount();
  RebindAll();
}

Ref<UserId> ChatUserReportDetailContent::Reported() const {
  return _report && _report->UserInfo ? _report->UserInfo->UserId : nullptr;
}

// Shared ending of the review's direct verdicts: warn, pass to support, reject. Agreement closes
// the popup, and through Hide the server also hears that the review window is closed; a refusal
// shows its error and keeps the review open.
void ChatUserReportDetailContent::CloseOnSuccess(const std::shared_ptr<IPromiseTask<Ref<BoolAck>>>& task) {
  if (!task) return;
  task->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result)
      CloseSelf();
    else if (ack)
      WidgetServices::ShowError(ack->ErrorMessageId);
  });
}

void ChatUserReportDetailContent::WarnUser() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  // A report without blames has no line to warn about.
  if (!rpc || !Reported() || !HasBlames() || !AcceptsInput()) return;
  // Calling front() on an empty list is undefined, so the HasBlames test has to stay ahead of this
  // line.
  CloseOnSuccess(rpc->InstantChatWarn(Warning(Reported(), _report->Blames.front()->MessageTime)));
}

// ChatBanPopup expects a chat line, so one is made here that carries only the reported player's
// id. The ban itself is sent from that popup once a length is chosen.
void ChatUserReportDetailContent::BanUser() {
  if (!Reported()) return;
  auto message = MakeRef<ChatMessageEntry>();
  message->UserId = Reported();
  WidgetServices::OpenPopup(PopupId::ChatBanPopup, message);
}

void ChatUserReportDetailContent::SendReport() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !Reported() || !AcceptsInput()) return;
  CloseOnSuccess(rpc->PassModerationToSupport(Reported()));
}

void ChatUserReportDetailContent::RejectBlame() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !Reported() || !AcceptsInput()) return;
  CloseOnSuccess(rpc->DisaproveChatBan(Reported()));
}

// --- the hub

namespace {
// Asks for the next reported player and opens the review on it, or shows why there is none.
void OpenNextReview(PlayerState& state, const Lifetime& lifetime) {
  // The lifetime comes from the caller: a row passes its whole existence, the hub tab only its
  // current activation. A reply without a Result opens nothing and shows nothing, as there is no
  // error id to show.
  state.ModerationManager().GetUserForBan()->Then(lifetime, [](const Ref<ChatBlame>& reply) {
    if (!reply) return;
    if (reply->Result && reply->Result->Result)
      WidgetServices::OpenPopup(PopupId::ChatUserReportDetailPopup, reply);
    else if (reply->Result)
      WidgetServices::ShowError(reply->Result->ErrorMessageId);
  });
}
}  // namespace

void Chat_ModerationItem::Describe(engine::Members<Chat_ModerationItem>& members) {
  members.Property("TextName", &Chat_ModerationItem::TextName)
      .ForCode()
      .Property("TextReportsCount", &Chat_ModerationItem::TextReportsCount)
      .ForCode()
      .Action("ShowReportDedail", &Chat_ModerationItem::ShowReportDedail)
      .ForCode();
}

void Chat_ModerationItem::Init(std::string name, std::int32_t reportsCount) {
  _name = std::move(name);
  _reportsCount = reportsCount;
  MakeBindReadyAndRebindAll();
}

void Chat_ModerationItem::ShowReportDedail() {
  if (Game::HasState()) OpenNextReview(Game::State(), Existence());
}

void Chat_ModerationTab::Describe(engine::Members<Chat_ModerationTab>& members) {
  using Self = Chat_ModerationTab;
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Self::_itemTemplate)
      .ForCode()
      .Property("HaveReports", &Self::HaveReports)
      .ForCode()
      .Property("BlamesCount", &Self::BlamesCount)
      .Property("IsLoading", &Self::IsLoading)
      .Action("GetUserForBan", &Self::GetUserForBan);
}

// Starts from zero reports and the loading state, so an earlier count is not shown while the new
// one is on its way. The reply ends the loading even when it is a refusal; the count then stays 0
// and HaveReports stays false.
void Chat_ModerationTab::ActivateCore(const std::any&) {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  _loading = true;
  _reportsCount = 0;
  MakeBindReadyAndRebindAll();
  if (!rpc) return;
  rpc->GetChatModerationStatistics(MakeRef<Void>())
      ->Then(Activation(), [this](const Ref<ChatModerationStatistics>& reply) {
        _loading = false;
        if (reply && reply->Result && reply->Result->Result) {
          const std::int32_t count = reply->UsersToResolveCount;
          _reportsCount = count;
          // The count is passed twice, once for each of the two format arguments.
          _blamesCount = Format(LocalizationTerms::Get("ChatModerationHubCriminalRating"), count, count);
        }
        // The fields were written directly, so the three properties that read them are announced
        // here, after the last write.
        RaisePropertyChanged("BlamesCount");
        RaisePropertyChanged("HaveReports");
        RaisePropertyChanged("IsLoading");
      });
}

void Chat_ModerationTab::GetUserForBan() { OpenNextReview(State(), Activation()); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ChatRulesContent)
ORBISK_REGISTER_COMPONENT(orbisk::ModerationPopupContent)
ORBISK_REGISTER_COMPONENT(orbisk::ChatActionsContent)
ORBISK_REGISTER_COMPONENT(orbisk::ChatBanPopup)
ORBISK_REGISTER_COMPONENT(orbisk::ChatUserReportContent)
ORBISK_REGISTER_COMPONENT(orbisk::ChatUserReportDetailContent)
ORBISK_REGISTER_COMPONENT(orbisk::Chat_ModerationItem)
ORBISK_REGISTER_COMPONENT(orbisk::Chat_ModerationTab)
