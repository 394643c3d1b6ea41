#include "screens/chat/chat_widgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/enum_names.h"
#include "engine/input/event_system.h"
#include "engine/motion/tweens.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"
#include "engine/scene/vector_math.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"
#include "model/localization/localization_terms.h"
#include "screens/chat/chat_rows.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/chat/chat_utils.h"
#include "ui/fades/swap_scene_screen.h"
#include "ui/lists/an_items_panel.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/navigation/chat_navigation.h"
#include "ui/navigation/markers_navigation.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/kit_sizing.h"
#include "ui/widgets/stack.h"

namespace orbisk {

namespace {
bool HasChat() { return Game::HasState(); }
ClientChatManager& Chat() { return Game::State().ChatManager(); }
// The active room's lines as the manager holds them, without a copy; none for a stored room outside the enum.
const ClientChatManager::Lines& ActiveRoomLines(const ClientChatManager& chat) {
  static const ClientChatManager::Lines none;
  switch (chat.CurrentActiveChat()) {
    case ActiveChat::LanguageChat: return chat.GetLanguageChatMessages();
    case ActiveChat::KingdomChat: return chat.GetKingdomChatMessages();
    case ActiveChat::AllianceChat: return chat.GetAllianceChatMessages();
  }
  return none;
}
const Lifetime& GameLifetime() { return Game::Lifetime(); }
}  // namespace

// --- the rooms' names and pictures

namespace ActiveChatEx {

std::string GetIconName(ActiveChat chat, LanguageKind language) {
  switch (chat) {
    case ActiveChat::LanguageChat: {
      std::string name = "chat_widget_" + std::string(EnumName(language));
      std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      return name;
    }
    case ActiveChat::KingdomChat: return "chat_widget_main";
    case ActiveChat::AllianceChat: return "chat_widget_alliance";
  }
  return {};
}

std::string GetLocalizedChatName(ActiveChat chat) {
  switch (chat) {
    case ActiveChat::LanguageChat: return LocalizationTerms::Get("LanguageChatName");
    case ActiveChat::KingdomChat: return LocalizationTerms::Get("Chat_CommonTab");
    case ActiveChat::AllianceChat: return LocalizationTerms::Get("Chat_ClanTab");
  }
  return {};
}

IconPreloader::Sprite LoadIcon(ActiveChat chat, LanguageKind language) {
  const std::string name = GetIconName(chat, language);
  return name.empty() ? nullptr : WidgetServices::Icons().LoadExternalSprite(name);
}

int ChatWindowTab(ActiveChat chat) {
  switch (chat) {
    case ActiveChat::LanguageChat: return 1;
    case ActiveChat::KingdomChat: return 0;
    case ActiveChat::AllianceChat: return 2;
  }
  return -1;
}

bool OpenChatWindow(ActiveChat chat) {
  const int tab = ChatWindowTab(chat);
  return tab >= 0 && WidgetServices::OpenTab(WindowId::Chat, static_cast<size_t>(tab), {});
}

}  // namespace ActiveChatEx

// --- a room's tab

void PCChatWidgetTab::Describe(engine::Members<PCChatWidgetTab>& members) {
  using Self = PCChatWidgetTab;
  members.Field("_tabIcon", &Self::_tabIcon)
      .ForCode()
      .Property("_chatKind", &Self::_chatKind)
      .Property("_minWidth", &Self::_minWidth)
      .ForCode()
      .Property("_maxWidth", &Self::_maxWidth)
      .Property("IsActive", &Self::IsActive)
      .Property("Title", &Self::Title)
      .Property("Icon", &Self::Icon)
      .Property("UnreadMessagesCount", &Self::UnreadMessagesCount)
      .ForCode()
      .Action("OnClick", &Self::OnClick);
}

void PCChatWidgetTab::Init(std::function<void(ActiveChat)> switchChatCallback) {
  _switchChatCallback = std::move(switchChatCallback);
  if (_listening || !HasChat()) return;
  _listening = true;
  Chat().ListenAllianceChatChange(GameLifetime(), [self = engine::HandleOf(*this)](const ClientChatManager::Line&) {
    if (self) self->UpdateCounter();
  });
}

void PCChatWidgetTab::SetIsActive(bool active) {
  if (active == _isActive) return;
  _isActive = active;
  if (active) _unreadMessagesCount = 0;
  const float to = active ? _maxWidth : _minWidth;
  engine::Tweens::Value(Existence(), kit::Sizing::Width(*this), to, 0.2f,
                        [self = engine::HandleOf(*this)](float width) {
                          if (self) kit::Sizing::SetWidth(*self, width);
                        });
  RebindAll();
}

std::string PCChatWidgetTab::Title() const { return ActiveChatEx::GetLocalizedChatName(_chatKind); }

IconPreloader::Sprite PCChatWidgetTab::Icon() const {
  return ActiveChatEx::LoadIcon(_chatKind, HasChat() ? Chat().Language() : LanguageKind::English);
}

void PCChatWidgetTab::OnClick() {
  if (_switchChatCallback) _switchChatCallback(_chatKind);
}

void PCChatWidgetTab::UpdateCounter() {
  if (!_isActive) ++_unreadMessagesCount;
}

void PCChatWidgetTab::SetCounterLabel(int count) { _unreadMessagesCount = count; }

void PCChatWidgetTab::RefreshTab() { RebindAll(); }

// --- the PC panel

PCChatWidget::PCChatWidget(const PCChatWidget& other)
    : BindableBehaviour(other),
      _itemsContainer(other._itemsContainer),
      _buttonsArrow(other._buttonsArrow),
      _itemTemplateMy(other._itemTemplateMy),
      _itemTemplateOther(other._itemTemplateOther),
      _lockImage(other._lockImage),
      _inputField(other._inputField),
      _scrollRect(other._scrollRect),
      _bottomRect(other._bottomRect),
      _place(other._place),
      _tabs(other._tabs),
      _minWindowSize(other._minWindowSize),
      _maxWindowSize(other._maxWindowSize),
      _tweenTime(other._tweenTime) {}

void PCChatWidget::Describe(engine::Members<PCChatWidget>& members) {
  using Self = PCChatWidget;
  members.Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_buttonsArrow", &Self::_buttonsArrow)
      .Field("_itemTemplateMy", &Self::_itemTemplateMy)
      .Field("_itemTemplateOther", &Self::_itemTemplateOther)
      .Field("_lockImage", &Self::_lockImage)
      .Field("_inputField", &Self::_inputField)
      .Field("_scrollRect", &Self::_scrollRect)
      .Field("_bottomRect", &Self::_bottomRect)
      .Field("_place", &Self::_place)
      .Field("_tabs", &Self::_tabs)
      .Property("_minWindowSize", &Self::_minWindowSize)
      .ForCode()
      .Property("_maxWindowSize", &Self::_maxWindowSize)
      .ForCode()
      .Property("_tweenTime", &Self::_tweenTime)
      .ForCode()
      .Property("MessageText", &Self::MessageText, &Self::SetMessageText)
      .Property("SendEnable", &Self::SendEnable, &Self::SetSendEnable)
      .Property("IsRestored", &Self::IsRestored)
      .ForCode()
      .Property("NoAlliance", &Self::NoAlliance)
      .Property("IsEmpty", &Self::IsEmpty)
      .Action("OnSendClick", &Self::OnSendClick)
      .Action("SwitchChat", &Self::SwitchChat)
      .ForCode()
      .Action("HideOrRestore", &Self::HideOrRestore)
      .Action("OnAddClick", &Self::OnAddClick)
      .Action("OpenChatWindow", &Self::OpenChatWindow);
}

void PCChatWidget::OnCreated() {
  BindableBehaviour::OnCreated();
  _sendEnable = true;
  if (_place) {
    // Over its place, from its foot: as large as the place, and taller, upwards, where the place gives it less.
    engine::GetOrAddComponent<engine::ui::LayoutElement>(Object())->SetIgnoreLayout(true);
    auto& transform = Transform();
    transform.SetAnchorMin({0, 0});
    transform.SetAnchorMax({1, 1});
    transform.SetPivot({0.5f, 0});
    transform.SetAnchoredPosition({0, 0});
    transform.SetSizeDelta({0, 0});
  }
  if (_scrollRect) _list = _scrollRect->GetComponent<InfiniteScroll>();
  if (!HasChat()) return;
  if (_list) {
    _list->RebuildContent(*this);
    // The list's first fill comes a frame after its rebuild; folded, its rows are fitted to the strip then.
    _list->ListenInfiniteScrollInitialized(Existence(), [self = engine::HandleOf(*this)] {
      if (self) self->ScrollToNewest();
    });
  }
  FillMessages();
  Chat().ListenActiveChat(GameLifetime(), [self = engine::HandleOf(*this)] {
    if (self) self->OnChatChanged();
  });
  Chat().SubscribeOnManagerInitedAction(GameLifetime(), [self = engine::HandleOf(*this)] {
    if (self) self->OnChatChanged();
  });
  ChatNavigation::SetCopyNameTarget(Existence(), [self = engine::HandleOf(*this)](const std::string& name) {
    if (self) self->OnCopyPlayerName(name);
  });
  for (auto& tab : _tabs) {
    if (!tab) continue;
    tab->Init([self = engine::HandleOf(*this)](ActiveChat chat) {
      if (self) self->OnSwitchTab(chat);
    });
  }
  ShowActiveTab();
  if (_inputField) {
    _inputField->onSubmit.AddListener(Existence(), [this](const std::string&) { _submitted = true; });
  }
  engine::EventSystem::Of(engine::Stage::Current()).AddKeyListener(Existence(), [this](const engine::KeyEvent& key) {
    OnKey(key.key, key.repeat);
  });
  MakeBindReadyAndRebindAll();
  Hide();
}

void PCChatWidget::SetMessageText(const std::string& text) {
  if (_messageText == text) return;
  _messageText = text;
  RaisePropertyChanged("MessageText");
}

void PCChatWidget::SetSendEnable(bool value) {
  _sendEnable = value;
  RaisePropertyChanged("SendEnable");
}

bool PCChatWidget::NoAlliance() const {
  return HasChat() && Chat().CurrentActiveChat() == ActiveChat::AllianceChat &&
         !Game::State().AlliancesManager().UserAllianceId();
}

bool PCChatWidget::IsEmpty() const { return _entries.empty() && !NoAlliance(); }

std::size_t PCChatWidget::RowCount() const noexcept { return _list ? _list->VisibleObjs().size() : 0; }

void PCChatWidget::AppendMessage(const ClientChatManager::Line& line) {
  if (_shownCount++ == 0) _firstShown = line;
  _lastShown = line;
  // The panel's rows are lines of players; a ban notice is shown by the room tabs alone, as in the phone's preview.
  if (!line || line->IsBanMessage) return;
  const PlayerState& state = Game::State();
  _entries.push_back(ChatMessageContainer::CreateMessage(
      line, ChatListContext{.IsPlayer = [&state](const Ref<UserId>& id) { return state.IsPlayer(id); }}));
}

const std::shared_ptr<ChatMessageContainer>* PCChatWidget::EntryAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _entries.size()) return nullptr;
  return &_entries[_entries.size() - 1 - static_cast<std::size_t>(index)];
}

