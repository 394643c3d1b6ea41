#include "screens/hud_panels/client_notification_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/rect.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_clip.h"
#include "game/game.h"
#include "model/localization/localization_terms.h"
#include "state/client_notification_manager.h"
#include "state/player_state.h"
#include "ui/behaviours/tween_value.h"
#include "ui/frames/title_block.h"
#include "ui/frames/window_shell.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {
namespace {

using Self = ClientNotificationController;

// The gap between the toast's place and a panel it stands above, in the HUD's units.
constexpr float kCoverGap = 8;
// The toasts draw on the windows' layer above the interface's canvas: over the pages and the window's frame, below
// the tutorial's lock, the popups and the top windows.
constexpr int kOverWindowsOrder = 5;
// The room above and below a toast's text over a window, which keeps a line of text and its bar within the title bar.
constexpr float kOverWindowPadding = 16;

struct OnScreen {
  Rect rect;
  float pixelsPerUnit = 1;
};

// An object's rectangle on the screen in pixels, with its canvas's pixels per unit; none outside a canvas.
std::optional<OnScreen> ScreenPixels(const engine::SceneObject& object) {
  const auto canvas = object.GetComponentInParent<engine::ui::Canvas>();
  const auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  if (!root) return std::nullopt;
  const float scale = root->Scale().pixelsPerUnit;
  const Rect world = object.Transform().WorldRect();
  return OnScreen{Rect{world.x * scale, world.y * scale, world.width * scale, world.height * scale}, scale};
}

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }
float EaseIn(float t) { return t * t; }
float EaseInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Field("itemTemplate", &Self::itemTemplate)
      .Field("itemsContainer", &Self::itemsContainer)
      .Field("notificationPanel", &Self::notificationPanel)
      .Field("parentBottomPanel", &Self::parentBottomPanel)
      .ForCode()
      .Property("parentDeltaY", &Self::parentDeltaY)
      .ForCode()
      .Property("notificationPanelSize", &Self::notificationPanelSize)
      .ForCode()
      .Property("timeToShow", &Self::timeToShow)
      .Property("timeShowDuration", &Self::timeShowDuration)
      .Property("timeToHide", &Self::timeToHide)
      .Property("timeToHideByClick", &Self::timeToHideByClick)
      .Field("commonNotificationSfx", &Self::commonNotificationSfx)
      .ForCode()
      .Field("dailyQuestCompletedSfx", &Self::dailyQuestCompletedSfx)
      .ForCode()
      .Field("dailyQuestCollectedSfx", &Self::dailyQuestCollectedSfx)
      .ForCode()
      .Field("questCompletedSfx", &Self::questCompletedSfx)
      .ForCode()
      .Field("buildingBuildedSfx", &Self::buildingBuildedSfx)
      .ForCode()
      .Field("buildingUpgradedSfx", &Self::buildingUpgradedSfx)
      .ForCode()
      .Field("gemFusedSfx", &Self::gemFusedSfx)
      .ForCode()
      .Field("itemCraftedSfx", &Self::itemCraftedSfx)
      .ForCode()
      .Field("researchFinishedSfx", &Self::researchFinishedSfx)
      .ForCode()
      .Field("armyResurrectedSfx", &Self::armyResurrectedSfx)
      .ForCode()
      .Field("armyHealedSfx", &Self::armyHealedSfx)
      .ForCode()
      .Field("armyTrainedSfx", &Self::armyTrainedSfx)
      .ForCode()
      .Field("marchStartedSfx", &Self::marchStartedSfx)
      .ForCode()
      .Field("marchReturnedSfx", &Self::marchReturnedSfx)
      .ForCode()
      .Property("MessageText", &Self::MessageText)
      .Property("NotificationType", &Self::NotificationType)
      .ForCode()
      .Property("NotificationShowProgress", &Self::NotificationShowProgress)
      .Property("ShowReawardPanel", &Self::ShowReawardPanel)
      .Action("HideNotification", &Self::HideNotification)
      .ForCode();
}

ClientNotificationManager* Self::Queue() const {
  return Game::HasState() ? &Game::State().NotificationManager() : nullptr;
}

