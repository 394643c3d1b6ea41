// Opening the army's screens: the troop information window on one unit type, for its information, its training or
// its dismissal, and the skins of a unit type.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

class PlayerState;

// What the troop information shows of its unit; the template switches its panels on it. A record opens it on
// Info, OpenedForTrain or Dismiss; the screen moves to the others itself.
enum class TroopTabState : int32_t { Info = 0, OpenedForTrain = 1, IsTraining = 2, Dismiss = 3, NoSpaceForBeasts = 4 };
ORBISK_ENUM_NAMES(TroopTabState, Info, OpenedForTrain, IsTraining, Dismiss, NoSpaceForBeasts)

// The record of the troop information tab (window CombatUnitInfo, and the PC troops tab of BarracksWide).
struct TroopTabData {
  Ref<CombatUnitType> UnitType;
  TroopTabState State = TroopTabState::Info;
};

// The record of the skins tab of window CombatUnitSkin.
struct CombatUnitSkinData {
  Ref<CombatUnitType> unitType;
};

// The record of the units-in-process popup: the units of a busy queue, read afresh at each look so that the popup
// follows the queue, the queue's timer and the text above the list. The popup reads the queue from its own state.
struct UnitsProcessInfoData {
  std::function<std::vector<Ref<Troop>>(PlayerState&)> Troops;
  std::optional<TimerId> TimerId_;
  std::string Description;
};

// The record of the popup that dismisses a healing batch's wounded instead of healing them.
struct KillWoundedData {
  Ref<AutoHealArmyData> Batch;
};

// The city's orders that the army's screens give. The city's action layer plugs itself in when the program
// starts; while nothing is plugged an order is dropped and its callback runs at once.
struct ArmyOrders {
  using Train = std::function<void(const CombatUnitType& unitType, std::uint64_t amount, bool beasts, bool forGold,
                                   std::function<void()> done)>;
  using Dismiss = std::function<void(const CombatUnitType& unitType, std::uint64_t amount)>;
  using Resurrect = std::function<void(const Ref<MultipleTroopsRequest>& request)>;
  Train train;
  Dismiss dismiss;
  Resurrect resurrect;

  static void Plug(ArmyOrders orders);
  static const ArmyOrders& Current();
};

}  // namespace orbisk
