#include "engine/motion/tweens.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "net/action_service_client.h"
#include "protocol/messages.h"
#include "screens/profile/vip_screens.h"
#include "state/client_vip_status_manager.h"
#include "state/player_state.h"
#include "tutorial/mini/mini_tutorials.h"
#include "tutorial/overlays/tutorial_overlay.h"
#include "tutorial/overlays/tutorial_popups_manager.h"
#include "tutorial/steps/tutorial_utils.h"
#include "ui/frames/top_windows_anim.h"
#include "ui/frames/ui_root.h"
#include "ui/top_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

MiniTutorialVip::MiniTutorialVip(const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : MiniTutorialStep(lifetime, routines, std::nullopt) {}

bool MiniTutorialVip::CanStart() const { return Game::HasState() && MiniTutorialRules::VipCanStart(Game::State()); }

void MiniTutorialVip::Start() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!CanStart() || !rpc) {
    Finish();
    return;
  }
  auto request = MakeRef<InventoryItemId>();
  request->Id = MiniTutorialRules::kVipCard;
  rpc->ApplyItem(request)->Then(StepLifetime(), [this](const Ref<BoolAck>& ack) {
    // A refused card changes no level: there is nothing to show, and the tour ends.
    if (!ack || !ack->Result) {
      Finish();
      return;
    }
    Routines().StartRoutine(WaitAndShowLevelUp());
  });
  SubscribeToActions();
}

namespace {

// Whether the top windows' layer still fades or a top window still shows: the close of the last one (the campaign act's
// claim) takes whatever window is on top once its fade ends, so a window opened before then would be closed in its
// place.
bool TopWindowsBusy(UIRoot& root) {
  auto& layer = root.TopWindows().Object();
  if (layer.ActiveInHierarchy()) return true;
  for (const auto& window : layer.GetComponentsInChildren<TopWindow>(engine::Inactive::Include))
    if (window->IsShowing()) return true;
  return false;
}

}  // namespace

engine::Routine MiniTutorialVip::WaitAndShowLevelUp() {
  const Lifetime alive = StepLifetime();
  // The UI root is the manager's own object (the overlays' object lies above it).
  auto manager = TutorialOverlays::Manager();
  auto root = manager ? manager->GetComponentInParent<UIRoot>(engine::Inactive::Include) : engine::Handle<UIRoot>();
  while (!alive.IsTerminated() && root && TopWindowsBusy(*root)) co_await engine::NextFrame{};
  if (alive.IsTerminated() || !root || !Game::HasState()) co_return;
  if (auto top = root->GetTopWindow(WindowId::VipLevelUp)) top->Open(Game::State().VipStatusManager().GetState());
}

void MiniTutorialVip::OnTutorialAction(const std::any& action) {
  if (AnchorKindOf(action) == TutorialAnchorKind::ButtonClaimLevelUp) Finish();
}

void MiniTutorialVip::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  HideArrow();
  StopMyRoutine();
  if (kind == UIActionKind::TopWindowOpened) {
    if (auto* window = SourceAs<VipLevelUpWindow>(source)) {
      // The window is told opened when its showing is queued: its button is there once the queue has shown it.
      const auto object = window->ObjectHandle();
      WaitForTrueThenAction(
          [object] { return object && TutorialUtils::FindButton(*object, TutorialAnchorKind::ButtonVipInfo); },
          [object] {
            TutorialUtils::TryFindButton(object, TutorialAnchorKind::ButtonVipInfo, ArrowDirection::ToDown, false);
          });
      popup().ShowSmallLocale("CampaignTut14_Text", PopupPosition::Upper);
    }
    return;
  }
  if (kind == UIActionKind::TabOpened) {
    if (auto* status = SourceAs<VipStatus_Tab>(source)) {
      if (auto scroll = status->GetComponentInChildren<engine::ui::ScrollView>(engine::Inactive::Include)) {
        engine::Tweens::Value(StepLifetime(), scroll->VerticalNormalizedPosition(), 0.0f, 0.5f, [scroll](float value) {
          if (scroll) scroll->SetVerticalNormalizedPosition(value);
        });
      }
      // On a phone the window's top holds the levels' circle and the points the words speak of; its foot is clear.
      popup().ShowSmallLocale("CampaignTut15_Text", Game::IsPCVersion() ? PopupPosition::Upper : PopupPosition::Bottom);
      // The tour ends as the status closes: the arrow shows the way out, once the window's frame has its close.
      if (auto ui = TutorialOverlays::Manager()) {
        const auto root = ui->ObjectHandle();
        WaitForTrueThenAction(
            [root] { return root && TutorialUtils::FindButton(*root, TutorialAnchorKind::ButtonWndExit); },
            [root] {
              TutorialUtils::TryFindButton(root, TutorialAnchorKind::ButtonWndExit, ArrowDirection::ToUp, false);
            });
      }
    }
    return;
  }
  if (kind == UIActionKind::TabClosed && SourceAs<VipStatus_Tab>(source)) Finish();
}

}  // namespace orbisk
