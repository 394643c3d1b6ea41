// Mail_PrivateChatItem: a conversation in the mail's contacts lists: the other player's avatar and name, whether he is
// of the player's alliance and online (from his card, which the list asks of the server once per player), the last
// message on one line, who wrote it, its time and date, and whether the conversation is read. A tap opens the
// conversation through the contacts panel (its own window on the phone, beside the list on the PC).
#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "screens/mail/mail_items.h"
#include "screens/mail/player_cards.h"

namespace orbisk {

class Mail_PrivateChatItem final : public AMailItem {
 public:
  static void Describe(engine::Members<Mail_PrivateChatItem>& members);

  Mail_PrivateChatItem() = default;
  Mail_PrivateChatItem(const Mail_PrivateChatItem& other)
      : AMailItem(other),
        _messageLength(other._messageLength),
        hidesObject(other.hidesObject),
        TopHeightLimitShowContent(other.TopHeightLimitShowContent),
        DownHeightLimitShowContent(other.DownHeightLimitShowContent) {}

  int _messageLength = 0;
  // Parts shown only while the row's vertical place in the world lies strictly inside the band.
  std::vector<engine::Handle<engine::SceneObject>> hidesObject;
  float TopHeightLimitShowContent = 120;
  float DownHeightLimitShowContent = -100;

  const Ref<PrivateMailList>& Chat() const noexcept { return _chat; }
  bool HasAnyMessage() const { return _chat && !_chat->Messages.empty(); }
  Ref<PrivateMailEntry> LastMessage() const { return HasAnyMessage() ? _chat->Messages.back() : nullptr; }
  std::string Time_hh_mm() const override;
  std::string Time_dd_mm_yyyy() const override;
  // The last message on one line; the player's text is shown as written.
  std::string LastMessageText() const;
  bool LastMessageFromMe() const;
  IconPreloader::Sprite Icon() const;
  std::string Name() const { return _chat ? std::string(_chat->SecondUserName.Value()) : std::string(); }
  bool IsRead() const override { return _chat && _chat->UnreadMessages == 0; }
  bool IsMyAlliance() const;
  bool IsOnline() const { return _secondUser && _secondUser->IsOnline; }
  const Ref<UserInfoCropped>& UserInfo() const noexcept { return _secondUser; }
  Ref<UserId> UserId() const { return _chat ? _chat->SecondUserId : nullptr; }

  // The list's cards of the players, asked for under `lifetime`; a row given none asks for its own.
  void UseCards(PlayerCards& cards, const Lifetime& lifetime) {
    _cards = &cards;
    _cardsLifetime = lifetime;
  }
  // A conversation with another player shows that player's card; until it comes the row shows none.
  void Setup(const std::any& data) override;
  void OpenDetailInfo() override;
  void ShowUserInfo();
  // Whether `y` lies inside the band where the hidden parts show.
  bool InsideBand(float y) const { return y > DownHeightLimitShowContent && y < TopHeightLimitShowContent; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void OnUpdate() override;

 private:
  void ShowCard(std::int64_t player, const Ref<UserInfoCropped>& card);

  Ref<PrivateMailList> _chat;
  Ref<UserInfoCropped> _secondUser;
  PlayerCards* _cards = nullptr;
  Lifetime _cardsLifetime;
  PlayerCards _ownCards;
};

// The conversation an element of the contacts lists holds, or none.
Ref<PrivateMailList> ConversationOf(const std::any& data);

}  // namespace orbisk
