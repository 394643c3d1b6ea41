/*
 * Shows the hospital's healing queue and folds its batches open or shut. Activating the tab copies
 * the queue from the army manager, builds the rows from that copy and then binds the header; an
 * army change repeats these steps, so rows and header always come from the same copy. A row takes
 * its batch through Init, which sets the timer, lists the units and opens the fold. After that its
 * actions flip the fold or pass on to the timer widget and the dismissal popup. A row tests its
 * handles before use, so a part that isn't there is passed over.
 */
#include "screens/hospital/hospital_healing_tab.h"

#include <cstdint>

#include "engine/motion/tweens.h"
#include "engine/scene/vector_math.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "model/format/data_format_ex.h"
#include "state/client_boosts_bag.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/navigation/army_navigation.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

constexpr float kFoldSeconds = 0.3f;
constexpr float kFadeSeconds = 0.15f;

// The tween holds a copy of the handle and tests it at each read and write, so a group destroyed
// in mid-fade reads as 0 and takes no more writes.
engine::TweenHandle FadeTo(const engine::Handle<engine::ui::CanvasGroup>& group, float to, engine::Ease ease) {
  return engine::Tweens::Float(
             group, [group] { return group ? group->Alpha() : 0.0f; },
             [group](float alpha) {
               if (group) group->SetAlpha(alpha);
             },
             to, kFadeSeconds)
      .SetEase(ease);
}

// A batch with nothing in progress counts as 0 units, and empty troop entries are skipped.
std::int32_t UnitsIn(const AutoHealArmyData& batch) {
  std::int32_t units = 0;
  if (!batch.InProgress) return units;
  for (const auto& troop : batch.InProgress->Troops) {
    if (troop) units += static_cast<std::int32_t>(troop->Amount);
  }
  return units;
}

}  // namespace

void HealingQueueItem::Describe(engine::Members<HealingQueueItem>& members) {
  members.Field("_timerWidget", &HealingQueueItem::_timerWidget)
      .Field("_troopsContainer", &HealingQueueItem::_troopsContainer)
      .Field("_troopItem", &HealingQueueItem::_troopItem)
      .Field("_arrow", &HealingQueueItem::_arrow)
      .Field("_detailedInfo", &HealingQueueItem::_detailedInfo)
      .Field("_frame", &HealingQueueItem::_frame)
      .Field("_verticalLayout", &HealingQueueItem::_verticalLayout)
      .Property("IsFullViewOpened", &HealingQueueItem::IsFullViewOpened)
      .ForCode()
      // A row names no timer of its own: its widget shows the batch's.
      .Property("Timer", [](const HealingQueueItem&) { return Ref<TimerInfo>(); })
      .ForCode()
      .Action("OpenFullView", &HealingQueueItem::OpenFullView)
      .Action("Boost", &HealingQueueItem::Boost)
      .Action("Dismiss", &HealingQueueItem::Dismiss);
}

void HealingQueueItem::Init(const Ref<AutoHealArmyData>& data) {
  _data = data;
  if (_timerWidget && data && data->TimerId) _timerWidget->Initialize(*data->TimerId);
  if (_verticalLayout) _verticalLayout->SetChildScaleHeight(true);
  FillUnits();
  OpenFullView();
}

void HealingQueueItem::FillUnits() {
  if (!_troopsContainer || !_troopItem) return;
  std::vector<Ref<Troop>> troops;
  // Without a batch in progress the list stays empty, and the refill still runs with it.
  if (_data && _data->InProgress) troops = _data->InProgress->Troops;
  AnItemsPanel::RefillItems<TroopItem, Ref<Troop>>(_troopsContainer, _troopItem, troops,
                                                   [](TroopItem& row, const Ref<Troop>& troop) {
                                                     if (troop) row.Initialize(*troop, true);
                                                   });
}

void HealingQueueItem::OpenFullView() {
  _isFullViewOpened = !_isFullViewOpened;
  // Animate takes its direction from the flag, so the flip has to come first.
  Animate();
  RaisePropertyChanged("IsFullViewOpened");
}

