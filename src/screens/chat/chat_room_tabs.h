// The Chat window's three room tabs (kingdom, language, alliance) over one base, AChatTabNew.
//
// A room tab keeps its list of rows (ChatMessageContainer) for as long as the tab object lives, so reopening the
// window only merges what is new: the lines newer than the newest one merged, a pushed line at the end, and older
// pages at the front through the loader row. The list is recycled: row 0 is the newest line. Sending trims the
// text and is off while a post is in flight; the line comes back as the server's push. A chat-banned player sees
// the unban time and cannot send in the kingdom and language rooms; the alliance room ignores chat bans.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "gamedata/geometry/map_point.h"
#include "protocol/messages.h"
#include "state/client_chat_manager.h"
#include "ui/chat/chat_utils.h"
#include "ui/lists/content_filler.h"
#include "ui/tab.h"

namespace orbisk {

class Chat_Message;
class GenericAllianceBannerWidget;
class ChatLineBan;
class ChatLineBreak;
class ChatPageLoader;
class InfiniteScroll;
namespace engine::ui {
class InputField;
}

class AChatTabNew : public Tab, public IContentFiller {
 public:
  static void Describe(engine::Members<AChatTabNew>& members);

  AChatTabNew() = default;
  AChatTabNew(const AChatTabNew& other);

  engine::Handle<engine::SceneObject> KeyboardFrame;
  engine::Handle<engine::ui::InputField> _inputField;
  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<Chat_Message> _templateMyMessage;
  engine::Handle<Chat_Message> _templateOtherMessage;
  engine::Handle<ChatLineBreak> _templateLine;
  engine::Handle<ChatPageLoader> _templateLoader;
  engine::Handle<ChatLineBan> _templateBan;

  const std::string& MessageText() const noexcept { return _messageText; }
  void SetMessageText(const std::string& text);
  bool SendEnable() const;
  bool IsBanned() const;
  std::string UnbanTime() const;
  bool IsWarned() const;
  virtual bool UseBanAndWarning() const { return true; }
  // Whether the room has nothing to show yet.
  bool IsEmpty() const noexcept { return _itemsCache.empty(); }

  void SendChatMessage();
  void AddMarker();
  void OnSelectLOcation(MapPoint point);
  void OnCopyPlayerName(const std::string& playerName);
  void LoadMoreHistory(std::int64_t lastMessageTime);

  // IContentFiller
  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_itemsCache.size()); }
  int GetItemType(int index) override;

  const ChatRoomList& Items() const noexcept { return _itemsCache; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

  virtual ActiveChat Room() const = 0;
  // The room's own step before the shared activation.
  virtual void ActivateRoom() {}
  virtual void SubscribeToChatChanged(const Lifetime& lifetime);
  void ClearCacheIfNeeded();
  void OnChatChanged(const ClientChatManager::Line& message);
  void UpdateItem(const ClientChatManager::Line& message);
  void OnChatReceiveHistory(const ClientChatManager::Lines& messages);
  void InitChatItem(Chat_Message& item, const std::shared_ptr<ChatMessageContainer>& message);
  ChatListContext ListContext() const;
  void ClearList();
  // The list, the input line and the row templates of the room's body, found by their names.
  void FindParts();

  bool _sendEnable = true;
  std::string _messageText;
  ChatRoomList _itemsCache;
  std::int64_t _lastTimeUtcTicks = 0;

 private:
  void OnRulesPopupResult(bool accepted);
  void AppendToInput(const std::string& text);
};

class Chat_CommonTab final : public AChatTabNew {
 public:
  static void Describe(engine::Members<Chat_CommonTab>& members);

 protected:
  ActiveChat Room() const override { return ActiveChat::KingdomChat; }
  void ActivateRoom() override;
};

class Chat_LanguageTab final : public AChatTabNew {
 public:
  static void Describe(engine::Members<Chat_LanguageTab>& members);

 protected:
  ActiveChat Room() const override { return ActiveChat::LanguageChat; }
  void ActivateRoom() override;

 private:
  std::string _lastChatLanguage;
};

class Chat_AllianceTab final : public AChatTabNew {
 public:
  static void Describe(engine::Members<Chat_AllianceTab>& members);

  Chat_AllianceTab() = default;
  Chat_AllianceTab(const Chat_AllianceTab& other)
      : AChatTabNew(other), _punishedAlert(other._punishedAlert), _banner(other._banner) {}

  engine::Handle<engine::SceneObject> _punishedAlert;
  engine::Handle<GenericAllianceBannerWidget> _banner;
  bool UseBanAndWarning() const override { return false; }
  bool InClan() const;
  std::string AllianceName() const;
  Ref<AllianceBanner> Banner() const;
  bool ShowPunishedAlert() const;

 protected:
  ActiveChat Room() const override { return ActiveChat::AllianceChat; }
  void ActivateRoom() override;
  void SubscribeToChatChanged(const Lifetime& lifetime) override;

 private:
  void ShowBanner();
};

// A send line of its own: the text typed, and what sending hands it to.
class ChatBottomSendPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<ChatBottomSendPanel>& members);

  std::string InputMessage;
  std::function<void(const std::string&)> OnSendMessage;

  void SendChatMessage();
  void ClearInputMessage();
  void AddMarkerToMessage();
};

}  // namespace orbisk
