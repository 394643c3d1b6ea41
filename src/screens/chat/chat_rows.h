// The rows of the chat lists. Chat_Message is a full line (author, marks, time, the text with its links, the
// translation toggle and the moderation menu); Chat_MessageShort the HUD preview's one-line form; ChatLineBan the
// notice of a chat ban; ChatLineBreak the day line; ChatPageLoader the row that fetches older lines.
//
// A player's name and text are shown as written: names reach rich text only escaped, and the VIP and rank marks
// come from the line's values, never from characters in its text.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/lifetime.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "model/text/rich_text.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/chat/chat_utils.h"

namespace orbisk {

class PlayerState;
class TextEx;
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// A new row of a chat list from its template, under the list's content: it spans the list's width and is as high as
// its template asks.
engine::Handle<engine::SceneObject> CloneChatRow(const engine::Component& source,
                                                 const engine::Handle<engine::SceneObject>& content);

// The names' colours: the player's own and everybody else's.
struct ChatColors {
  static constexpr std::string_view ChatNameMy = "#e2b45a";
  static constexpr std::string_view ChatNameOthers = "#7fb4e6";
};

class Chat_Message : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Chat_Message>& members);

  Chat_Message() = default;
  Chat_Message(const Chat_Message& other)
      : BindableBehaviour(other), _text(other._text), _time(other._time), _nameButton(other._nameButton) {}

  engine::Handle<TextEx> _text;
  engine::Handle<engine::ui::Text> _time;
  engine::Handle<engine::ui::Button> _nameButton;

  // The room-list form: the translation and height live in the entry.
  void Init(const std::shared_ptr<ChatMessageContainer>& container, bool isAlliance);
  // The message-only form (the PC panel): the translation lives in the row while it shows that line.
  void Init(const Ref<ClientChatMessageEntry>& msg, bool isAlliance);

  virtual std::string TimeText() const;
  virtual std::string Message() const;
  virtual std::string Name() const;
  // The theme's tone of the name.
  std::string NameColor() const;
  bool ShowDots = false;
  bool IsVip() const;
  bool IsAlliance() const noexcept { return _isAlliance; }
  void SetIsAlliance(bool value) noexcept { _isAlliance = value; }
  IconPreloader::Sprite VipIcon() const;
  // The line's author holds an alliance rank with a mark: without one, the mark takes no room.
  bool HasRank() const;
  IconPreloader::Sprite RankIcon() const;
  bool Translated() const noexcept { return _translated; }
  void SetTranslated(bool value);
  bool ShowModerationMenu() const;
  virtual bool IsMine() const;

  void OnTextClick(const std::any& obj);
  void OnNameClick();
  virtual void ShowPlayerMenu();
  void OpenMenu();

  const Ref<ClientChatMessageEntry>& Entry() const noexcept { return _message; }
  const std::shared_ptr<ChatMessageContainer>& Container() const noexcept { return _container; }

 protected:
  void OnDisabled() override;
  bool ReadsState() const;
  virtual void Translate(bool translated);
  void Refresh();
  void HookText();

  Ref<ClientChatMessageEntry> _message;
  std::string _messageText;
  std::string _textMessage;
  bool _isAlliance = false;
  bool _translated = false;
  // The translation of the message-only form, with the line it was made for.
  std::string _ownTranslation;
  std::shared_ptr<ChatMessageContainer> _container;
};

class Chat_MessageShort : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Chat_MessageShort>& members);

  Chat_MessageShort() = default;
  Chat_MessageShort(const Chat_MessageShort& other) : BindableBehaviour(other), _text(other._text) {}

  engine::Handle<TextEx> _text;

  void Init(const Ref<ClientChatMessageEntry>& msg, bool isAlliance);
  const std::string& TimeText() const noexcept { return _textTime; }
  // The author's name in its colour, escaped; the text itself goes to the row's TextEx as written.
  const std::string& Author() const noexcept { return _author; }
  const std::string& Message() const noexcept { return _textMessage; }
  bool IsVip() const;
  bool HasRank() const;
  IconPreloader::Sprite VipIcon() const;
  IconPreloader::Sprite RankIcon() const;

  // The author's name coloured for `mine` or another player, as markup with the name literal.
  static RichText ColoredName(std::string_view name, bool mine);

 private:
  Ref<ChatMessageEntry> _message;
  bool _isAlliance = false;
  std::string _textTime;
  std::string _textMessage;
  std::string _author;
};

class ChatLineBan : public BindableBehaviour {
 public:
  static void Describe(engine::Members<ChatLineBan>& members);
  void Init(const std::string& userName);
  RichText BanText() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::string _bannedUserName;
  std::optional<LifetimeDefinition> _languageListener;
};

class ChatLineBreak : public BindableBehaviour {
 public:
  static void Describe(engine::Members<ChatLineBreak>& members);

  ChatLineBreak() = default;
  ChatLineBreak(const ChatLineBreak& other) : BindableBehaviour(other), _text(other._text) {}

  engine::Handle<engine::ui::Text> _text;
  void Init(const LineBreakData& data);

 private:
  bool _isLocalizationKey = false;
};

class ChatPageLoader : public BindableBehaviour {
 public:
  static void Describe(engine::Members<ChatPageLoader>& members);

  bool IsLoadingState = false;

  void Init(std::function<void(std::int64_t)> onClick, const ChatMessageContainer& container);
  void OnButtonClick();
  void SetLoadingState(bool loading);
  void InitForce();

 private:
  std::function<void(std::int64_t)> _onClick;
  std::int64_t _lastMessageTime = 0;
};

}  // namespace orbisk
