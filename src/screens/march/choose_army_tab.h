// ChooseArmyTab: the one screen through which every march of troops is put together and sent: attacks, espionage,
// reinforcements, joint attacks and their participants. It lists the troops at home with a slider each, keeps the
// choice within the march capacity and the beast capacity, shows headcounts, travel time and carrying capacity,
// takes the hero along or not, and on Attack sends the request that fits the march kind (after a warning when the
// march would end the player's shield).
//
// The opening record says everything an opening needs (ui/navigation/march_navigation.h). The selection survives
// a popup above the chooser and a return through the history; a fresh opening starts from nothing. While a march
// order is on its way the attack button stays off.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/navigation/march_navigation.h"
#include "ui/tab.h"

namespace orbisk {

class HeroStateInfo;
class TroopSelectItem;

class ChooseArmyTab : public Tab {
 public:
  static void Describe(engine::Members<ChooseArmyTab>& members);

  // The hero's block: whether the hero goes along is its choice.
  engine::Handle<HeroStateInfo> _heroInfo;
  // The scrolled column of the troop rows.
  engine::Handle<engine::SceneObject> _troopsContainer;

  Collection Troops() const;
  std::uint64_t Headcount() const;
  std::uint64_t HeadcountWithoutBeasts() const;
  std::uint64_t BeastsHeadcount() const;
  std::uint64_t MaxHeadcount() const;
  std::uint64_t BeastsMaxHeadcount() const;
  std::string HeadcountText() const;
  std::string HeadcountWithoutBeastsText() const;
  std::string BeastsHeadcountText() const;
  bool BeastsInArmy() const;
  bool ShowHeroButton() const;
  // The hero goes along: the hero block's choice; never in campaign mode.
  bool IsHeroChosen() const;
  bool IsCampaignSpendArmy() const noexcept { return static_cast<bool>(_data.CampaignSpendArmyRequest); }
  std::string RemainTime() const;
  std::int32_t MarchSpeed() const;
  std::string Capacity() const;
  bool CanAttack() const;
  bool IsFull() const;
  bool HasTroops() const { return !Troops().IsEmpty(); }

  void Attack();
  void ChooseAll();
  void DeselectAll();
  void ChooseHero(bool choose);
  void SetupTroop(CollectionRow row);

  const ChooseArmyData& Data() const noexcept { return _data; }
  const Ref<ArmyState>& CurrentArmy() const noexcept { return _currentArmyState; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
  void DeactivateCore() override;

 private:
  std::string Title() const;
  using Selection = std::vector<std::pair<CombatUnitType, std::uint64_t>>;
  using Chosen = Selection;

  // The headcount of a choice: all troops, those that are no beasts, or the beasts by their size.
  static std::uint64_t Counted(const Chosen& chosen, bool beasts, bool sized);
  Chosen ChosenArmy() const;
  Chosen ChosenRows() const;

  std::vector<Ref<Troop>> AdmittedTroops() const;
  engine::Handle<TroopSelectItem> RowOf(const CombatUnitType& unit) const;
  void UpdateState();
  void CheckAllHeadcounts();
  void ClearItemsAndRebindAll();
  void OnBoostsChanged(const Ref<SimpleBoostsList>& changed);
  void OnChooseStateChanged(bool chosen);
  // Starts the hero block for this showing; a return keeps the player's choice.
  void InitHero(bool fresh);
  void SaveSelection();
  void RestoreSelection();
  void AlertShield(const Ref<KingdomCellObjectRpc>& cell);
  void StartAttack(const Ref<KingdomCellObjectRpc>& cell);
  void OnReply(const Ref<BoolAck>& ack, bool participant, std::uint64_t opening);
  void EndCommand();
  void LogStarted(const Ref<KingdomCellObjectRpc>& cell) const;

  std::vector<std::pair<CombatUnitType, engine::Handle<TroopSelectItem>>> _items;
  Ref<KingdomCellObjectRpc> _cellObj;
  Ref<ArmyState> _currentArmyState;
  bool _commandInProcess = false;
  // A request of this opening is on its way; a return to the chooser keeps the attack button off meanwhile.
  bool _requestInFlight = false;
  Ref<MarchMiningCharacteristics> _marchMiningCharacteristics;
  std::optional<SpeedContainer> _speedContainer;
  ChooseArmyData _data;
  Selection _savedSelection;
  // Counts fresh openings, so that a late reply of an earlier one changes nothing.
  std::uint64_t _opening = 0;
};

}  // namespace orbisk
