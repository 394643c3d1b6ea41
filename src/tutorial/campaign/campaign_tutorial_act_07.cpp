// Act 7: the army button, the "Infantry1" row, ten of them trained, the training's speed-up with the five-minute
// card; the screens close when that training ends.
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "game/timer_manager.h"
#include "screens/army/combat_unit_info.h"
#include "screens/army/training_tab.h"
#include "screens/army/troops_tab.h"
#include "screens/shop/purchase_shop_items_tab.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "tutorial/campaign/campaign_tutorial_acts.h"
#include "tutorial/campaign/campaign_tutorial_context.h"
#include "tutorial/steps/tutorial_utils.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {
namespace {

constexpr std::uint64_t kTrainAmount = 10;

}  // namespace

CampaignTutorialAct_07::CampaignTutorialAct_07(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                                               const CampaignTutorialContext& context)
    : CampaignTutorialStep(lifetime, context) {
  SetAct(act);
  if (TimerManager* timers = Context().Timers ? Context().Timers() : nullptr) {
    timers->ListenTimerChange(StepLifetime(), [this](const TimerId& id, TimerManager::TimerAction action) {
      OnTimerChanged(id, static_cast<int>(action));
    });
  }
}

bool CampaignTutorialAct_07::InProgress() const { return !State().UserArmy().IsTrainQueueEmpty(); }

void CampaignTutorialAct_07::OnTutorialAction(const std::any& action) {
  if (std::any_cast<Ref<CampaignActState>>(&action) || std::any_cast<Ref<CampaignQuestState>>(&action) ||
      TutorialUtils::IsAnchor(action, TutorialAnchorKind::ButtonCampaignAction)) {
    return;
  }
  HideArrow();
}

void CampaignTutorialAct_07::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (kind == UIActionKind::TopWindowClosed && !IsComplete() && !InProgress() && PointAtTheGoToInTheTab()) return;
  if (!DispatchUIAction(kind, source, true, false, [this] { ProcessCity(); })) return;
  const bool training = !State().UserArmy().IsTrainQueueEmpty();
  if (auto* troops = dynamic_cast<TroopsTab*>(source.Get())) {
    troops->InitForTutorial(kUnit);
    // Applied again after every refill of the rows, while the step and this showing of the tab last.
    const auto both = Lifetimes::CreateIntersection({StepLifetime(), troops->Activation()}).Lifetime();
    troops->ListenItemsRefilled(both, [tab = engine::HandleCast<TroopsTab>(source)] {
      if (tab) tab->InitForTutorial(kUnit);
    });
    // The rows stand one above another, so the arrow points at the row's "Train" from the side, as at a
    // construction row's, where from below it lay over the next row's name and values. The row's face is a button
    // too, beneath its orders: pointed at, it had the arrow at the row's edge, off a phone's screen. On a phone the
    // window fills the screen and the button stands at its edge: from its left the arrow lay over the unit's count,
    // so it points down at it from above, through the room over the first row.
    if (const Transform row = FindTabItemTarget(*troops, std::string(kUnit))) {
      engine::Handle<engine::SceneObject> train;
      for (const auto& button : row->GetComponentsInChildren<engine::ui::Selectable>())
        if (button->Object().Name().ends_with("Train")) train = button->ObjectHandle();
      const auto scroll = troops->Object().GetComponentInChildren<engine::ui::ScrollView>();
      ShowArrow(train ? train : row, scroll ? scroll->ObjectHandle() : Transform(),
                IsPC() ? ArrowDirection::ToLeft : ArrowDirection::ToDown, false);
    }
  }
  if (auto* unit = dynamic_cast<CombatUnitInfo*>(source.Get()); unit && !training) {
    SetCurrentTab(unit->ObjectHandle());
    unit->SetTrainSliderValue(kTrainAmount);
    const std::any value = unit->GetTutorialValue();
    if (const auto* name = std::any_cast<std::string>(&value); name && *name == kUnit) {
      // On a phone the window's top holds the unit's name and description: the words stand below the panel.
      ShowSmall("CampaignTut19_Text", IsPC() ? PopupPosition::Upper : PopupPosition::Bottom);
      // From below, where the panel ends: from above it lay over the most that may be trained and the time.
      FindButtonInRoutine(unit->ObjectHandle(), {}, TutorialAnchorKind::ButtonTrain, ArrowDirection::ToUp, false);
    }
  }
  if (auto* tab = dynamic_cast<TrainingTab*>(source.Get()); tab && training) {
    if (TryFindButton(tab->ObjectHandle(), {}, TutorialAnchorKind::ButtonBoost, ArrowDirection::ToDown, false))
      // On a phone the window's top holds the army's tabs: the words stand in the middle, above the speed-up.
      ShowSmall("CampaignTut28_Text", IsPC() ? PopupPosition::Upper : PopupPosition::Midle);
  }
  if (auto* shop = dynamic_cast<PurchaseShopItemsTab*>(source.Get())) {
    const auto& items = shop->ItemsContainer();
    if (!items) return;
    for (const auto& card : items->GetComponentsInChildren<GenericItemWidget>()) {
      const std::any value = card->GetTutorialValue();
      const auto* id = std::any_cast<std::string>(&value);
      if (!id || *id != kCard) continue;
      // The card's buttons stand side by side, so the arrow points at its "Use" from above, through the card's own
      // room beside its price, drawn short of the card above's button: from the side it lay over the card's "Buy".
      FindButtonInRoutine(card->ObjectHandle(), items->Parent(), TutorialAnchorKind::ButtonApplyBoost,
                          ArrowDirection::ToDown, false);
      break;
    }
  }
}

void CampaignTutorialAct_07::ProcessCity() {
  if (IsComplete() || !State().UserArmy().IsTrainQueueEmpty()) return;
  ShowSmall("CampaignTut10_Text", PopupPosition::Upper);
  FindButtonInRoutine({}, {}, TutorialAnchorKind::ButtonArmy, ArrowDirection::ToDown, false);
}

void CampaignTutorialAct_07::OnTimerChanged(const TimerId& id, int action) {
  const auto change = static_cast<TimerManager::TimerAction>(action);
  if (change == TimerManager::TimerAction::Updated) return;
  TimerManager* timers = Context().Timers ? Context().Timers() : nullptr;
  const Ref<TimerInfo> info = timers ? timers->GetTimerInfo(id) : nullptr;
  if (info && info->TimerKind != TimerKind::TrainTimer) return;
  if (change == TimerManager::TimerAction::Added) {
    if (info) _trainTimer = info;
    return;
  }
  if (_trainTimer && _trainTimer->Id && *_trainTimer->Id == id) {
    if (UIManager* ui = Ui()) ui->CloseAll();
  }
}

void CampaignTutorialAct_07::Finish() {
  SendProgress(7);
  CampaignTutorialStep::Finish();
}

}  // namespace orbisk
