// The troop lists: TroopsTab (the barracks: every kind but beasts) and Menagerie_TroopsTab (beasts), one row per
// unit type with the player's count of it; and TroopsStandaloneTab, the PC's barracks tab, which filters the unit
// types by kind, shows a strip of them (TypeUnitPanel) and the troop information beside it.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/navigation/army_navigation.h"
#include "ui/tab.h"

namespace orbisk {

class CombatUnitInfo;
namespace engine::ui {
class ScrollView;
}

class ArmyTroopsTab : public Tab {
 public:
  static void Describe(engine::Members<ArmyTroopsTab>& members);

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<engine::ui::ScrollView> _scroll;

  // Opens the tab's window for the player's highest building of its kind; nothing without one.
  void Open();
  Collection Troops() const;
  bool IsEmpty() const { return Troops().IsEmpty(); }
  void SetupTroop(const CollectionRow& row);
  // Every row's button usable again.
  void UnlockAll();
  // Only the row of that unit name stays usable, until the next activation.
  void InitForTutorial(const std::string& exclude);

 protected:
  ArmyTroopsTab(bool beasts) : _beasts(beasts) {}  // NOLINT(google-explicit-constructor)
  ArmyTroopsTab(const ArmyTroopsTab& other)
      : Tab(other), _itemsContainer(other._itemsContainer), _scroll(other._scroll), _beasts(other._beasts) {}

  void ActivateCore(const std::any& data) override;
  virtual void RebindOnArmyChanged(const Ref<CityArmyChangedNotification>& change);

  bool _beasts;
};

class TroopsTab : public ArmyTroopsTab {
 public:
  static void Describe(engine::Members<TroopsTab>& members);
  TroopsTab() : ArmyTroopsTab(false) {}
  TroopsTab(const TroopsTab& other) = default;

  // Shows the unit in training: its troop information, opened for training.
  virtual void ShowProgress();
};

class Menagerie_TroopsTab : public ArmyTroopsTab {
 public:
  static void Describe(engine::Members<Menagerie_TroopsTab>& members) { members.Base<ArmyTroopsTab>(); }
  Menagerie_TroopsTab() : ArmyTroopsTab(true) {}
  Menagerie_TroopsTab(const Menagerie_TroopsTab& other) = default;
};

// A strip of unit types, the chosen one marked; its rows are TroopItemSmall.
class TypeUnitPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TypeUnitPanel>& members);

  void Init(std::vector<Ref<CombatUnitType>> units, Ref<CombatUnitType> active);
  Collection Units() const;
  void SetupUnit(const CollectionRow& row);
  bool IsEmpty() const noexcept { return _units.empty(); }

 private:
  std::vector<Ref<CombatUnitType>> _units;
  Ref<CombatUnitType> _active;
};

class TroopsStandaloneTab : public TroopsTab {
 public:
  static void Describe(engine::Members<TroopsStandaloneTab>& members);
  TroopsStandaloneTab() = default;
  TroopsStandaloneTab(const TroopsStandaloneTab& other)
      : TroopsTab(other), _combatUnitInfo(other._combatUnitInfo), _unitsPanel(other._unitsPanel) {}

  engine::Handle<CombatUnitInfo> _combatUnitInfo;
  engine::Handle<TypeUnitPanel> _unitsPanel;

  void OpenUnitKind(int value);
  void OpenInfo(const CombatUnitType& unit);
  void OpenForTrain(const CombatUnitType& unit);
  void OpenForDismiss(const CombatUnitType& unit);
  void ShowProgress() override;
  void SetupTroopType(const CollectionRow& row);

  std::string UnitName() const;
  int KindFilter() const noexcept { return static_cast<int>(_filter); }
  // The tone of a kind's button: the kind chosen stands out.
  std::string KindTone(int kind) const { return kind == KindFilter() ? "gold" : "plain"; }
  Collection TypeCollection() const;
  const Ref<CombatUnitType>& ActiveUnitType() const noexcept { return _activeUnitType; }
  const std::vector<CombatUnitKind>& UnitKinds() const noexcept { return _unitKindList; }

  void OpenInfantry() { OpenUnitKind(static_cast<int>(CombatUnitKind::Infantry)); }
  void OpenCavalry() { OpenUnitKind(static_cast<int>(CombatUnitKind::Cavalry)); }
  void OpenArchers() { OpenUnitKind(static_cast<int>(CombatUnitKind::Archers)); }
  void OpenSiege() { OpenUnitKind(static_cast<int>(CombatUnitKind::Siege)); }
  void OpenSpies() { OpenUnitKind(static_cast<int>(CombatUnitKind::Spies)); }

 protected:
  void ActivateCore(const std::any& data) override;
  void RebindOnArmyChanged(const Ref<CityArmyChangedNotification>& change) override;

 private:
  void UpdateItems();
  std::vector<Ref<CombatUnitType>> Filtered() const;
  // Makes `unit` (or the kept unit, or the first of the kind) the active one and fills the strip.
  void FilteredSetUp(const Ref<CombatUnitType>& unit);
  void Show(const CombatUnitType& unit, CombatUnitInfoMode mode);

  std::vector<CombatUnitKind> _unitKindList;
  std::vector<Ref<CombatUnitType>> _unitList;
  Ref<CombatUnitType> _activeUnitType;
  CombatUnitKind _filter = CombatUnitKind::Infantry;
};

}  // namespace orbisk
