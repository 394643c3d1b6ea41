// The hospital's healing queue: one row per batch of wounded units that the server heals under one timer, with the
// batch's units, its time and a speed-up, and a header with the units being healed against the hospital's room.
// The tab sends nothing; the queue arrives and changes with the army pushes.
#pragma once

#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class TimerWidget;
class TroopItem;
namespace engine::ui {
class CanvasGroup;
class VerticalLayoutGroup;
}  // namespace engine::ui

// One batch: its timer and its units, which fold away under an arrow.
class HealingQueueItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<HealingQueueItem>& members);

  engine::Handle<TimerWidget> _timerWidget;
  engine::Handle<engine::SceneObject> _troopsContainer;
  engine::Handle<TroopItem> _troopItem;
  engine::Handle<engine::SceneObject> _arrow;
  engine::Handle<engine::ui::CanvasGroup> _detailedInfo;
  engine::Handle<engine::ui::CanvasGroup> _frame;
  engine::Handle<engine::ui::VerticalLayoutGroup> _verticalLayout;

  // Shows the batch; a row starts folded, so this leaves it open.
  void Init(const Ref<AutoHealArmyData>& data);
  void FillUnits();
  // Flips between open and folded, animated.
  void OpenFullView();
  void Boost();
  // Asks whether the batch's wounded are dismissed instead of healed.
  void Dismiss();

  bool IsFullViewOpened() const noexcept { return _isFullViewOpened; }
  const Ref<AutoHealArmyData>& Data() const noexcept { return _data; }

 private:
  void Animate();

  Ref<AutoHealArmyData> _data;
  bool _isFullViewOpened = false;
};

class Hospital_HealingTabNew : public AnItemsTab {
 public:
  static void Describe(engine::Members<Hospital_HealingTabNew>& members);

  Hospital_HealingTabNew() = default;
  Hospital_HealingTabNew(const Hospital_HealingTabNew& other) : AnItemsTab(other), _template(other._template) {}

  engine::Handle<HealingQueueItem> _template;

  bool ShowNoWoundedUnits() const { return _queue.empty(); }
  std::string HospitalCapacity() const;
  std::string InQueue() const { return std::to_string(_queue.size()); }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void ReadQueue();
  void Fill();

  std::vector<Ref<AutoHealArmyData>> _queue;
};

}  // namespace orbisk
