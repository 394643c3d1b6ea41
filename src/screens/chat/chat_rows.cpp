/*
 * Builds and fills the rows of a chat list: the full line, the short preview line, the ban notice,
 * the day line and the row that loads older pages. A row gets its data through an Init call, which
 * resets what the previous line left in it and then rebinds, so the bound getters are read against
 * the new line. What must outlast a row, such as a finished translation or a measured height, is
 * written to the shared ChatMessageContainer, because rows are reused for other lines. The loader
 * hands a time to its callback and stays in its loading state until it is told otherwise.
 */
#include "screens/chat/chat_rows.h"

#include <algorithm>
#include <utility>

#include "core/time_zone.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_service.h"
#include "model/localization/localization_terms.h"
#include "state/city_buttons_manager.h"
#include "state/client_chat_moderation_manager.h"
#include "state/player_state.h"
#include "ui/screen_ids.h"
#include "ui/text/text_ex.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {

namespace {
// Drops every NUL character and keeps the rest in order, so the five characters "ab", NUL, "cd"
// become "abcd".
std::string WithoutNul(std::string text) {
  std::erase(text, '\0');
  return text;
}

// False while there is no game state and for a null id, so a line without a sender counts as
// someone else's.
bool IsOwn(const Ref<UserId>& id) { return Game::HasState() && id && Game::State().IsPlayer(id); }

// Uses the player's time zone once the game state exists and the system's before that. The cast
// gives both branches of the conditional one common reference type.
std::string LocalHourMinute(std::int64_t utcTicks) {
  return DataFormatEx::ToHourMinutString(utcTicks, Game::HasState()
                                                       ? Game::State().TimeZone()
                                                       : static_cast<const ITimeZone&>(SystemTimeZone::Instance()));
}

// Compares the numeric values, so it relies on the order of AllianceMemberRank: Rookie and
// whatever is numbered above it have a mark.
bool HasRankMark(AllianceMemberRank rank) {
  return static_cast<std::int32_t>(rank) >= static_cast<std::int32_t>(AllianceMemberRank::Rookie);
}
}  // namespace

// The height comes from the source template, not from the fresh clone. An object that is not a
// rect keeps the size it was cloned with.
engine::Handle<engine::SceneObject> CloneChatRow(const engine::Component& source,
                                                 const engine::Handle<engine::SceneObject>& content) {
  auto row = engine::SceneCloner::Clone(source.Object(), content);
  if (row->IsRect()) {
    auto size = row->Transform().SizeDelta();
    size.x = 0;
    size.y = kit::Sizing::Height(source);
    row->Transform().SetSizeDelta(size);
  }
  return row;
}

// --- the full line

void Chat_Message::Describe(engine::Members<Chat_Message>& members) {
  // The strings are the names bindings use; "Message" must stay the same as the name raised in
  // Refresh, or a finished translation would not reach the view.
  members.Field("_text", &Chat_Message::_text)
      .Field("_time", &Chat_Message::_time)
      .Field("_nameButton", &Chat_Message::_nameButton)
      .ForCode()
      .Property("TimeText", &Chat_Message::TimeText)
      .Property("Message", &Chat_Message::Message)
      .Property("Name", &Chat_Message::Name)
      .Property("NameColor", &Chat_Message::NameColor)
      .Property("ShowDots", &Chat_Message::ShowDots)
      .ForCode()
      .Property("IsVip", &Chat_Message::IsVip)
      .Property("IsAlliance", &Chat_Message::IsAlliance, &Chat_Message::SetIsAlliance)
      .ForCode()
      .Property("VipIcon", &Chat_Message::VipIcon)
      .Property("HasRank", &Chat_Message::HasRank)
      .Property("RankIcon", &Chat_Message::RankIcon)
      .Property("Translated", &Chat_Message::Translated, &Chat_Message::SetTranslated)
      .Property("ShowModerationMenu", &Chat_Message::ShowModerationMenu)
      .Property("IsMine", &Chat_Message::IsMine)
      .ForCode()
      .Action("OnNameClick", &Chat_Message::OnNameClick)
      .Action("ShowPlayerMenu", &Chat_Message::ShowPlayerMenu)
      .ForCode()
      .Action("OpenMenu", &Chat_Message::OpenMenu);
}

