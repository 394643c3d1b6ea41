// TroopItem: the row of one combat unit type, of which every list of troops is made: its name, pictures,
// description, kind, combat values, an optional count, whether research still locks it and whether it is being
// trained, with the actions that open the troop information for information, training, dismissal or skins.
// TroopItemSmall: the row of the PC troops tab's unit strip, whose actions stay in that tab.
//
// A row subscribes to nothing: every value is read from the game data, the army and the clock when its binders
// read it; its owner rebinds it when the army or the timers change.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "core/enum_names.h"
#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/tutorial/tutorial_value_object.h"

namespace orbisk {

class TimerWidget;
namespace engine::ui {
class Image;
}

// The side of a battle, for the report screens.
enum class ButtleState : int32_t { Attacker = 0, Defender = 1 };
ORBISK_ENUM_NAMES(ButtleState, Attacker, Defender)

namespace ButtleStateEx {
// The text of "Attack_Stat" or "Defense_Stat"; empty for any other value.
std::string GetLocalization(ButtleState state);
}  // namespace ButtleStateEx

class TroopItem : public BindableBehaviour, public ITutorialValueObject {
 public:
  static void Describe(engine::Members<TroopItem>& members);

  engine::Handle<TimerWidget> _trainingTimer;
  engine::Handle<engine::ui::Image> _upgradeEffect;

  void Initialize(const CombatUnitType& unitType, std::optional<std::uint64_t> count, bool isPlayerTroop);
  void Initialize(const Troop& item, bool isPlayerTroop);

  std::any GetTutorialValue() const override;

  virtual void OpenInfo();
  virtual void OpenWithDismiss();
  virtual void OpenTrainTab();
  void OpenSkin();

  std::string Name() const;
  IconPreloader::Sprite Icon() const;
  IconPreloader::Sprite BigIcon() const;
  std::string Description() const;
  bool Locked() const;
  // What the type still lacks before it can be trained, told on the row before its Train is tapped: "Research needed"
  // while a research locks it, else the building level it needs ("Needs the Barracks at level 5."); empty once it
  // lacks neither.
  std::string Need() const;
  bool HasNeed() const { return !Need().empty(); }
  std::string Type() const;
  std::string AttackValue() const;
  std::string DefenceValue() const;
  std::string HealthValue() const;
  virtual std::string Count() const;
  CombatUnitKind UnitKind() const;
  bool IsPlayerTroop() const noexcept { return _isPlayerTroop; }
  bool IsTraining() const;
  // Some of the type are in the city, so that they may be dismissed.
  bool InCity() const;
  std::string Size(const std::string& localeID) const;

  const Ref<CombatUnitType>& UnitType() const noexcept { return _unitType; }

 protected:
  void SetUp(const CombatUnitType& unitType, std::optional<std::uint64_t> count);
  bool InTroopTraining() const;
  bool InBeastTraining() const;

  Ref<CombatUnitType> _unitType;
  std::optional<std::uint64_t> _count;
  bool _isPlayerTroop = false;
};

class TroopItemSmall : public TroopItem {
 public:
  static void Describe(engine::Members<TroopItemSmall>& members);

  void Initialize(const CombatUnitType& unitType, std::optional<std::uint64_t> count, bool isActive);
  void Initialize(const Troop& item, bool isActive);

  void OpenInfo() override;
  void OpenWithDismiss() override;
  void OpenTrainTab() override;

  bool IsActive() const noexcept { return _isActive; }

 private:
  bool _isActive = false;
};

}  // namespace orbisk