void Self::OnCreated() {
  if (Object().IsRect() && !GetComponent<engine::ui::Canvas>()) {
    auto canvas = Object().AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer(engine::ui::SortingLayer::Windows);
    canvas->SetSortingOrder(kOverWindowsOrder);
  }
  // The toast rises into its place from below (or comes down onto a window's title bar), cut off at the place's
  // edge: on its way it never covers the bar.
  if (Object().IsRect() && !GetComponent<engine::ui::RectClip>()) Object().AddComponent<engine::ui::RectClip>();
  if (Object().IsRect()) _laidPivot = Transform().Pivot();
  // A place that keeps above a bar of its own stands outside the HUD's layout, put by the controller alone.
  if (parentBottomPanel && Object().IsRect()) SetFree(true, {0.5f, 0});
  if (!notificationPanel) return;
  auto button = notificationPanel->GetComponent<engine::ui::Button>();
  if (!button) {
    button = notificationPanel->AddComponent<engine::ui::Button>();
    button->transition = engine::ui::Transition::None;
  }
  button->AddClickListener(Existence(), [this] { HideNotification(); });
}

void Self::OnStart() {
  _offset = HiddenOffset();
  PlacePanel();
  if (notificationPanel) notificationPanel->SetActive(false);
  _started = true;
}

void Self::OnDisabled() {
  _offset = HiddenOffset();
  PlacePanel();
}

float Self::HiddenOffset() const {
  const float height = notificationPanel ? notificationPanel->Transform().Size().y : 0;
  return -1.3f * height;
}

// Out of its place below it, or above it over a window, whose title bar it comes down onto.
void Self::PlacePanel() {
  if (notificationPanel) notificationPanel->Transform().SetAnchoredPosition({0, _overWindow ? -_offset : _offset});
}

void Self::OnUpdate() {
  if (!_started) return;
  StepMotion(engine::Stage::Current().Clock().DeltaTime());
  if (_notificationsInProcess) {
    // The toast moves on its own until it has gone.
    engine::Stage::Current().WakeIn(0);
    Place();
    return;
  }
  ClientNotificationManager* queue = Queue();
  // The toast shown last leaves the queue once it is gone from the screen; a tap has emptied the queue already.
  if (_current && queue) queue->SetNotificationIsReaded(_current);
  _current = nullptr;
  if (!queue || !queue->HaveNotifications()) {
    if (notificationPanel) notificationPanel->SetActive(false);
    if (queue && !queue->HaveNotifications()) SleepUntilQueued(*queue);
    return;
  }
  Present(queue->GetNextNotification());
}

// Asleep while the queue is empty: a toast that joins it wakes the panel, and so does the end of the signed-in
// period, whose successor has a queue of its own.
void Self::SleepUntilQueued(ClientNotificationManager& queue) {
  if (!_watching || _watching->IsTerminated() || _watched != &queue) {
    if (_watching) _watching->Terminate();
    _watching.emplace(Lifetimes::CreateIntersection({Game::Lifetime(), Existence()}));
    _watched = &queue;
    const Lifetime& lifetime = _watching->Lifetime();
    if (lifetime.IsTerminated()) return;
    queue.SubscribeQueued(lifetime, [this] { WakeCalls(); });
    Game::Lifetime().AddAction([self = engine::HandleOf(*this)] {
      if (self) self->WakeCalls();
    });
  }
  SleepCalls(Calls::Update);
}

void Self::Present(const Ref<ClientNotification>& notification) {
  FollowWindows();
  if (notificationPanel) notificationPanel->SetActive(true);
  if (itemsContainer) {
    for (const auto& child : itemsContainer->Children()) child->Destroy();
  }
  _current = notification;
  PlaySounds(notification->NotificationEvent);
  if (notification->NotificationKind == NotificationKind::TextNotification) {
    ShowTextNotification(*notification);
  } else if (notification->NotificationKind == NotificationKind::RewardNotification) {
    ShowRewardNotification(*notification);
  }
  if (_notificationsInProcess) Place();
}