// The old listeners go first because Init runs again on a reused row; otherwise one click would be
// answered once for each line the row has shown.
void Chat_Message::HookText() {
  if (!_text) return;
  _text->OnClickEvent.RemoveAllListeners();
  _text->OnClickEvent.AddListener(Existence(), [this](const std::any& obj) { OnTextClick(obj); });
}

// Shows a list entry. _translated is copied straight from the entry instead of going through
// SetTranslated, which would send a new translation request for a line that already has its text.
void Chat_Message::Init(const std::shared_ptr<ChatMessageContainer>& container, bool isAlliance) {
  _container = container;
  _translated = container->Translated;
  _message = container->Message;
  _messageText = _message ? _message->Text() : std::string();
  _ownTranslation.clear();
  SetIsAlliance(isAlliance);
  HookText();
  if (_nameButton) {
    _nameButton->onClick.RemoveAllListeners();
    _nameButton->onClick.AddListener(Existence(), [this] { OnNameClick(); });
  }
  ShowDots = false;
  // Must follow the assignments above, since Message() picks its text from _container and
  // _message.
  _textMessage = Message();
  MakeBindReadyAndRebindAll();
}

void Chat_Message::Init(const Ref<ClientChatMessageEntry>& msg, bool isAlliance) {
  _translated = false;
  _message = msg;
  _messageText = msg ? msg->Text() : std::string();
  _ownTranslation.clear();
  _isAlliance = isAlliance;
  HookText();
  ShowDots = false;
  _textMessage = Message();
  MakeBindReadyAndRebindAll();
}

std::string Chat_Message::TimeText() const { return _message ? LocalHourMinute(_message->TimeUtcTicks()) : ""; }

// While a translation is under way the original text stays: an entry gets its Translated flag
// together with the answer, and a row without an entry ignores _translated as long as
// _ownTranslation is empty.
std::string Chat_Message::Message() const {
  if (!_message) return {};
  if (_container && _container->Translated) return _container->TranslatedText;
  if (!_container && _translated && !_ownTranslation.empty()) return _ownTranslation;
  if (_message->IsRemovedByModerator) return LocalizationTerms::Get("ChatModerationMessageRemoved");
  return _message->Text();
}

std::string Chat_Message::Name() const { return _message && _message->UserId() ? _message->UserName() : ""; }

std::string Chat_Message::NameColor() const { return IsMine() ? "gold" : "blue"; }

bool Chat_Message::IsMine() const { return _message && IsOwn(_message->UserId()); }

// Level 0 means no VIP mark, and VipIcon then returns null without asking for an icon.
bool Chat_Message::IsVip() const { return _message && _message->VipLevel() != 0; }

IconPreloader::Sprite Chat_Message::VipIcon() const {
  return IsVip() ? WidgetServices::Icons().LoadVipLevelIcon(_message->VipLevel()) : nullptr;
}

bool Chat_Message::HasRank() const { return _message && HasRankMark(_message->MemberRank()); }

IconPreloader::Sprite Chat_Message::RankIcon() const {
  return HasRank() ? WidgetServices::Icons().LoadAllianceRankSmallIcon(_message->MemberRank()) : nullptr;
}

// Hidden for a removed line, a line without a sender, the player's own line, a viewer who is
// banned, and the alliance room.
bool Chat_Message::ShowModerationMenu() const {
  if (!_message || _message->IsRemovedByModerator || !_message->UserId() || IsMine()) return false;
  if (Game::HasState() && Game::State().ModerationManager().IsBanned()) return false;
  return !IsAlliance();
}

// Setting the value it already has does nothing, so a repeated switch-on does not send a second
// request.
void Chat_Message::SetTranslated(bool value) {
  if (value == _translated) return;
  Translate(value);
  _translated = value;
}

