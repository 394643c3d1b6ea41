// CombatUnitInfo: the screen of one troop type. Its combat values with the player's boosts, what it is strong and
// weak against, upkeep, speed and load, and by state the training panel (count, price, gold, time), the running
// training, the dismissal panel, or the research that still locks it. Orders go through the city's action layer,
// which checks the price and sends them. On phones it is the one tab of its window; on a PC the troops tab of the
// barracks shows the same panel in place (ShowInfo, ShowForTrain, ShowForDismiss).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "core/ref.h"
#include "gamedata/validation_result.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/navigation/army_navigation.h"
#include "ui/tab.h"
#include "ui/tutorial/tutorial_value_object.h"

namespace orbisk {

class ResearchRequirement;
class SmartSlider;
class TimerWidget;
class TroopItem;

class CombatUnitInfo : public Tab, public ITutorialValueObject {
 public:
  static void Describe(engine::Members<CombatUnitInfo>& members);

  CombatUnitInfo() = default;
  CombatUnitInfo(const CombatUnitInfo& other)
      : Tab(other),
        _trainSlider(other._trainSlider),
        _dismissSlider(other._dismissSlider),
        _trainingTimer(other._trainingTimer),
        _troopItem(other._troopItem) {}

  engine::Handle<SmartSlider> _trainSlider;
  engine::Handle<SmartSlider> _dismissSlider;
  engine::Handle<TimerWidget> _trainingTimer;
  engine::Handle<TroopItem> _troopItem;

  // Open the troop information window on the unit.
  static bool OpenForTrain(const CombatUnitType& unitType);
  static bool OpenInfo(const CombatUnitType& unitType);
  static bool OpenForDismiss(const CombatUnitType& unitType);

  // The same panel shown in place inside a host's showing, without a window of its own.
  void ShowForTrain(const CombatUnitType& unitType, const Lifetime& host);
  void ShowInfo(const CombatUnitType& unitType, const Lifetime& host);
  void ShowForDismiss(const CombatUnitType& unitType, const Lifetime& host);
  // Nothing shown in place: the host has no unit.
  void ShowNothing();

  void SetTrainSliderValue(std::uint64_t value);
  void TrainForResources(std::function<void()> callback = {});
  void TrainForGold(std::function<void()> callback = {});
  void TrainForResourcesClick() { TrainForResources(); }
  void TrainForGoldClick() { TrainForGold(); }
  void Dismiss();
  void OpenMenagerie();
  // The information of the research that locks the unit, at the level it asks for.
  void OpenLockingResearch();
  void OpenStaff();
  void OpenTroopSkinTab() {}
  void SetupRequirement(const CollectionRow& row);
  void SetupModifierItem(const CollectionRow& row);

  std::any GetTutorialValue() const override;

  // Bound members.
  std::string TrainGoldCostText() const;
  std::string TrainTimeCost() const;
  Collection Requirements() const;
  bool UnitLocked() const;
  std::string LockedByText() const;
  bool IsTraining() const;
  std::string Attack() const;
  std::string Defence() const;
  std::string Health() const;
  bool IncreasedAttack() const;
  bool IncreasedDefence() const;
  bool IncreasedHealth() const;
  std::string Upkeep() const;
  std::string Speed() const;
  std::string Capacity() const;
  Collection EffectiveAgainstItems() const;
  Collection WeakAgainstItems() const;
  bool HasEffectiveAgainst() const { return !EffectiveAgainstItems().IsEmpty(); }
  bool HasWeakAgainst() const { return !WeakAgainstItems().IsEmpty(); }
  bool MenagerieLevelIsMax() const;
  TroopTabState TroopTabStates() const noexcept { return _troopTabState; }
  bool CanDismiss() const;
  Ref<CombatUnitDescriptor> Descriptor() const;
  Ref<Troop> CityTroop() const;
  std::uint64_t BeastsSizeSum() const;
  std::string TrainBeastCount(const std::string& localeId) const;
  bool IsBeast() const;
  IconPreloader::Sprite BigIcon() const;
  const Ref<CombatUnitType>& UnitType() const noexcept { return _unitType; }
  std::uint64_t TrainCount() const;

 protected:
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void Start(const TroopTabData& data, const Lifetime& lifetime);
  void ShowInPlace(const CombatUnitType& unitType, TroopTabState state, const Lifetime& host);
  void UpdateValidate();
  // The first research among the requirements that the training fails, if any.
  const ResearchRequirement* LockingResearch() const;
  void InitTrainSlider(std::uint64_t lastValue);
  void InitDismissSlider();
  void InitTroopItem();
  void BindTrainingTimer();
  void OnArmyChanged(const Ref<CityArmyChangedNotification>& change);
  enum class StatKind { Attack, Defence, Health };
  struct Stat {
    std::uint64_t base = 0;
    std::uint64_t boosted = 0;
    bool Increased() const noexcept { return boosted != base; }
  };
  Stat StatOf(StatKind kind) const;
  std::string StatText(std::uint64_t base, std::uint64_t boosted) const;
  std::uint64_t CountTrainCapacity() const;
  bool QueueBusy() const;

  Ref<CombatUnitType> _unitType;
  std::optional<ValidationResult> _validationResult;
  TroopTabState _troopTabState = TroopTabState::Info;
  bool _inPlace = false;
  std::optional<LifetimeDefinition> _inPlaceShowing;
};

}  // namespace orbisk