int PCChatWidget::GetItemCount() {
  return static_cast<int>(_foldedRows ? std::min(*_foldedRows, _entries.size()) : _entries.size());
}

int PCChatWidget::GetItemType(int index) {
  const auto* entry = EntryAt(index);
  return entry ? static_cast<int>((*entry)->EntryType()) : -1;
}

engine::Handle<engine::SceneObject> PCChatWidget::GetListItem(int index, int itemType,
                                                              const engine::Handle<engine::SceneObject>& view) {
  const auto* at = EntryAt(index);
  if (!at || !*at || !_list || !_list->content) return view;
  // The row's entry is held here, not where the list keeps it: making and showing the row runs its components'
  // callbacks, and a line arriving meanwhile may move the entries.
  const std::shared_ptr<ChatMessageContainer> entry = *at;
  engine::Handle<engine::SceneObject> row = view;
  if (!row) {
    const auto& source =
        static_cast<ChatEntryType>(itemType) == ChatEntryType::MessageMy ? _itemTemplateMy : _itemTemplateOther;
    if (!source) return view;
    row = CloneChatRow(*source, _list->content);
  }
  row->SetActive(true);
  if (auto message = row->GetComponent<Chat_Message>()) message->Init(entry, false);
  return row;
}

void PCChatWidget::FillMessages() {
  if (!HasChat()) return;
  _shownChat = Chat().CurrentActiveChat();
  _shownCount = 0;
  _firstShown = _lastShown = nullptr;
  _entries.clear();
  for (const auto& line : ActiveRoomLines(Chat())) AppendMessage(line);
  ScrollToNewest();
  RaisePropertyChanged("IsEmpty");
}