void Self::PlaySounds(NotificationEvent event) {
  const std::array<const engine::Handle<assets::AudioItem>*, 13> byEvent{
      &dailyQuestCompletedSfx, &dailyQuestCollectedSfx, &questCompletedSfx,
      &buildingBuildedSfx,     &buildingUpgradedSfx,    &gemFusedSfx,
      &itemCraftedSfx,         &researchFinishedSfx,    &armyResurrectedSfx,
      &armyHealedSfx,          &armyTrainedSfx,         &marchStartedSfx,
      &marchReturnedSfx};
  if (commonNotificationSfx) commonNotificationSfx->Play();
  const auto index = static_cast<int>(event);
  if (index >= 1 && index <= 13 && *byEvent[index - 1]) (*byEvent[index - 1])->Play();
}

void Self::ShowTextNotification(const ClientNotification& notification) {
  WakeCalls();
  _notificationKind = NotificationKind::TextNotification;
  _notificationsInProcess = true;
  _showProgress = 1;
  _messageText = notification.Message.Markup();
  FillCards(notification.Reward());
  RebindAll();
  FitToContent();
  _offset = HiddenOffset();
  PlacePanel();
  Move(Motion::SlideIn, 0, timeToShow, EaseOut);
}

void Self::ShowRewardNotification(const ClientNotification& notification) {
  WakeCalls();
  _notificationKind = NotificationKind::RewardNotification;
  _notificationsInProcess = true;
  _showProgress = 1;
  _messageText = notification.NotificationEvent == NotificationEvent::GemFused ? LocalizationTerms::Get("Received")
                                                                               : LocalizationTerms::Get("Reward") + ":";
  FillCards(notification.Reward());
  RebindAll();
  FitToContent();
  _offset = HiddenOffset();
  PlacePanel();
  Move(Motion::SlideIn, 0, timeToShow, EaseOut);
}

// The toast is as tall as the layout's own height, or as its text, cards and bar need when they need more: a toast
// with a row of cards grows upwards, its foot staying above the bottom bar. Over a window it is only as tall as its
// text, cards and bar, closer about them, and as wide as its text needs for one line within the title bar's room
// between its buttons, so that a text's toast keeps to the window's title bar: at the HUD's width a longer text took
// a second line that lay over the window's tabs.
void Self::FitToContent() {
  if (!notificationPanel || !Object().IsRect()) return;
  if (_baseHeight < 0) _baseHeight = kit::Sizing::Height(*this);
  if (_baseWidth < 0) _baseWidth = kit::Sizing::Width(*this);
  if (auto group = notificationPanel->GetComponent<engine::ui::LayoutGroup>()) {
    if (!_laidPadding) _laidPadding = group->Padding();
    Edges padding = *_laidPadding;
    if (_overWindow) padding.top = padding.bottom = std::min(padding.top, kOverWindowPadding);
    group->SetPadding(padding);
  }
  float width = _baseWidth;
  const float room = _overWindow ? RoomOnTitleBar() : 0;
  _fittedRoom = room;
  if (room > 0) {
    engine::ui::LayoutRebuilder::ForceRebuild(notificationPanel);
    const float oneLine = engine::ui::LayoutUtility::Sizes(*notificationPanel, 0).preferred;
    width = std::clamp(oneLine, std::min(_baseWidth, room), room);
  }
  kit::Sizing::SetWidth(*this, width);
  engine::ui::LayoutRebuilder::ForceRebuild(notificationPanel);
  const float needed = engine::ui::LayoutUtility::Sizes(*notificationPanel, 1).preferred;
  kit::Sizing::SetHeight(*this, _overWindow ? needed : std::max(_baseHeight, needed));
  if (auto parent = Object().Parent()) {
    engine::ui::LayoutRebuilder::ForceRebuild(parent);
  }
}

void Self::FillCards(const ClientNotification::Items& items) {
  _hasReward = !items.empty();
  if (!_hasReward || !itemTemplate || !itemsContainer) return;
  size_t made = 0;
  itemTemplate->Object().SetActive(false);
  for (const auto& item : items) {
    if (made == kMaxCards) break;
    if (!item || item->Count == 0) continue;
    auto copy = engine::SceneCloner::Clone(itemTemplate->Object(), itemsContainer);
    auto card = copy->GetComponent<GenericItemWidget>();
    card->Init(*item, false);
    copy->SetActive(true);
    card->MakeBindReadyAndRebindAll();
    ++made;
  }
}