void Chat_Message::Translate(bool translated) {
  if (!_message || _message->IsRemovedByModerator) return;
  if (!translated) {
    if (_container) _container->Translated = false;
    Refresh();
    return;
  }
  if (!Game::HasSettings()) return;
  // The answer belongs to the line it was asked for: kept in that entry, and shown only while this row still shows
  // it (a recycled row has moved on to another line by then).
  std::weak_ptr<ChatMessageContainer> asked = _container;
  // Kept apart from the weak pointer, because locking one that was never set and one whose entry
  // has gone both give null. The first case must go on to the row's own translation, the second
  // must stop.
  const bool hasContainer = static_cast<bool>(_container);
  ChatUtils::Translate(Game::Settings(), Message(),
                       [self = engine::HandleOf(*this), asked, hasContainer, line = _message](std::string result) {
                         if (hasContainer) {
                           auto entry = asked.lock();
                           if (!entry) return;
                           // Stored before the row is looked at. If the row asked for line A and
                           // now shows line B, A's entry still gets its text, B is not refreshed,
                           // and A appears translated when Init next shows it.
                           entry->Translated = true;
                           entry->TranslatedText = std::move(result);
                           if (self && self->_container == entry) self->Refresh();
                           return;
                         }
                         // With no entry to hold the answer, the row must still exist, still have
                         // no container, show the same message and have translation switched on;
                         // otherwise the answer is dropped.
                         if (!self || self->_container || self->_message.Get() != line.Get() || !self->_translated)
                           return;
                         self->_ownTranslation = std::move(result);
                         self->Refresh();
                       });
}

void Chat_Message::Refresh() {
  _textMessage = Message();
  RaisePropertyChanged("Message");
}

// The height is measured before the base class handles the disabling and is kept in the entry, so
// it stays with the line when the row is reused.
void Chat_Message::OnDisabled() {
  if (_container && Object().IsRect()) _container->ItemHeight = Object().Transform().LocalRect().height;
  BindableBehaviour::OnDisabled();
}

void Chat_Message::OnTextClick(const std::any& obj) {
  if (!obj.has_value()) return;
  if (Game::HasState() &&
      Game::State().CityButtonsManager().GetButtonState(ButtonKind::BottomOpenChat) == CityButtonState::Inactive)
    return;
  // The pointer form of any_cast gives null for another type instead of throwing, so a click that
  // carries something other than a Ref<KingdomLocation> is ignored.
  if (const auto* location = std::any_cast<Ref<KingdomLocation>>(&obj)) KingdomLocationWidget::Open(*location);
}

void Chat_Message::OnNameClick() {
  if (!IsMine()) ShowPlayerMenu();
}

// Repeats the check for the player's own line because it is also bound as an action of its own and
// can be reached without OnNameClick.
void Chat_Message::ShowPlayerMenu() {
  if (!_message || !_message->UserId() || IsMine()) return;
  WidgetServices::OpenPopup(PopupId::UserMenuPopup, _message->UserId());
}

void Chat_Message::OpenMenu() {
  if (!_message || (Game::HasState() && Game::State().ModerationManager().IsBanned())) return;
  WidgetServices::OpenPopup(PopupId::ChatActionsPopup, _message->GetChatMessageEntry());
}

// --- the preview's line

void Chat_MessageShort::Describe(engine::Members<Chat_MessageShort>& members) {
  members.Field("_text", &Chat_MessageShort::_text)
      .Property("TimeText", &Chat_MessageShort::TimeText)
      .Property("Author", &Chat_MessageShort::Author)
      .Property("Message", &Chat_MessageShort::Message)
      .Property("IsVip", &Chat_MessageShort::IsVip)
      .Property("HasRank", &Chat_MessageShort::HasRank)
      .Property("VipIcon", &Chat_MessageShort::VipIcon)
      .Property("RankIcon", &Chat_MessageShort::RankIcon);
}

RichText Chat_MessageShort::ColoredName(std::string_view name, bool mine) {
  return RichText::Colored(RichText::Plain(WithoutNul(std::string(name))),
                           mine ? ChatColors::ChatNameMy : ChatColors::ChatNameOthers);
}

// Text, author and time are worked out here once from the entry inside msg. A null msg or a null
// inner entry leaves all three empty.
void Chat_MessageShort::Init(const Ref<ClientChatMessageEntry>& msg, bool isAlliance) {
  _message = msg ? msg->GetChatMessageEntry() : nullptr;
  _isAlliance = isAlliance;
  _textMessage = _message ? WithoutNul(_message->Text.Value()) : std::string();
  _author = _message ? ColoredName(_message->UserName.Value(), IsOwn(_message->UserId)).Markup() : std::string();
  _textTime = _message ? LocalHourMinute(_message->TimeUtcTicks) : std::string();
  MakeBindReadyAndRebindAll();
}

bool Chat_MessageShort::IsVip() const { return _message && _message->VipLevel != 0; }