void PCChatWidget::OnChatChanged() {
  // Lines added at the end of the room shown are appended to the entries; another room, or any other change of the
  // room, makes them afresh. Either way the list fills only the rows in sight.
  const auto& lines = ActiveRoomLines(Chat());
  const bool appended = Chat().CurrentActiveChat() == _shownChat && lines.size() >= _shownCount &&
                        (_shownCount == 0 || (lines.front().Get() == _firstShown.Get() &&
                                              lines[_shownCount - 1].Get() == _lastShown.Get()));
  if (!appended) {
    // The room may have been chosen elsewhere (the Chat window): its tab stands open over its lines.
    ShowActiveTab();
    RebindAll();
    for (auto& tab : _tabs)
      if (tab) tab->RefreshTab();
    return FillMessages();
  }
  for (std::size_t i = _shownCount; i < lines.size(); ++i) AppendMessage(lines[i]);
  // Shown, the rows, the tabs and the bindings follow once at the frame's end, however many lines came in it.
  if (_rowsPending.IsRunning()) return;
  if (!Object().ActiveInHierarchy()) return RefreshRows();
  _rowsPending = StartRoutine(RefreshRowsAtFrameEnd());
}

void PCChatWidget::RefreshRows() {
  RebindAll();
  for (auto& tab : _tabs)
    if (tab) tab->RefreshTab();
  ScrollToNewest();
  RaisePropertyChanged("IsEmpty");
}

