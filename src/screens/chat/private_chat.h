// A private conversation with one other player (the responder): the responder's card, both sides' messages newest
// at the bottom with their avatars, the favourite toggle and the send line. It opens on a player's id (loading until
// the card comes) or on a profile (the card at once); the messages are the mail manager's list, kept current by its
// pushes, and the conversation is marked read once shown and whenever the responder writes while it is open.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "screens/chat/a_chat_tab.h"
#include "screens/chat/chat_rows.h"
#include "ui/lists/content_filler.h"

namespace orbisk {

class InfiniteScroll;
class UserInfoWidget;

class Chat_PrivateMessage : public Chat_Message {
 public:
  static void Describe(engine::Members<Chat_PrivateMessage>& members);

  Chat_PrivateMessage() = default;
  Chat_PrivateMessage(const Chat_PrivateMessage& other)
      : Chat_Message(other), _timeText(other._timeText), _messageText(other._messageText) {}

  engine::Handle<engine::ui::Text> _timeText;
  engine::Handle<TextEx> _messageText;

  void Init(const Ref<PrivateMailEntry>& msg, std::string name, Ref<UserInfoCropped> userInfo,
            IconPreloader::Sprite userAvatar);

  bool IsMine() const override;
  const Ref<UserInfoCropped>& UserInfo() const noexcept { return _userInfo; }
  IconPreloader::Sprite Icon() const;
  std::string Name() const override { return _name; }
  std::string Message() const override { return text; }
  std::string TimeText() const override;
  const Ref<PrivateMailEntry>& Entry() const noexcept { return _privateMessage; }

  void ShowPlayerMenu() override;
  void OpenPlayerInfo();
  void OnTextExClick(const std::any& sender);

 protected:
  void Translate(bool translated) override;

 private:
  Ref<UserId> Sender() const { return _privateMessage ? _privateMessage->SenderUserId : nullptr; }

  std::string text;
  Ref<PrivateMailEntry> _privateMessage;
  std::string _name;
  Ref<UserInfoCropped> _userInfo;
  IconPreloader::Sprite _userAvatar = nullptr;
};

class Chat_PrivateTab final : public AChatTab<Chat_PrivateMessage, Ref<PrivateMailEntry>>, public IContentFiller {
 public:
  using Base = AChatTab<Chat_PrivateMessage, Ref<PrivateMailEntry>>;
  static void Describe(engine::Members<Chat_PrivateTab>& members);

  Chat_PrivateTab() = default;
  Chat_PrivateTab(const Chat_PrivateTab& other)
      : Base(other),
        _chatItemMy(other._chatItemMy),
        _chatItemResp(other._chatItemResp),
        _responserInfoWidget(other._responserInfoWidget),
        _infiniteScroll(other._infiniteScroll) {}

  engine::Handle<Chat_PrivateMessage> _chatItemMy;
  engine::Handle<Chat_PrivateMessage> _chatItemResp;
  engine::Handle<UserInfoWidget> _responserInfoWidget;
  engine::Handle<InfiniteScroll> _infiniteScroll;

  // Opens the private chat window on the player.
  static void OpenWith(const Ref<UserId>& userId);
  // Shows this tab where it stands and opens the conversation with the player (the PC's contacts window).
  void ShowChat(const Ref<UserId>& userId);

  const Ref<UserId>& Responder() const noexcept { return _responder; }
  bool IsFavorite() const;
  void SwitchFavoriteState();
  // Whether the card has come (the tab shows its loading state until then).
  bool HasCard() const noexcept { return static_cast<bool>(_secondUserInfo); }
  bool IsEmpty() const { return HasCard() && (!_messages || _messages->Messages.empty()); }
  const Ref<PrivateMailList>& Messages() const noexcept { return _messages; }

  uint32_t GetNotificationsCount() const override;
  bool AvailableToShow(const std::any& data) const override;
  void OnClose() override;

  // IContentFiller: row 0 is the newest message.
  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return _messages ? static_cast<int>(_messages->Messages.size()) : 0; }
  int GetItemType(int index) override;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void SubscribeToChatChanged(const Lifetime& lifetime) override;
  std::vector<Ref<PrivateMailEntry>> GetChatMessages() override;
  void OnItemFilled(Chat_PrivateMessage& item, const Ref<PrivateMailEntry>& message) override;
  ActionServiceClient::ReplyTask<BoolAck> PostChatMessage(const std::string& message) override;

 private:
  // The list, the input line and the row templates of the conversation's body, found by their names.
  void FindParts();
  void HookEnter();
  void InitUserInfo(const Ref<UserInfoCropped>& info);
  void LoadMessages();
  using Base::OnChatChanged;
  void OnChatChanged(const Ref<UserId>& responderId, const Ref<PrivateMailEntry>& message);
  void ClearRows();
  void Refresh();
  const Ref<PrivateMailEntry>* MessageAt(int index) const;

  Ref<UserId> _responder;
  Ref<PrivateMailList> _messages;
  Ref<UserInfoCropped> _secondUserInfo;
  IconPreloader::Sprite _myAvatar = nullptr;
  IconPreloader::Sprite _responderAvatar = nullptr;
  std::optional<LifetimeDefinition> _enterHook;
};

}  // namespace orbisk
