// The wall of an alliance: its posts in the server's order, each with author,
// picture and date; posts are written in a popup, selected several at once and
// deleted. A member may select and delete the own posts on any wall, and one
// with the right every post of the own alliance's wall. The wall follows the
// wall's push while shown. Opened with no alliance (a report about the wall
// read after leaving it), the wall is empty and offers no posting. Also the
// message to every member, with its subject, body and the body's counter.
// Posting and sending wait for the server: a refusal is shown and the popup
// keeps the text. A post translates through the chat's machine translation.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"
#include "ui/popup_content.h"

namespace orbisk {

class InfiniteScroll;

class AllianceWallMessage : public BindableBehaviour {
 public:
  static void Describe(engine::Members<AllianceWallMessage>& members);

  bool IsOwnMessage = false;
  bool IsSelectable = false;

  // `selected` is whether the wall has the post chosen; `onSelect` hears each choice made on the row.
  void Init(const Ref<AllianceWallMessageDescriptor>& message, bool selected, std::function<void(bool)> onSelect);

  bool IsSelected() const noexcept { return _isSelected; }
  void SetIsSelected(bool selected);
  void ToggleSelected() { SetIsSelected(!_isSelected); }
  IconPreloader::Sprite AuthorAvatar() const;
  std::string AuthorName() const;
  std::string MessageDate() const;
  const std::string& Text() const noexcept { return _text; }
  Ref<AllianceWallMessageId> MessageId() const;
  bool Translated() const noexcept { return _translated; }
  // Shows the post's translation, or its own text again.
  void SetTranslated(bool translated);

  void DeleteMessage();
  void ShowUserInfo();

 protected:
  // Asks the machine translation for the post's own text, from a detected
  // language into the player's chat translation language; false puts the own
  // text back.
  virtual void Translate(bool translated);

 private:
  Ref<AllianceWallMessageDescriptor> _message;
  bool _isSelected = false;
  std::function<void(bool)> _onSelect;
  std::string _text;
  bool _translated = false;
};

// The posts are a recycling list: only the posts in view have rows, and the choice of posts to delete is kept by post.
class Alliance_MessageWallTab : public AnItemsTab, public IContentFiller {
 public:
  static void Describe(engine::Members<Alliance_MessageWallTab>& members);

  Alliance_MessageWallTab() = default;
  Alliance_MessageWallTab(const Alliance_MessageWallTab& other)
      : AnItemsTab(other), _infiniteScroll(other._infiniteScroll), MessageTemplate(other.MessageTemplate) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<AllianceWallMessage> MessageTemplate;
  bool IsAnyMessagePresent = false;

  // None means the player's alliance.
  static void Open(const Ref<AllianceInfo>& allianceInfo);

  bool ShowDeleteButton() const noexcept { return !_messageIds.empty(); }
  bool EnableMessageButton() const;
  bool ShowLoading() const noexcept { return _loading; }
  bool ShowEmpty() const noexcept { return !_loading && !IsAnyMessagePresent; }
  const std::vector<Ref<AllianceWallMessageId>>& Selection() const noexcept { return _messageIds; }

  const std::vector<Ref<AllianceWallMessageDescriptor>>& Posts() const noexcept { return _posts; }

  void WriteWallMessage();
  void DeleteSelectedMessages();

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_posts.size()); }
  int GetItemType(int) override { return 0; }

  // The confirmation, then the request; nothing changes here until the wall's
  // push.
  static void Delete(const Ref<AllianceWallMessageIds>& ids);

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void GetAllianceMessages();
  void OnWallMessagesChanged(const Ref<AllianceWallMessagesList>& list);
  bool IsChosen(const Ref<AllianceWallMessageId>& id) const;
  void Choose(const Ref<AllianceWallMessageId>& id, bool chosen);

  Ref<AllianceInfo> _allianceInfo;
  std::vector<Ref<AllianceWallMessageDescriptor>> _posts;
  std::vector<Ref<AllianceWallMessageId>> _messageIds;
  bool _loading = false;
  // The first posts after an opening are shown from the top; a push keeps the place.
  bool _fromTheTop = true;
};

class AllianceWriteWallMessageContent : public PopupContent {
 public:
  static void Describe(engine::Members<AllianceWriteWallMessageContent>& members);

  std::string Input;
  bool CanPost() const noexcept { return !_sending; }
  void ApplyMessage();

 protected:
  void Show(const std::any& data) override;

 private:
  Ref<AllianceId> _allianceId;
  engine::Handle<engine::SceneObject> _input;
  bool _sending = false;
};

class AllianceMessageToMembersContent : public PopupContent {
 public:
  static constexpr int kLimit = 500;
  static void Describe(engine::Members<AllianceMessageToMembersContent>& members);

  std::string Subject;
  std::string Body;
  std::string CharCounterText() const;
  const std::string& GetBody() const noexcept { return Body; }
  bool CanSend() const noexcept { return !_sending; }
  void SetBody(const std::string& body);
  void OnTextChanged(const std::string& text);
  void SendMessageToMembers();

 protected:
  void Show(const std::any& data) override;

 private:
  int _charCount = 0;
  bool _sending = false;
};

}  // namespace orbisk