engine::Routine PCChatWidget::RefreshRowsAtFrameEnd() {
  Stage().WakeIn(0);
  co_await engine::EndOfFrame{};
  RefreshRows();
}

void PCChatWidget::ScrollToNewest() {
  if (!_list || !_list->Initialized()) return;
  // Unfolded, the list ends at the newest line, at its bottom edge.
  _foldedRows.reset();
  _list->RefreshContent(0);
  if (!_IsRestored) FitRowsToStrip();
}

void PCChatWidget::FitRowsToStrip() {
  _foldedRows.reset();
  if (!_list || _IsRestored || _entries.empty()) return;
  const float room = _list->ViewportSize();
  if (room <= 0) return;
  // Folded, the strip holds the newest rows that fit it whole, from the views the list made for the newest end; the
  // newest row always stays, even when the strip is lower than it.
  std::vector<float> heights;
  for (const auto& view : _list->VisibleObjs()) {
    if (!view.obj || view.index < 0) continue;
    if (heights.size() <= static_cast<std::size_t>(view.index))
      heights.resize(static_cast<std::size_t>(view.index) + 1, -1);
    heights[static_cast<std::size_t>(view.index)] = view.obj->IsRect() ? view.obj->Transform().LocalRect().height : 0;
  }
  float rows = 0;
  std::size_t kept = 0;
  for (float height : heights) {
    if (height < 0) break;
    if (kept > 0 && rows + _list->Spacing() + height > room) break;
    rows += (kept > 0 ? _list->Spacing() : 0) + height;
    ++kept;
  }
  _foldedRows = std::max<std::size_t>(kept, 1);
  _list->RefreshContent(0);
  // The rows sit on the list's bottom padding; where that would cut the oldest at the strip's top, they rise until
  // it shows whole (a single row taller than the strip shows from its top, with its author's line).
  const float top = _list->PaddingBegin() + rows;
  if (top > room) _list->SetContentPosition(top - room);
  // Beside the side column the place may give the strip more room than its whole rows take: it keeps no empty band
  // over them, standing on the place's foot only as high as they are.
  const float band = room - top - _list->PaddingEnd();
  if (band > 0.5f && _place && !Stacked()) {
    const Vector2 size = Transform().SizeDelta();
    Transform().SetSizeDelta({size.x, size.y - band});
  }
  _fittedPlace = _place && _place->IsRect() ? _place->Transform().LocalRect().height : 0;
}

