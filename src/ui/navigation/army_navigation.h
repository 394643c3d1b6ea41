// Opening the army's screens: the troop information window on one unit type, for its information, its training or
// its dismissal, and the skins of a unit type.
#pragma once

#include <cstdint>
#include <functional>

#include "core/enum_names.h"
#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

enum class CombatUnitInfoMode : int32_t { Info = 0, Train = 1, Dismiss = 2 };
ORBISK_ENUM_NAMES(CombatUnitInfoMode, Info, Train, Dismiss)

// The record of the troop information tab (window CombatUnitInfo, and the PC troops tab of BarracksWide).
struct CombatUnitInfoData {
  Ref<CombatUnitType> unitType;
  CombatUnitInfoMode mode = CombatUnitInfoMode::Info;
};

// The record of the skins tab of window CombatUnitSkin.
struct CombatUnitSkinData {
  Ref<CombatUnitType> unitType;
};

// The army's orders that screens outside the city's own give: the city's screens plug in the entry that checks an
// order and sends it.
namespace ArmyOrders {

using ResurrectOrder = std::function<void(const Ref<MultipleTroopsRequest>& request)>;
void PlugResurrect(ResurrectOrder order);
// Hands the order to the plugged entry; without one it logs a warning and sends nothing.
void ResurrectTroops(const Ref<MultipleTroopsRequest>& request);

}  // namespace ArmyOrders

}  // namespace orbisk
