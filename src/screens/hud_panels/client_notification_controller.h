// ClientNotificationController: the HUD's toasts, one at a time in queue order. A toast slides up above the bottom
// bar (cut off at its own rectangle, which the controller clips to) with its text or its reward cards, stays while its
// bar runs down, slides away, and the next follows. A tap on the panel (a button of its own) dismisses it and drops
// every toast still waiting. A toast comes when its event does, a window open or not: it draws over the windows
// (though below the popups, the top windows and the tutorial's lock), and over a window it comes down onto the middle
// of the window's title bar, between its back and close buttons and clear of the orders below. It takes no tap but
// those on its own panel.
//
// One motion runs at a time: a tap replaces the toast's stay and slide-out by a quick slide-out, so nothing of the
// dismissed toast is left running to cut the next one short.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/audio/audio_item.h"
#include "core/lifetime.h"
#include "core/rect.h"
#include "core/ref.h"
#include "core/vectors.h"
#include "engine/ui/raycast_filter.h"
#include "state/client_notification.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

class ClientNotificationManager;
class UIManager;

class ClientNotificationController : public BindableBehaviour, public engine::ui::IRaycastFilter {
 public:
  static void Describe(engine::Members<ClientNotificationController>& members);
  static constexpr size_t kMaxCards = 8;

  void HideNotification();
  void ShowTextNotification(const ClientNotification& notification);
  void ShowRewardNotification(const ClientNotification& notification);
  void SetShowProgressValue(float value);

  const std::string& MessageText() const noexcept { return _messageText; }
  NotificationKind NotificationType() const noexcept { return _notificationKind; }
  float NotificationShowProgress() const noexcept { return _showProgress; }
  bool ShowReawardPanel() const noexcept { return _hasReward; }
  bool InProcess() const noexcept { return _notificationsInProcess; }
  // The panel's place against where it rests when shown: 0 shown, below 0 on its way out.
  float PanelOffset() const noexcept { return _offset; }
  // Something drawn over the HUD beside the bottom bar (the tutorial's words, its arrow's picture): wherever one that
  // shows would lie over the toast's place, the place stands above it. A picture faded out covers nothing.
  void KeepAbove(engine::Handle<engine::SceneObject> cover);
  // Over a window the toast takes taps only on the window's title bar: what of it reaches lower (a reward's cards
  // over the tabs) lets them through to the window.
  bool IsRaycastLocationValid(Vector2 canvasPoint) const override;

  engine::Handle<GenericItemWidget> itemTemplate;
  engine::Handle<engine::SceneObject> itemsContainer;
  engine::Handle<engine::SceneObject> notificationPanel;
  engine::Handle<engine::SceneObject> parentBottomPanel;
  float parentDeltaY = 0;
  float notificationPanelSize = 0;
  float timeToShow = 0.3f;
  float timeShowDuration = 3;
  float timeToHide = 0.3f;
  float timeToHideByClick = 0.15f;
  // The sounds: every toast's, then those of the events from a completed daily quest to a returned march.
  engine::Handle<assets::AudioItem> commonNotificationSfx, dailyQuestCompletedSfx, dailyQuestCollectedSfx,
      questCompletedSfx, buildingBuildedSfx, buildingUpgradedSfx, gemFusedSfx, itemCraftedSfx, researchFinishedSfx,
      armyResurrectedSfx, armyHealedSfx, armyTrainedSfx, marchStartedSfx, marchReturnedSfx;

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  enum class Motion { None, SlideIn, Stay, SlideOut };
  ClientNotificationManager* Queue() const;
  bool UnderAWindow();
  void SetFree(bool free, Vector2 pivot);
  void Place();
  bool FollowWindows();
  void PlaceOverWindow();
  void Present(const Ref<ClientNotification>& notification);
  void FillCards(const ClientNotification::Items& items);
  void FitToContent();
  float RoomOnTitleBar() const;
  void PlaySounds(NotificationEvent event);
  void Move(Motion motion, float to, float duration, float (*ease)(float));
  void StepMotion(float delta);
  void KeepAboveBottomBar();
  void KeepAboveCover();
  float HiddenOffset() const;
  void PlacePanel();
  void SleepUntilQueued(ClientNotificationManager& queue);

  std::vector<engine::Handle<engine::SceneObject>> _covers;
  std::string _messageText;
  NotificationKind _notificationKind = NotificationKind::TextNotification;
  bool _hasReward = false;
  bool _notificationsInProcess = false;
  bool _started = false;
  // Whether the place stands over a window, on its title bar.
  bool _overWindow = false;
  Vector2 _laidPivot{0.5f, 0.5f};
  std::optional<Edges> _laidPadding;
  // Over a window, the lowest point (the interface's units) at which a tap is the toast's: the title bar's foot.
  float _tapFloor = 0;
  float _showProgress = 0;
  float _baseHeight = -1;
  float _baseWidth = -1;
  // The title bar's room the toast was last fitted to over a window: the bar of a window's first frame is not laid
  // out yet, and the toast fits again once the room it leaves has changed.
  float _fittedRoom = -1;
  Ref<ClientNotification> _current;
  engine::Handle<UIManager> _screens;
  // What wakes the panel from its sleep over an empty queue, and the queue it listens to.
  std::optional<LifetimeDefinition> _watching;
  const ClientNotificationManager* _watched = nullptr;
  Motion _motion = Motion::None;
  float _from = 0, _to = 0, _duration = 0, _elapsed = 0, _offset = 0;
  float (*_ease)(float) = nullptr;
};

}  // namespace orbisk