void PCChatWidget::OnSwitchTab(ActiveChat chat) {
  Chat().SetCurrentActiveChat(chat);
  ShowActiveTab();
  FillMessages();
  RebindAll();
}

void PCChatWidget::ShowActiveTab() {
  for (auto& tab : _tabs)
    if (tab) tab->SetIsActive(tab->ChatKind() == Chat().CurrentActiveChat());
}

void PCChatWidget::SwitchChat() { Chat().SwitchActiveChat(); }

void PCChatWidget::HideOrRestore() {
  if (_IsRestored)
    Hide();
  else
    Restore();
}

void PCChatWidget::Hide() { Animate(false); }
void PCChatWidget::Restore() { Animate(true); }

float PCChatWidget::FoldedHeight() const {
  constexpr float kRoomForALine = 256;
  const Vector2 screen = engine::ui::UiContext::Of(Stage()).Viewport();
  const bool narrow = screen.y > 0 && screen.x * 9 < screen.y * 16 - 0.5f;
  return narrow ? std::max(_minWindowSize, kRoomForALine) : _minWindowSize;
}

void PCChatWidget::OnResized() {
  BindableBehaviour::OnResized();
  // The window turned: a folded strip at rest takes the folded height of the new shape, and its rows are fitted
  // again to the room they have once that is laid out (else they keep the old room, the oldest cut at the top).
  if (_tweening) return;
  if (_IsRestored) {
    SetPanelHeight(_maxWindowSize);
    return;
  }
  const float folded = FoldedHeight();
  if (kit::Sizing::Height(*this) != folded) SetPanelHeight(folded);
  if (!_fitPending.IsRunning() && Object().ActiveInHierarchy()) _fitPending = StartRoutine(FitAfterLayout());
}

bool PCChatWidget::Stacked() const {
  const auto row = _place && _place->Parent() ? _place->Parent()->GetComponentInParent<Row>() : engine::Handle<Row>();
  return row && row->Vertical();
}

void PCChatWidget::SetPanelHeight(float height) {
  kit::Sizing::SetHeight(*this, height);
  if (!_place) return;
  const bool stacked = Stacked();
  const float folded = FoldedHeight();
  const float wish = stacked ? height : folded;
  auto place = engine::GetOrAddComponent<engine::ui::LayoutElement>(*_place);
  place->SetPreferredHeight(wish);
  // Stacked, the unfolded panel shares the room above the bottom bar with the map's own space, giving way down to
  // the folded strip as the map's room does, so that the side buttons in there keep the room they need.
  place->SetMinHeight(std::min(wish, folded));
  const float given = _place->IsRect() ? _place->Transform().LocalRect().height : 0;
  Transform().SetSizeDelta({0, stacked ? 0 : std::max(0.0f, height - given)});
}

void PCChatWidget::Animate(bool restore) {
  _IsRestored = restore;
  RaisePropertyChanged("IsRestored");
  const float to = restore ? _maxWindowSize : FoldedHeight();
  _tweening = true;
  engine::Tweens::Value(Existence(), kit::Sizing::Height(*this), to, _tweenTime,
                        [self = engine::HandleOf(*this), restore](float height) {
                          if (!self) return;
                          self->SetPanelHeight(height);
                          // Unfolding, the list fills the room it gains above its newest row as it grows.
                          if (restore) self->ScrollToNewest();
                        })
      .OnComplete(Existence(), [self = engine::HandleOf(*this), restore] {
        if (!self) return;
        self->_tweening = false;
        if (self->_list) {
          self->_list->vertical = restore;
          // At rest it sleeps: it follows its new axis from the next frame.
          self->_list->WakeCalls();
        }
        if (self->_lockImage) self->_lockImage->SetActive(!restore);
        // The strip's height is laid out by the frame after the last step; the rows are fitted to it then.
        // Hidden (behind the intro, say), it is fitted at once; the next showing lays it out again.
        if (self->Object().ActiveInHierarchy())
          self->StartRoutine(self->FitAfterLayout());
        else
          self->ScrollToNewest();
      });
  if (_buttonsArrow)
    engine::Tweens::Rotate(_buttonsArrow, engine::Quaternion::Euler({0, 0, restore ? -90.0f : 90.0f}), _tweenTime);
  if (_bottomRect) _bottomRect->SetActive(restore);
  ScrollToNewest();
}

