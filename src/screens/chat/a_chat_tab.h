// AChatTab: the base of a chat tab over rows of its own kind (TItem) made from its own records (TData). Its
// activation spawns a row for each record it has not shown yet (records only ever arrive at the end), and it keeps
// the send line: the text typed, the send action (blank text is not sent, the rest is trimmed and censored, and
// sending is off while a post is in flight; a refusal is shown), the map marker and the copied name. A subclass that
// shows its records its own way (a recycled list) activates itself and uses only the send line.
#pragma once

#include <algorithm>
#include <any>
#include <cstddef>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/templates/component_members.h"
#include "engine/ui/input_field.h"
#include "gamedata/geometry/map_point.h"
#include "net/action_service_client.h"
#include "protocol/messages.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/chat/chat_utils.h"
#include "ui/lists/an_items_tab.h"
#include "ui/navigation/chat_navigation.h"
#include "ui/navigation/markers_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace ChatSendLine {
// Whether the record is a chat line the player wrote; the generic tab takes its own-row template for those.
bool IsOwnLine(const Ref<ChatMessageEntry>& line);
// A single line lets its focus go once Enter is handled, after its listeners: it takes it back on the next frame, so
// that the player types the next line at once.
engine::Routine FocusOnTheNextFrame(engine::Handle<engine::ui::InputField> field);
template <class TData>
bool IsOwnLine(const TData&) {
  return false;
}
}  // namespace ChatSendLine

template <class TItem, class TData>
class AChatTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<AChatTab>& members) {
    members.template Base<AnItemsTab>()
        .Field("KeyboardFrame", &AChatTab::KeyboardFrame)
        .ForCode()
        .Field("_inputField", &AChatTab::_inputField)
        .ForCode()
        .Field("_itemTemplate", &AChatTab::_itemTemplate)
        .ForCode()
        .Field("_itemTemplateMy", &AChatTab::_itemTemplateMy)
        .ForCode()
        .Field("_breakLine", &AChatTab::_breakLine)
        .ForCode()
        .Property("MessageText", &AChatTab::MessageText, &AChatTab::SetMessageText)
        .Property("SendEnable", &AChatTab::SendEnable, &AChatTab::SetSendEnable)
        .Action("SendChatMessage", &AChatTab::SendChatMessage)
        .Action("AddMarker", &AChatTab::AddMarker);
  }

  AChatTab() = default;
  AChatTab(const AChatTab& other)
      : AnItemsTab(other),
        KeyboardFrame(other.KeyboardFrame),
        _inputField(other._inputField),
        _itemTemplate(other._itemTemplate),
        _itemTemplateMy(other._itemTemplateMy),
        _breakLine(other._breakLine) {}

  engine::Handle<engine::SceneObject> KeyboardFrame;
  engine::Handle<engine::ui::InputField> _inputField;
  engine::Handle<TItem> _itemTemplate;
  engine::Handle<TItem> _itemTemplateMy;
  engine::Handle<GenericBindableWidget> _breakLine;

  const std::string& MessageText() const noexcept { return _messageText; }
  void SetMessageText(const std::string& text) {
    if (_messageText == text) return;
    _messageText = text;
    RaisePropertyChanged("MessageText");
  }
  bool SendEnable() const noexcept { return _sendEnable; }
  void SetSendEnable(bool value) {
    if (_sendEnable == value) return;
    _sendEnable = value;
    RaisePropertyChanged("SendEnable");
  }

  void SendChatMessage() {
    if (ChatUtils::MessageIsEmpty(_messageText)) {
      _messageText.clear();
      RaisePropertyChanged("MessageText");
      return;
    }
    if (!_sendEnable) return;
    SetSendEnable(false);
    auto task = PostChatMessage(ChatUtils::WordsCensor(ChatUtils::NormalizeMessage(_messageText)));
    if (!task) {
      SetSendEnable(true);
      return;
    }
    task->Then(Activation(), [this](const Ref<BoolAck>& ack) {
      _messageText.clear();
      if (_inputField) _inputField->SetTextWithoutNotify(_messageText);
      _sendEnable = true;
      if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
      RebindAll();
    });
  }

  void AddMarker() {
    MarkersNavigation::OpenForSelect([self = engine::HandleOf(*this)](MapPoint point) {
      if (self) self->OnSelectLOcation(point);
    });
  }
  void OnSelectLOcation(MapPoint point) { AppendToInput(std::to_string(point.x) + ":" + std::to_string(point.y)); }
  virtual void OnCopyPlayerName(const std::string& playerName) { AppendToInput(" " + playerName + " "); }

 protected:
  // Spawns the records not shown yet, listens for new ones and takes copied names while active.
  void ActivateCore(const std::any&) override {
    _sendEnable = true;
    for (const auto& record : GetChatDelta()) Spawn(record);
    SubscribeToChatChanged(Activation());
    MakeBindReadyAndRebindAll();
    HookCopyName();
  }

  virtual void SubscribeToChatChanged(const Lifetime& lifetime) = 0;
  virtual std::vector<TData> GetChatMessages() = 0;
  virtual void OnItemFilled(TItem& item, const TData& message) = 0;
  virtual ActionServiceClient::ReplyTask<BoolAck> PostChatMessage(const std::string& message) = 0;
  virtual void OnChatChanged(const TData& message) {
    if (std::ranges::none_of(_itemsCache, [&](const TData& held) { return SameRecord(held, message); }))
      _itemsCache.push_back(message);
    Spawn(message);
    RebindAll();
  }

  // The user menu's copy-name goes to this tab for as long as it is active.
  void HookCopyName() {
    ChatNavigation::SetCopyNameTarget(Activation(), [self = engine::HandleOf(*this)](const std::string& name) {
      if (self) self->OnCopyPlayerName(name);
    });
  }

  void AppendToInput(const std::string& text) {
    _messageText += text;
    if (_inputField) _inputField->SetTextWithoutNotify(_messageText);
    RaisePropertyChanged("MessageText");
  }

  std::vector<TData> _itemsCache;
  std::string _messageText;
  bool _sendEnable = true;

 private:
  static bool SameRecord(const TData& a, const TData& b) {
    if constexpr (requires { a.Get(); }) {
      return a.Get() == b.Get();
    } else {
      return a == b;
    }
  }

  // The records that arrived since the last look, taken by count: records only ever arrive at the end.
  std::vector<TData> GetChatDelta() {
    if (_itemsCache.empty()) {
      _itemsCache = GetChatMessages();
      return _itemsCache;
    }
    std::vector<TData> all = GetChatMessages();
    if (_itemsCache.size() >= all.size()) return {};
    std::vector<TData> delta(all.begin() + static_cast<std::ptrdiff_t>(_itemsCache.size()), all.end());
    _itemsCache.insert(_itemsCache.end(), delta.begin(), delta.end());
    return delta;
  }

  const engine::Handle<TItem>& GetTemplate(const TData& record) const {
    return _itemTemplateMy && ChatSendLine::IsOwnLine(record) ? _itemTemplateMy : _itemTemplate;
  }

  void Spawn(const TData& record) {
    const auto& source = GetTemplate(record);
    if (!source || !_itemsContainer) return;
    auto row = AnItemsPanel::SpawnWidget(_itemsContainer, source, true);
    if (row) OnItemFilled(*row, record);
  }
};

}  // namespace orbisk
