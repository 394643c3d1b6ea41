// The chat outside the Chat window, in the HUD. On the PC, PCChatWidget: every line of the active room in full
// rows, room tabs, a line to write in (Enter sends once per press while the line has the focus), collapsed to a
// strip or expanded with an animation. On the phone, ClientChatController (or ClientChatWidget, with room tabs): the
// active room's last two lines with its picture; a tap opens the Chat window on that room. The active room is the
// chat manager's, shared with the Chat window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/ui/change_watch.h"
#include "gamedata/geometry/map_point.h"
#include "model/icons/icon_preloader.h"
#include "state/client_chat_manager.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/chat/chat_utils.h"
#include "ui/lists/content_filler.h"

namespace orbisk {

class Chat_Message;
class Chat_MessageShort;
class InfiniteScroll;
class PlayerState;
namespace engine::ui {
class Image;
class InputField;
class ScrollView;
}  // namespace engine::ui

// A room's picture, name and place among the Chat window's tabs.
namespace ActiveChatEx {
std::string GetIconName(ActiveChat chat, LanguageKind language);
std::string GetLocalizedChatName(ActiveChat chat);
IconPreloader::Sprite LoadIcon(ActiveChat chat, LanguageKind language);
// -1 for a value outside the rooms.
int ChatWindowTab(ActiveChat chat);
bool OpenChatWindow(ActiveChat chat);
}  // namespace ActiveChatEx

// A room's tab of the PC panel and of ClientChatWidget: wide while active.
class PCChatWidgetTab : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PCChatWidgetTab>& members);

  PCChatWidgetTab() = default;
  PCChatWidgetTab(const PCChatWidgetTab& other)
      : BindableBehaviour(other),
        _tabIcon(other._tabIcon),
        _chatKind(other._chatKind),
        _minWidth(other._minWidth),
        _maxWidth(other._maxWidth) {}

  engine::Handle<engine::ui::Image> _tabIcon;
  ActiveChat _chatKind = ActiveChat::KingdomChat;
  float _minWidth = 120;
  float _maxWidth = 500;

  ActiveChat ChatKind() const noexcept { return _chatKind; }
  bool IsActive() const noexcept { return _isActive; }
  void SetIsActive(bool active);
  std::string Title() const;
  IconPreloader::Sprite Icon() const;
  int UnreadMessagesCount() const noexcept { return _unreadMessagesCount; }

  void Init(std::function<void(ActiveChat)> switchChatCallback);
  void OnClick();
  void UpdateCounter();
  void SetCounterLabel(int count);
  void RefreshTab();

 private:
  int _unreadMessagesCount = 0;
  std::function<void(ActiveChat)> _switchChatCallback;
  bool _isActive = false;
  bool _listening = false;
};

// The panel's lines are a recycled list: views only for the rows in sight, so a room of thousands of lines costs a
// new line what a room of a hundred does. Each line keeps its entry (and with it its translation) while the room
// shown stays the same.
class PCChatWidget : public BindableBehaviour, public IContentFiller, public engine::ui::TreeWatcher {
 public:
  static void Describe(engine::Members<PCChatWidget>& members);

  PCChatWidget() = default;
  PCChatWidget(const PCChatWidget& other);

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<engine::SceneObject> _buttonsArrow;
  engine::Handle<Chat_Message> _itemTemplateMy;
  engine::Handle<Chat_Message> _itemTemplateOther;
  engine::Handle<engine::SceneObject> _lockImage;
  engine::Handle<engine::ui::InputField> _inputField;
  engine::Handle<engine::SceneObject> _scrollRect;
  engine::Handle<engine::SceneObject> _bottomRect;
  // The panel's place in the HUD's layout, from whose foot it grows up over the map's room (none: it is laid out
  // itself).
  engine::Handle<engine::SceneObject> _place;
  std::vector<engine::Handle<PCChatWidgetTab>> _tabs;
  float _minWindowSize = 130;
  float _maxWindowSize = 630;
  float _tweenTime = 0.3f;

  const std::string& MessageText() const noexcept { return _messageText; }
  void SetMessageText(const std::string& text);
  bool SendEnable() const noexcept { return _sendEnable; }
  void SetSendEnable(bool value);
  bool IsRestored() const noexcept { return _IsRestored; }
  bool NoAlliance() const;
  bool IsEmpty() const;

  void OnSendClick();
  void SwitchChat();
  void HideOrRestore();
  void Hide();
  void Restore();
  void OnAddClick();
  void OpenChatWindow();
  virtual void OnCopyPlayerName(const std::string& playerName);