engine::Routine PCChatWidget::FitAfterLayout() {
  Stage().WakeIn(0);
  co_await engine::NextFrame{};
  ScrollToNewest();
}

void PCChatWidget::OnEnabled() {
  BindableBehaviour::OnEnabled();
  engine::ui::ChangeWatch::Join(*this, *this);
}

void PCChatWidget::OnDisabled() {
  engine::ui::ChangeWatch::Leave(*this, *this);
  BindableBehaviour::OnDisabled();
}

void PCChatWidget::OnTreeChanged() {
  if (_IsRestored || _tweening || _fitPending.IsRunning() || _refitPending.IsRunning()) return;
  if (Object().ActiveInHierarchy()) _refitPending = StartRoutine(RefitIfTheRoomChanged());
}

engine::Routine PCChatWidget::RefitIfTheRoomChanged() {
  Stage().WakeIn(0);
  co_await engine::NextFrame{};
  if (_IsRestored || _tweening || !_list || !_list->Initialized() || !_place || !_place->IsRect()) co_return;
  if (std::abs(_place->Transform().LocalRect().height - _fittedPlace) <= 0.5f) co_return;
  // The strip takes its place's whole room again, and once that is laid out its rows are fitted to it.
  SetPanelHeight(FoldedHeight());
  co_await engine::NextFrame{};
  if (!_IsRestored && !_tweening) ScrollToNewest();
}

void PCChatWidget::OnKey(std::int32_t key, bool repeat) {
  if (key != engine::keys::kReturn && key != engine::keys::kKeypadEnter) return;
  const bool submitted = std::exchange(_submitted, false);
  // A held key repeats: only the press itself sends, and only from the focused input line.
  if (repeat || _enterPressed) return;
  if (submitted && _sendEnable && !ChatUtils::MessageIsEmpty(_messageText)) OnSendClick();
  if (submitted && _inputField) _inputField->Focus();
}

void PCChatWidget::OnSendClick() {
  if (ChatUtils::MessageIsEmpty(_messageText)) {
    _messageText.clear();
    if (_inputField) _inputField->SetTextWithoutNotify({});
    RaisePropertyChanged("MessageText");
    return;
  }
  if (!_sendEnable || !HasChat()) return;
  SetSendEnable(false);
  auto task = Chat().PostMessageToActiveChat(ChatUtils::WordsCensor(ChatUtils::NormalizeMessage(_messageText)));
  if (!task) {
    SetSendEnable(true);
    return;
  }
  task->Then(Existence(), [self = engine::HandleOf(*this)](const Ref<BoolAck>& ack) {
    if (!self) return;
    self->_messageText.clear();
    if (self->_inputField) {
      self->_inputField->SetTextWithoutNotify({});
      self->_inputField->Focus();
    }
    self->_sendEnable = true;
    // The room tabs show a refusal; so does the panel.
    if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
    self->RebindAll();
  });
}

void PCChatWidget::AppendToInput(const std::string& text) {
  _messageText += text;
  if (_inputField) _inputField->SetTextWithoutNotify(_messageText);
  RaisePropertyChanged("MessageText");
}

void PCChatWidget::OnAddClick() {
  MarkersNavigation::OpenForSelect([self = engine::HandleOf(*this)](MapPoint point) {
    if (self) self->AppendToInput(std::to_string(point.x) + ":" + std::to_string(point.y));
  });
}

void PCChatWidget::OnCopyPlayerName(const std::string& playerName) { AppendToInput(" " + playerName + " "); }

void PCChatWidget::OpenChatWindow() {
  if (HasChat()) ActiveChatEx::OpenChatWindow(Chat().CurrentActiveChat());
}

// --- the phone's preview

void ClientChatController::Describe(engine::Members<ClientChatController>& members) {
  using Self = ClientChatController;
  members.Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("CurrentChat", &Self::CurrentChat)
      .ForCode()
      .Property("IsAlliance", &Self::IsAlliance)
      .ForCode()
      .Property("ChatTypeSprite", &Self::ChatTypeSprite)
      .Property("ChatName", &Self::ChatName)
      .Property("IsEmpty", &Self::IsEmpty)
      .Action("OpenChatWindow", &Self::OpenChatWindow)
      .Action("SwitchActiveChat", &Self::SwitchActiveChat);
}