void Self::SetShowProgressValue(float value) {
  _showProgress = value;
  // Only the bar of the stay moves: the message, its kind and its rewards stay bound as they were.
  RaisePropertyChanged("NotificationShowProgress");
}

void Self::HideNotification() {
  if (ClientNotificationManager* queue = Queue()) queue->Clear();
  if (!_notificationsInProcess) return;
  // The stay and its slide-out are dropped with the motion they belong to.
  Move(Motion::SlideOut, HiddenOffset(), timeToHideByClick, EaseIn);
}

void Self::Move(Motion motion, float to, float duration, float (*ease)(float)) {
  _motion = motion;
  _from = _offset;
  _to = to;
  _duration = duration;
  _elapsed = 0;
  _ease = ease;
}

void Self::StepMotion(float delta) {
  if (_motion == Motion::None) return;
  _elapsed += delta;
  if (_motion == Motion::Stay) {
    if (_elapsed < timeShowDuration) return;
    Move(Motion::SlideOut, HiddenOffset(), timeToHide, EaseInOut);
    return;
  }
  const float t = _duration <= 0 ? 1 : std::min(1.0f, _elapsed / _duration);
  _offset = _from + (_to - _from) * _ease(t);
  PlacePanel();
  if (t < 1) return;
  if (_motion == Motion::SlideIn) {
    _motion = Motion::Stay;
    _elapsed = 0;
    // The progress bar runs down over the stay.
    auto progress = TweenValue::Begin(Object().Self(), timeShowDuration, 1, 0);
    progress->onValueChanged = [this](float value) { SetShowProgressValue(value); };
    return;
  }
  _motion = Motion::None;
  _notificationsInProcess = false;
}

bool Self::UnderAWindow() {
  if (!_screens && engine::Stage::HasCurrent())
    _screens = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  return _screens && _screens->HasWindowActiveController();
}

// The place's rectangle outside the layout, anchored at its parent's lower left, or back in the layout as laid out.
void Self::SetFree(bool free, Vector2 pivot) {
  if (auto element = GetComponent<engine::ui::LayoutElement>()) element->SetIgnoreLayout(free);
  auto& own = Transform();
  own.SetPivot(pivot);
  if (free) own.SetAnchors({0, 0}, {0, 0});
}

// The place follows the windows: over a window it stands on the window's title bar, where no window keeps its
// orders, and otherwise above the HUD's bottom bar.
void Self::Place() {
  if (!Object().IsRect()) return;
  if (FollowWindows() || (_overWindow && std::abs(RoomOnTitleBar() - _fittedRoom) > 0.5f)) FitToContent();
  if (_overWindow) return PlaceOverWindow();
  KeepAboveBottomBar();
}

// Whether the place has just gone over a window or back from one; the toast on its way or at rest keeps its motion.
bool Self::FollowWindows() {
  const bool over = UnderAWindow();
  if (!Object().IsRect() || over == _overWindow) return false;
  _overWindow = over;
  if (over) {
    SetFree(true, {0.5f, 1});
  } else if (parentBottomPanel) {
    SetFree(true, {0.5f, 0});
  } else {
    SetFree(false, _laidPivot);
  }
  return true;
}

// The head of the place at the top of the window's frame, centred on it: on a phone the screen's top, on a PC the
// window's own top below the HUD's top bar. Without a frame shown (a page drawn bare), at the top of the place's
// parent.
void Self::PlaceOverWindow() {
  const auto parent = Object().Parent();
  const auto from = parent ? ScreenPixels(*parent) : std::nullopt;
  if (!from) return;
  const auto& parentWorld = parent->Transform().WorldRect();
  Rect frame = from->rect;
  const float unit = from->pixelsPerUnit;
  // With no title bar to stand on, the toast takes no tap at all.
  _tapFloor = std::numeric_limits<float>::infinity();
  if (const auto shell = _screens ? _screens->windowShell : engine::Handle<WindowShell>();
      shell && shell->Object().ActiveInHierarchy() && shell->Object().IsRect()) {
    if (const auto shown = ScreenPixels(shell->Object())) frame = shown->rect;
    if (const auto bar = shell->titleBlock; bar && bar->Object().ActiveInHierarchy() && bar->Object().IsRect())
      if (const auto title = ScreenPixels(bar->Object())) _tapFloor = title->rect.y / unit;
  }
  Transform().SetAnchoredPosition(
      {(frame.x + frame.width / 2) / unit - parentWorld.x, frame.Top() / unit - parentWorld.y});
}

