#include "screens/hud_panels/client_notification_controller.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/rect.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_clip.h"
#include "game/game.h"
#include "model/localization/localization_terms.h"
#include "state/client_notification_manager.h"
#include "state/player_state.h"
#include "ui/behaviours/tween_value.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {
namespace {

using Self = ClientNotificationController;

// The gap between the toast's place and a panel it stands above, in the HUD's units.
constexpr float kCoverGap = 8;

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
  // The toast rises into its place from below, cut off at the place's edge: on its way it never covers the bar.
  if (Object().IsRect() && !GetComponent<engine::ui::RectClip>()) Object().AddComponent<engine::ui::RectClip>();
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

void Self::PlacePanel() {
  if (notificationPanel) notificationPanel->Transform().SetAnchoredPosition({0, _offset});
}

void Self::OnUpdate() {
  if (!_started) return;
  StepMotion(engine::Stage::Current().Clock().DeltaTime());
  if (_notificationsInProcess) {
    // The toast moves on its own until it has gone.
    engine::Stage::Current().WakeIn(0);
    KeepAboveBottomBar();
    return;
  }
  ClientNotificationManager* queue = Queue();
  // The toast shown last leaves the queue once it is gone from the screen; a tap has emptied the queue already.
  if (_current && queue) queue->SetNotificationIsReaded(_current);
  _current = nullptr;
  if (!queue || !queue->HaveNotifications() || UnderAWindow()) {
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

bool Self::UnderAWindow() {
  if (!_screens && engine::Stage::HasCurrent())
    _screens = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  return _screens && _screens->HasWindowActiveController();
}

void Self::Present(const Ref<ClientNotification>& notification) {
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
  Move(Motion::SlideIn, 0, timeToShow, EaseOut);
}

// The toast is as tall as the layout's own height, or as its text, cards and bar need when they need more: a toast
// with a row of cards grows upwards, its foot staying above the bottom bar.
void Self::FitToContent() {
  if (!notificationPanel || !Object().IsRect()) return;
  if (_baseHeight < 0) _baseHeight = kit::Sizing::Height(*this);
  engine::ui::LayoutRebuilder::ForceRebuild(notificationPanel);
  const float needed = engine::ui::LayoutUtility::Sizes(*notificationPanel, 1).preferred;
  kit::Sizing::SetHeight(*this, std::max(_baseHeight, needed));
  if (auto parent = Object().Parent()) {
    engine::ui::LayoutRebuilder::ForceRebuild(parent);
  }
  _offset = HiddenOffset();
  PlacePanel();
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

void Self::KeepAboveBottomBar() {
  // A place that the HUD's layout puts above the bar stays where it is laid out, but for a panel over it.
  if (!parentBottomPanel) return KeepAboveCover();
  auto& own = Transform();
  if (!parentBottomPanel->ActiveInHierarchy()) {
    own.SetAnchoredPosition({0, 0});
    return;
  }
  const auto& bar = parentBottomPanel->Transform();
  const float top = bar.AnchoredPosition().y + bar.Size().y * (1 - bar.Pivot().y);
  own.SetAnchoredPosition({0, std::max(notificationPanelSize, top + parentDeltaY)});
  KeepAboveCover();
}

void Self::KeepAboveCover() {
  if (!_cover || !_cover->ActiveInHierarchy() || !_cover->IsRect()) return;
  const auto place = ScreenPixels(Object()), cover = ScreenPixels(*_cover);
  if (!place || !cover) return;
  const Rect over = place->rect.Intersect(cover->rect);
  if (over.width <= 0 || over.height <= 0) return;
  auto& own = Transform();
  const float rise = (cover->rect.Top() - place->rect.y) / place->pixelsPerUnit + kCoverGap;
  own.SetAnchoredPosition({own.AnchoredPosition().x, own.AnchoredPosition().y + rise});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ClientNotificationController)