bool ClientChatController::Ready() const { return HasChat(); }

ActiveChat ClientChatController::CurrentChat() const {
  return Ready() ? Chat().CurrentActiveChat() : ActiveChat::KingdomChat;
}

IconPreloader::Sprite ClientChatController::ChatTypeSprite() const {
  return ActiveChatEx::LoadIcon(CurrentChat(), Ready() ? Chat().Language() : LanguageKind::English);
}

std::string ClientChatController::ChatName() const { return ActiveChatEx::GetLocalizedChatName(CurrentChat()); }

bool ClientChatController::IsEmpty() const { return !Ready() || Chat().LastActiveChatMessages().empty(); }

void ClientChatController::OnCreated() {
  BindableBehaviour::OnCreated();
  if (!Ready() || _listening) return;
  _listening = true;
  Chat().ListenActiveChat(GameLifetime(), [self = engine::HandleOf(*this)] {
    if (self) self->Fill();
  });
}

void ClientChatController::OnEnabled() {
  BindableBehaviour::OnEnabled();
  _enabled.emplace(Lifetimes::Define(Existence()));
  SwapSceneScreen::AddCustomOnAnimationFinished(_enabled->Lifetime(), [self = engine::HandleOf(*this)] {
    if (self) self->Fill();
  });
  Fill();
}

void ClientChatController::OnDisabled() {
  if (_enabled) _enabled->Terminate();
  _enabled.reset();
  BindableBehaviour::OnDisabled();
}

void ClientChatController::Fill() {
  if (!_itemsContainer || !_itemTemplate) return;
  AnItemsPanel::ClearContainer(_itemsContainer);
  if (Ready()) {
    for (const auto& line : Chat().LastActiveChatMessages()) {
      if (auto row = AnItemsPanel::SpawnWidget(_itemsContainer, _itemTemplate, true)) row->Init(line, IsAlliance());
    }
  }
  RaisePropertyChanged("ChatTypeSprite");
  RaisePropertyChanged("ChatName");
  RaisePropertyChanged("IsEmpty");
}

void ClientChatController::OpenChatWindow() { ActiveChatEx::OpenChatWindow(CurrentChat()); }

void ClientChatController::SwitchActiveChat() {
  if (!Ready()) return;
  Chat().SwitchActiveChat();
  RaisePropertyChanged("ChatTypeSprite");
}

void ClientChatWidget::Describe(engine::Members<ClientChatWidget>& members) {
  members.Base<ClientChatController>()
      .Field("_tabs", &ClientChatWidget::_tabs)
      .Property("ShowNoAllianceText", &ClientChatWidget::ShowNoAllianceText);
}

bool ClientChatWidget::ShowNoAllianceText() const {
  return IsAlliance() && Ready() && !Game::State().AlliancesManager().UserAllianceInfo();
}

void ClientChatWidget::OnCreated() {
  ClientChatController::OnCreated();
  if (!Ready()) return;
  for (auto& tab : _tabs) {
    if (!tab) continue;
    tab->Init([self = engine::HandleOf(*this)](ActiveChat chat) {
      if (self) self->OnSwitchTab(chat);
    });
    tab->SetIsActive(tab->ChatKind() == CurrentChat());
  }
  MakeBindReadyAndRebindAll();
}

void ClientChatWidget::Fill() {
  ClientChatController::Fill();
  for (auto& tab : _tabs)
    if (tab) tab->RefreshTab();
  RebindAll();
}

void ClientChatWidget::OnSwitchTab(ActiveChat chat) {
  Chat().SetCurrentActiveChat(chat);
  for (auto& tab : _tabs)
    if (tab) tab->SetIsActive(tab->ChatKind() == CurrentChat());
  Fill();
}

void ClientChatWidget::SwitchActiveChat() {
  if (!Ready()) return;
  Chat().SwitchActiveChat();
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PCChatWidgetTab)
ORBISK_REGISTER_COMPONENT(orbisk::PCChatWidget)
ORBISK_REGISTER_COMPONENT(orbisk::ClientChatController)
ORBISK_REGISTER_COMPONENT(orbisk::ClientChatWidget)