// Needs the alliance flag as well as the rank, unlike the full line, whose HasRank looks at the
// rank alone.
bool Chat_MessageShort::HasRank() const { return _message && _isAlliance && HasRankMark(_message->MemberRank); }

IconPreloader::Sprite Chat_MessageShort::VipIcon() const {
  return IsVip() ? WidgetServices::Icons().LoadVipLevelIcon(_message->VipLevel) : nullptr;
}

IconPreloader::Sprite Chat_MessageShort::RankIcon() const {
  return HasRank() ? WidgetServices::Icons().LoadAllianceRankSmallIcon(_message->MemberRank) : nullptr;
}

// --- the ban notice

void ChatLineBan::Describe(engine::Members<ChatLineBan>& members) {
  members.Property("BanText", [](const ChatLineBan& self) { return self.BanText().Markup(); });
}

// Built anew on each read, so the rebind after a language change is enough to show the notice in
// the new language.
RichText ChatLineBan::BanText() const {
  return RichText::Format(RichText::Term("ChatModerationUserBannedNotif"),
                          Chat_MessageShort::ColoredName(_bannedUserName, false));
}

void ChatLineBan::Init(const std::string& userName) {
  _bannedUserName = userName;
  MakeBindReadyAndRebindAll();
}

void ChatLineBan::OnEnabled() {
  BindableBehaviour::OnEnabled();
  // The subscription gets a lifetime of its own inside the object's existence, so it can end at
  // each disabling and begin again at the next enabling.
  _languageListener.emplace(Lifetimes::Define(Existence()));
  LocalizationService::Current().LanguageChanged().Subscribe(_languageListener->Lifetime(),
                                                             [this](const std::string&) { RebindAll(); });
}

void ChatLineBan::OnDisabled() {
  if (_languageListener) _languageListener->Terminate();
  _languageListener.reset();
  BindableBehaviour::OnDisabled();
}

// --- the day line

void ChatLineBreak::Describe(engine::Members<ChatLineBreak>& members) { members.Field("_text", &ChatLineBreak::_text); }

void ChatLineBreak::Init(const LineBreakData& data) {
  _isLocalizationKey = data.IsLocalizationKey;
  if (!_text) return;
  if (data.IsLocalizationKey) {
    _text->SetTerm(data.Text);
  } else {
    // A reused row may still hold the term of an earlier line, so it is cleared before the literal
    // text is set.
    _text->SetTerm({});
    _text->SetText(data.Text);
  }
}

// --- the loader

void ChatPageLoader::Describe(engine::Members<ChatPageLoader>& members) {
  members.Property("IsLoadingState", &ChatPageLoader::IsLoadingState)
      .Action("OnButtonClick", &ChatPageLoader::OnButtonClick);
}

// The time kept for the click is that of the container's message, or 0 when the container has
// none. A loading state left from before is cleared.
void ChatPageLoader::Init(std::function<void(std::int64_t)> onClick, const ChatMessageContainer& container) {
  _onClick = std::move(onClick);
  _lastMessageTime = container.Message ? container.Message->TimeUtcTicks() : 0;
  IsLoadingState = false;
  MakeBindReadyAndRebindAll();
}

// The state is set before the callback runs: a second click during loading is dropped, and a
// callback that finishes at once can call SetLoadingState(false) without being overwritten
// afterwards.
void ChatPageLoader::OnButtonClick() {
  if (IsLoadingState) return;
  IsLoadingState = true;
  RebindAll();
  if (_onClick) _onClick(_lastMessageTime);
}

void ChatPageLoader::SetLoadingState(bool loading) {
  IsLoadingState = loading;
  // Once loading ends the row moves behind its siblings; without a parent there is no order to
  // change.
  if (!loading && Object().Parent()) Object().SetAsLastSibling();
  RebindAll();
}

// Resets the loading state but keeps the callback and the time from the last Init, so the next
// click asks with the same values.
void ChatPageLoader::InitForce() {
  IsLoadingState = false;
  MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Chat_Message)
ORBISK_REGISTER_COMPONENT(orbisk::Chat_MessageShort)
ORBISK_REGISTER_COMPONENT(orbisk::ChatLineBan)
ORBISK_REGISTER_COMPONENT(orbisk::ChatLineBreak)
ORBISK_REGISTER_COMPONENT(orbisk::ChatPageLoader)
