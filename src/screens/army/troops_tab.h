// The troop lists: TroopsTab (the barracks: every kind but beasts) and Menagerie_TroopsTab (beasts), one row per
// unit type with the player's count of it; and TroopsStandaloneTab, the PC's barracks tab, which filters the unit
// types by kind, shows a strip of them (TypeUnitPanel) and the troop information beside it.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/signal.h"
#include "model/icons/icon_preloader.h"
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
  // Told after the rows are filled again on an army change, for as long as `lifetime` lasts.
  void ListenItemsRefilled(const Lifetime& lifetime, std::function<void()> listener);

 protected:
  ArmyTroopsTab(bool beasts) : _beasts(beasts) {}  // NOLINT(google-explicit-constructor)
  ArmyTroopsTab(const ArmyTroopsTab& other)
      : Tab(other), _itemsContainer(other._itemsContainer), _scroll(other._scroll), _beasts(other._beasts) {}

  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
  virtual void RebindOnArmyChanged(const Ref<CityArmyChangedNotification>& change);

  bool _beasts;

 private:
  std::optional<Signal<>> _itemsRefilled;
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

// One kind of troops: its picture and name, and its unit types side by side, the chosen one marked (rows of
// TroopItemSmall). The PC's barracks tab shows the kind chosen this way and offers each kind by its picture.
class TypeUnitPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TypeUnitPanel>& members);

  // The kind's icon.
  IconPreloader::Sprite Image;

  // The kind is the first unit's (none for an empty list); `activeCell` is the unit marked as chosen.
  void Init(std::vector<Ref<CombatUnitType>> units, Ref<CombatUnitType> activeCell);
  Collection Troops() const;
  std::string TypeName() const;
  void SetupTroops(const CollectionRow& row);
  bool IsEmpty() const noexcept { return _unitList.empty(); }
  CombatUnitKind UnitType() const noexcept { return _unitType; }

  // What a tap on the kind asks for; the tab that shows the panel sets it.
  std::function<void(CombatUnitKind)> chosen;
  void Choose();
  // The tone of the kind's button: the kind chosen stands out.
  std::string Tone() const { return selected ? "gold" : "plain"; }
  bool selected = false;

 private:
  CombatUnitKind _unitType = CombatUnitKind::UnknownType;
  std::vector<Ref<CombatUnitType>> _unitList;
  Ref<CombatUnitType> _activeCell;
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
  using Tab::Show;

  std::string UnitName() const;
  int KindFilter() const noexcept { return static_cast<int>(_filter); }
  Collection TypeCollection() const;
  const Ref<CombatUnitType>& ActiveUnitType() const noexcept { return _activeUnitType; }
  const std::vector<CombatUnitKind>& UnitKinds() const noexcept { return _unitKindList; }

 protected:
  void ActivateCore(const std::any& data) override;
  void RebindOnArmyChanged(const Ref<CityArmyChangedNotification>& change) override;

 private:
  void UpdateItems();
  std::vector<Ref<CombatUnitType>> Filtered() const;
  // Makes `unit` (or the kept unit, or the first of the kind) the active one and fills the strip.
  void FilteredSetUp(const Ref<CombatUnitType>& unit);
  void Show(const CombatUnitType& unit, TroopTabState state);

  std::vector<CombatUnitKind> _unitKindList;
  std::vector<Ref<CombatUnitType>> _unitList;
  Ref<CombatUnitType> _activeUnitType;
  CombatUnitKind _filter = CombatUnitKind::Infantry;
};

}  // namespace orbisk