// Opening drives the alpha and the vertical scale to 1 and the arrow to 90 degrees; folding drives
// them to 0 and -90.
void HealingQueueItem::Animate() {
  const bool open = _isFullViewOpened;
  const float target = open ? 1.0f : 0.0f;
  const auto fadeEase = open ? engine::Ease::InOutCirc : engine::Ease::InOutSine;
  const auto arrowTurn = engine::Quaternion::Euler({0, 0, open ? 90.0f : -90.0f});
  if (!Object().ActiveInHierarchy()) {
    // A row being filled is not shown yet and runs no tweens: it takes its state at once.
    if (_arrow) _arrow->Transform().SetLocalRotation(arrowTurn);
    if (_detailedInfo) {
      _detailedInfo->Transform().SetLocalScale({1, target, 1});
      _detailedInfo->SetAlpha(target);
    }
    if (_frame) _frame->SetAlpha(target);
    return;
  }
  if (_arrow) {
    // The player can flip the row again before the 0.3 seconds are over. The running turn is ended
    // first, or two tweens would pull the arrow to opposite ends.
    engine::Tweens::Kill(_arrow);
    engine::Tweens::Rotate(_arrow, arrowTurn, kFoldSeconds).SetEase(engine::Ease::InOutSine);
  }
  if (_detailedInfo) {
    engine::Tweens::Kill(_detailedInfo);
    auto details = engine::HandleOf(_detailedInfo->Object());
    // The fade runs on the canvas group and the scale on its scene object. They are two separate
    // tween targets, so each needs its own Kill.
    engine::Tweens::Kill(details);
    auto layout = _verticalLayout ? engine::HandleOf(_verticalLayout->Object()) : engine::Handle<engine::SceneObject>{};
    // The batch's height follows its units' scale, and the queue below it moves up or down with it.
    engine::Tweens::Scale(details, {1, target, 1}, kFoldSeconds).OnUpdate(Existence(), [layout] {
      // The tween can outlive the layout, so the handle is tested at each step; it is also empty
      // when the row has no vertical layout.
      if (layout) engine::ui::LayoutRebuilder::MarkDirty(*layout);
    });
    FadeTo(_detailedInfo, target, fadeEase);
  }
  if (_frame) {
    engine::Tweens::Kill(_frame);
    FadeTo(_frame, target, fadeEase);
  }
}

void HealingQueueItem::Boost() {
  if (_timerWidget) _timerWidget->Boost();
}

void HealingQueueItem::Dismiss() {
  // The popup's Show casts its data to exactly this record type and ignores anything else, so the
  // batch must travel wrapped in it.
  if (_data) WidgetServices::OpenPopup(PopupId::KillWoundedPopUp, KillWoundedData{_data});
}

void Hospital_HealingTabNew::Describe(engine::Members<Hospital_HealingTabNew>& members) {
  members.Base<AnItemsTab>()
      .Field("_template", &Hospital_HealingTabNew::_template)
      .Property("ShowNoWoundedUnits", &Hospital_HealingTabNew::ShowNoWoundedUnits)
      .Property("HospitalCapacity", &Hospital_HealingTabNew::HospitalCapacity)
      .Property("InQueue", &Hospital_HealingTabNew::InQueue);
}

std::string Hospital_HealingTabNew::HospitalCapacity() const {
  std::int32_t units = 0;
  // The units of all batches are summed against one capacity: batches of 700 and 500 with room for
  // 5000 give 1200 against 5000, both grouped.
  for (const auto& batch : _queue) {
    if (batch) units += UnitsIn(*batch);
  }
  const auto capacity =
      static_cast<std::int32_t>(State().BoostsBag().GetCurrentValue(BoostKind::HospitalCapacityValue));
  return DataFormatEx::ToCommaString(units) + " / " + DataFormatEx::ToCommaString(capacity);
}

void Hospital_HealingTabNew::ActivateCore(const std::any&) {
  AnItemsPanel::PinToTop(_itemsContainer);
  ReadQueue();
  Fill();
  // The queue is read before the rows are filled, because Fill works from the copy, and the header
  // is rebound last to count the new one. The listener is tied to this activation.
  State().UserArmy().ListenArmyChange(Activation(), [this](const Ref<CityArmyChangedNotification>&) {
    ReadQueue();
    Fill();
    RebindAll();
  });
  MakeBindReadyAndRebindAll();
}

// The tab keeps its own list, so its rows and counts stay in step until the next read, even if the
// manager's list changes in between.
void Hospital_HealingTabNew::ReadQueue() { _queue = State().UserArmy().HealingQueue(); }

void Hospital_HealingTabNew::Fill() {
  // Without a template there are no rows, but the header still counts the queue.
  if (!_template) return;
  RefillItems<HealingQueueItem, Ref<AutoHealArmyData>>(
      _template, _queue, [](HealingQueueItem& row, const Ref<AutoHealArmyData>& batch) { row.Init(batch); });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HealingQueueItem)
ORBISK_REGISTER_COMPONENT(orbisk::Hospital_HealingTabNew)