  // The lines of the room shown, and the views the list holds for those in sight.
  std::size_t LineCount() const noexcept { return _entries.size(); }
  std::size_t RowCount() const noexcept;

  // The list's items: the newest line first, at the list's bottom edge; folded, only those the strip holds whole.
  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override;
  int GetItemType(int index) override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnResized() override;
  // Folded, the strip's room follows the HUD around it (the tutorial's arrow given room below it or not, the quest
  // card shown in the city or not on the map): once a change is laid out, its rows are fitted again to a place whose
  // height changed.
  void OnTreeChanged() override;

 private:
  // The folded strip's height: in a window narrower than 16:9, where the HUD stacks and nothing stretches the strip,
  // it keeps room under its tabs for a line's head and its first line of text.
  float FoldedHeight() const;
  // The panel's height, and that of its place: the folded strip's where the panel stands beside the side column,
  // so that unfolding it moves nothing else of the HUD; the panel's own where the HUD stacks it across the window,
  // where the two share what the map's room gives up, the panel giving way down to its folded height, so that the
  // side column in the map's room keeps the room it needs.
  void SetPanelHeight(float height);
  // Whether the HUD stacks the panel across the window.
  bool Stacked() const;
  void FillMessages();
  void AppendMessage(const ClientChatManager::Line& line);
  const std::shared_ptr<ChatMessageContainer>* EntryAt(int index) const;
  void OnChatChanged();
  void RefreshRows();
  engine::Routine RefreshRowsAtFrameEnd();
  void OnSwitchTab(ActiveChat chat);
  // Opens the tab of the active room and folds the others.
  void ShowActiveTab();
  void OnKey(std::int32_t key, bool repeat);
  void AppendToInput(const std::string& text);
  void ScrollToNewest();
  // Folded, the strip shows only the newest rows that fit it whole; unfolded, the list runs on above them.
  void FitRowsToStrip();
  engine::Routine FitAfterLayout();
  engine::Routine RefitIfTheRoomChanged();
  void Animate(bool restore);

  bool _sendEnable = true;
  // The strip grows or shrinks towards its height.
  bool _tweening = false;
  std::string _messageText;
  bool _IsRestored = true;
  bool _enterPressed = false;
  bool _submitted = false;
  engine::Handle<InfiniteScroll> _list;
  // The room the rows show, how many of its lines they took, and the first and the last of those: enough to tell
  // lines added at the room's end from any other change of it without going over its lines.
  ActiveChat _shownChat = ActiveChat::KingdomChat;
  std::size_t _shownCount = 0;
  ClientChatManager::Line _firstShown;
  ClientChatManager::Line _lastShown;
  // Lines appended in this frame whose rows are yet to be refreshed.
  engine::RoutineHandle _rowsPending;
  // The folded rows are fitted again once a resize is laid out.
  engine::RoutineHandle _fitPending;
  // One entry for each line of a player, oldest first.
  ChatRoomList _entries;
  // Folded, how many of the newest lines the strip holds whole; unfolded, all.
  std::optional<std::size_t> _foldedRows;
  // The height of the panel's place when the folded rows were last fitted.
  float _fittedPlace = 0;
  engine::RoutineHandle _refitPending;
};

class ClientChatController : public BindableBehaviour {
 public:
  static void Describe(engine::Members<ClientChatController>& members);

  ClientChatController() = default;
  ClientChatController(const ClientChatController& other)
      : BindableBehaviour(other), _itemsContainer(other._itemsContainer), _itemTemplate(other._itemTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<Chat_MessageShort> _itemTemplate;

  ActiveChat CurrentChat() const;
  bool IsAlliance() const { return CurrentChat() == ActiveChat::AllianceChat; }
  IconPreloader::Sprite ChatTypeSprite() const;
  std::string ChatName() const;
  bool IsEmpty() const;

  void OpenChatWindow();
  virtual void SwitchActiveChat();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  virtual void Fill();
  bool Ready() const;

  std::optional<LifetimeDefinition> _enabled;
  bool _listening = false;
};

class ClientChatWidget : public ClientChatController {
 public:
  static void Describe(engine::Members<ClientChatWidget>& members);

  ClientChatWidget() = default;
  ClientChatWidget(const ClientChatWidget& other) : ClientChatController(other), _tabs(other._tabs) {}

  std::vector<engine::Handle<PCChatWidgetTab>> _tabs;
  bool ShowNoAllianceText() const;
  void SwitchActiveChat() override;

 protected:
  void OnCreated() override;
  void Fill() override;

 private:
  void OnSwitchTab(ActiveChat chat);
};

}  // namespace orbisk
