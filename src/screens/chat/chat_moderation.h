// The chat's moderation screens: the rules every player accepts before chatting (ChatRulesContent), the actions
// on a line (ChatActionsContent: the author's menu, a report to the moderators or to support, and for moderators a
// warning or a ban), the choice of a ban's length (ChatBanPopup), the report with a comment
// (ChatUserReportContent), a moderator's review of a reported player (ChatUserReportDetailContent) and the
// moderation hub that offers the next one (Chat_ModerationTab).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/promise_task.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"
#include "ui/popup_content.h"

namespace orbisk {

class ChatRulesContent : public PopupContent {
 public:
  static void Describe(engine::Members<ChatRulesContent>& members);

  struct Data {
    std::function<void(bool)> _popupResult;
  };

  void OnAcceptClick();
  void OnDeclineClick();
  // The rules are accepted or declined, never put aside.
  void OnBackClick() override {}

 protected:
  void Show(const std::any& data) override;

 private:
  Data _data;
};

class UserInfoWidget;
class GenericBindableWidget;

// A popup of the moderation with nothing of its own.
class ModerationPopupContent : public PopupContent {
 public:
  static void Describe(engine::Members<ModerationPopupContent>& members);
};

class ChatActionsContent : public PopupContent {
 public:
  static void Describe(engine::Members<ChatActionsContent>& members);

  ChatActionsContent() = default;
  ChatActionsContent(const ChatActionsContent& other) : PopupContent(other), userInfo(other.userInfo) {}

  engine::Handle<UserInfoWidget> userInfo;
  bool IsModerator() const;
  bool IsLoading() const noexcept { return !_loaded; }

  void ShowUserMenu();
  void OnComplainClick();
  void OnWarningClick();
  void OnBanClick();
  void OnReportClick();

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  Ref<ChatMessageEntry> _message;
  bool _loaded = false;
};

class ChatBanPopup : public PopupContent {
 public:
  static void Describe(engine::Members<ChatBanPopup>& members);

  ChatBanPopup() = default;
  ChatBanPopup(const ChatBanPopup& other)
      : PopupContent(other), _itemsContainer(other._itemsContainer), _itemTemplate(other._itemTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<GenericBindableWidget> _itemTemplate;

  void Init();
  void OnBanClick();
  std::int32_t SelectedHours() const noexcept { return _selectedHours; }
  void Select(GenericBindableWidget& choice);

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  std::map<const GenericBindableWidget*, std::int32_t> _items;
  std::int32_t _selectedHours = 0;
  Ref<ChatMessageEntry> _message;
};

class ChatUserReportContent : public PopupContent {
 public:
  static void Describe(engine::Members<ChatUserReportContent>& members);

  const std::string& Comment() const noexcept { return _comment; }
  void SetComment(const std::string& comment);
  std::string MessgeText() const;
  std::string TextDescription() const;
  void SendReport();

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  std::string _comment;
  Ref<ChatMessageEntry> _message;
};

class ChatUserReportDetailContent : public PopupContent {
 public:
  static void Describe(engine::Members<ChatUserReportDetailContent>& members);

  ChatUserReportDetailContent() = default;
  ChatUserReportDetailContent(const ChatUserReportDetailContent& other)
      : PopupContent(other), _userInfoWidget(other._userInfoWidget) {}

  engine::Handle<UserInfoWidget> _userInfoWidget;

  std::string CurrentMessgeText() const;
  std::string CurrentMessgeDate() const;
  std::string CurrentBlameText() const;
  int MessagesCount() const;
  // None for a report without blames.
  Ref<Blame> CurrentBlame() const;
  bool HasBlames() const { return MessagesCount() > 0; }

  void ShowNextMessage();
  void ShowPrevMessage();
  void WarnUser();
  void BanUser();
  void SendReport();
  void RejectBlame();

 protected:
  void Show(const std::any& data) override;
  void Hide(UIController* next) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void CloseOnSuccess(const std::shared_ptr<IPromiseTask<Ref<BoolAck>>>& task);
  Ref<UserId> Reported() const;

  std::string _comment;
  Ref<ChatBlame> _report;
  int _currentMessageIndex = 0;
  bool _open = false;
};

// One reported player of the hub: the name and how many reports wait on it; a tap opens the next review.
class Chat_ModerationItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Chat_ModerationItem>& members);
  const std::string& TextName() const noexcept { return _name; }
  std::string TextReportsCount() const { return std::to_string(_reportsCount); }
  void Init(std::string name, std::int32_t reportsCount);
  void ShowReportDedail();

 private:
  std::string _name;
  std::int32_t _reportsCount = 0;
};

// The moderation hub: how many reported players wait, and the next of them to review.
class Chat_ModerationTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Chat_ModerationTab>& members);

  Chat_ModerationTab() = default;
  Chat_ModerationTab(const Chat_ModerationTab& other) : AnItemsTab(other), _itemTemplate(other._itemTemplate) {}

  engine::Handle<Chat_ModerationItem> _itemTemplate;
  // Whether the server counted any reported player waiting; none hides the review's button.
  bool HaveReports() const noexcept { return _reportsCount > 0; }
  const std::string& BlamesCount() const noexcept { return _blamesCount; }
  bool IsLoading() const noexcept { return _loading; }
  void GetUserForBan();

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  std::string _blamesCount;
  std::int32_t _reportsCount = 0;
  bool _loading = false;
};

}  // namespace orbisk