// The room (the place's parent's units) that the window's title bar leaves between its back and close buttons about
// the middle of the window's frame, where the toast stands; none without a title bar shown.
float Self::RoomOnTitleBar() const {
  const auto shell = _screens ? _screens->windowShell : engine::Handle<WindowShell>();
  if (!shell || !shell->Object().ActiveInHierarchy() || !shell->Object().IsRect()) return 0;
  const auto bar = shell->titleBlock;
  const auto frame = ScreenPixels(shell->Object());
  if (!bar || !bar->Object().ActiveInHierarchy() || !frame) return 0;
  const float middle = frame->rect.x + frame->rect.width / 2;
  float half = frame->rect.width / 2;
  for (const auto& button : {bar->backButton, bar->closeButton}) {
    if (!button || !button->Object().ActiveInHierarchy()) continue;
    const auto shown = ScreenPixels(button->Object());
    if (!shown) continue;
    const Rect& r = shown->rect;
    half = std::min(half, r.x >= middle ? r.x - middle : middle - (r.x + r.width));
  }
  const auto parent = Object().Parent();
  const auto unit = parent ? ScreenPixels(*parent) : std::nullopt;
  if (!unit) return 0;
  return std::max(0.0f, 2 * (half / unit->pixelsPerUnit - kCoverGap));
}

bool Self::IsRaycastLocationValid(Vector2 canvasPoint) const { return !_overWindow || canvasPoint.y >= _tapFloor; }

// Above the bottom bar as the screen shows it, at the parent's foot while the bar is hidden; a place that the HUD's
// layout puts above the bar stays where it is laid out. Either way above a panel that lies over it.
void Self::KeepAboveBottomBar() {
  if (!parentBottomPanel) return KeepAboveCover();
  const auto parent = Object().Parent();
  if (!parent || !parent->IsRect()) return;
  const auto& parentWorld = parent->Transform().WorldRect();
  const float middle = parentWorld.width / 2;
  if (!parentBottomPanel->ActiveInHierarchy() || !parentBottomPanel->IsRect()) {
    Transform().SetAnchoredPosition({middle, 0});
    return;
  }
  const float top = parentBottomPanel->Transform().WorldRect().Top() - parentWorld.y;
  Transform().SetAnchoredPosition({middle, std::max(notificationPanelSize, top + parentDeltaY)});
  KeepAboveCover();
}

void Self::KeepAbove(engine::Handle<engine::SceneObject> cover) {
  std::erase_if(_covers, [](const auto& kept) { return !kept; });
  if (cover && std::find(_covers.begin(), _covers.end(), cover) == _covers.end()) _covers.push_back(std::move(cover));
}

void Self::KeepAboveCover() {
  for (const auto& cover : _covers) {
    if (!cover || !cover->ActiveInHierarchy() || !cover->IsRect()) continue;
    if (const auto picture = cover->GetComponent<engine::ui::Image>(); picture && picture->GetColor().a <= 0) continue;
    const auto place = ScreenPixels(Object()), covered = ScreenPixels(*cover);
    if (!place || !covered) continue;
    const Rect over = place->rect.Intersect(covered->rect);
    if (over.width <= 0 || over.height <= 0) continue;
    auto& own = Transform();
    const float rise = (covered->rect.Top() - place->rect.y) / place->pixelsPerUnit + kCoverGap;
    own.SetAnchoredPosition({own.AnchoredPosition().x, own.AnchoredPosition().y + rise});
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ClientNotificationController)
