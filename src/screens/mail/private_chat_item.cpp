/*
 * Turns a conversation record into what its row shows; most properties read the record afresh each
 * time, while the alliance, online and fallback picture come from the other player's card. Setup
 * stores the record, drops a card of another player and asks for the right one, and ShowCard takes
 * the answer if the row still shows that player. Taps pass the other player's id to navigation,
 * and OnUpdate shows or hides the listed parts as the row moves.
 */
#include "screens/mail/private_chat_item.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/navigation/mail_navigation.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

Ref<PrivateMailList> ConversationOf(const std::any& data) {
  // The pointer form of any_cast gives null for an element of another type instead of throwing.
  const auto* chat = std::any_cast<Ref<PrivateMailList>>(&data);
  return chat ? *chat : nullptr;
}

void Mail_PrivateChatItem::Describe(engine::Members<Mail_PrivateChatItem>& members) {
  using Self = Mail_PrivateChatItem;
  members.Base<AMailItem>()
      .Property("_messageLength", &Self::_messageLength)
      .ForCode()
      .Field("hidesObject", &Self::hidesObject)
      .ForCode()
      .Property("TopHeightLimitShowContent", &Self::TopHeightLimitShowContent)
      .ForCode()
      .Property("DownHeightLimitShowContent", &Self::DownHeightLimitShowContent)
      .ForCode()
      .Property("HasAnyMessage", &Self::HasAnyMessage)
      .ForCode()
      .Property("LastMessage", &Self::LastMessage)
      .ForCode()
      .Property("LastMessageText", &Self::LastMessageText)
      .Property("LastMessageFromMe", &Self::LastMessageFromMe)
      .Property("Icon", &Self::Icon)
      .Property("Name", &Self::Name)
      .Property("IsMyAlliance", &Self::IsMyAlliance)
      .Property("IsOnline", &Self::IsOnline)
      .Property("UserInfo", &Self::UserInfo)
      .ForCode()
      .Property("UserId", &Self::UserId)
      .ForCode()
      .Action("ShowUserInfo", &Self::ShowUserInfo);
}

std::string Mail_PrivateChatItem::Time_hh_mm() const {
  const auto last = LastMessage();
  if (!last) return {};
  return DataFormatEx::ToHourMinutString(last->TimeUtcTicks, State().TimeZone());
}

std::string Mail_PrivateChatItem::Time_dd_mm_yyyy() const {
  const auto last = LastMessage();
  if (!last) return {};
  return DataFormatEx::ToDayMonthYearString(last->TimeUtcTicks, State().TimeZone());
}

std::string Mail_PrivateChatItem::LastMessageText() const {
  const auto last = LastMessage();
  if (!last) return {};
  // A copy, so the message keeps its line breaks while the row shows "Hi\nthere" as "Hi there".
  std::string text(last->Text.Value());
  std::ranges::replace(text, '\n', ' ');
  return text;
}

bool Mail_PrivateChatItem::LastMessageFromMe() const {
  const auto last = LastMessage();
  return last && State().IsPlayer(last->SenderUserId);
}

IconPreloader::Sprite Mail_PrivateChatItem::Icon() const {
  if (!_chat) return nullptr;
  // A conversation the server started without the other player's picture shows his card's, or the first one.
  const UserAvatarInfo* avatar = _chat->UserAvatarInfo.Get();
  if (!avatar && _secondUser) avatar = _secondUser->UserAvatarInfo.Get();
  return avatar ? WidgetServices::Icons().LoadAvatar(avatar, true)
                : WidgetServices::Icons().LoadAvatar(UserAvatarKind{}, true);
}

bool Mail_PrivateChatItem::IsMyAlliance() const {
  return _secondUser && State().AlliancesManager().IsMyAlliance(_secondUser->AllianceInfo);
}

void Mail_PrivateChatItem::Setup(const std::any& data) {
  // Held because `_chat` is overwritten before the two players are compared.
  const Ref<PrivateMailList> previous = _chat;
  _chat = ConversationOf(data);
  // A new record for the same player keeps the card and sends no request; if either record lacks a
  // second player, they count as different.
  const bool samePlayer = previous && _chat && previous->SecondUserId && _chat->SecondUserId &&
                          previous->SecondUserId->Id == _chat->SecondUserId->Id;
  // A row recycled for another player shows none of the last one's card.
  if (!samePlayer) _secondUser = nullptr;
  if (!samePlayer && _chat && _chat->SecondUserId) {
    PlayerCards& cards = _cards ? *_cards : _ownCards;
    const std::int64_t asked = _chat->SecondUserId->Id;
    // A kept card calls the handler inside Get, so `_chat` must already be the new one or ShowCard
    // would refuse it. The handle guards against a row destroyed before a late answer.
    cards.Get(_chat->SecondUserId, _cards ? _cardsLifetime : Existence(),
              [self = engine::HandleOf(*this), asked](const Ref<UserInfoCropped>& card) {
                if (self) self->ShowCard(asked, card);
              });
  }
  AMailItem::Setup(data);
}

void Mail_PrivateChatItem::ShowCard(std::int64_t player, const Ref<UserInfoCropped>& card) {
  // A row given another player meanwhile waits for that one's card.
  if (!card || !_chat || !_chat->SecondUserId || _chat->SecondUserId->Id != player) return;
  _secondUser = card;
  // These four read the card; the name, message and time come from the conversation and need no
  // new showing.
  RaisePropertyChanged("IsMyAlliance");
  RaisePropertyChanged("IsOnline");
  RaisePropertyChanged("UserInfo");
  RaisePropertyChanged("Icon");
}

void Mail_PrivateChatItem::OpenDetailInfo() {
  if (_chat) MailNavigation::ShowChatWith(Object(), _chat->SecondUserId);
  AMailItem::OpenDetailInfo();
}

void Mail_PrivateChatItem::ShowUserInfo() {
  if (const auto id = UserId()) WidgetServices::OpenTab(WindowId::PlayerInfo, 0, id);
}

void Mail_PrivateChatItem::OnUpdate() {
  if (hidesObject.empty()) {
    AMailItem::OnUpdate();
    return;
  }
  // With the default limits of -100 and 120, a row at 0 shows its parts and one at exactly 120
  // hides them.
  const bool show = InsideBand(Object().Transform().WorldPosition().y);
  // SetActive is called just on a change, not on each update.
  for (const auto& part : hidesObject)
    if (part && part->ActiveSelf() != show) part->SetActive(show);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Mail_PrivateChatItem)
