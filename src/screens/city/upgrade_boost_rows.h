// What the next level of a building or a research brings, as boost rows: one per boost of that level, with the
// value now, the value there and the scale of the bars, and for a resource building a row of its capacity. The
// max-level form (asked with the top level) shows the top level's own values as both now and next.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "protocol/messages.h"
#include "ui/widgets/game/upgrade_boost_value.h"

namespace orbisk {

class GameDataStorage;

namespace UpgradeBoostRows {

using Rows = std::vector<std::shared_ptr<const UpgradeBoostValue>>;

// `tabNextLevel` is the level the tab's next order would reach, which the capacity row follows.
Rows GetUpgradeBoostValueList(const GameDataStorage& data, BuildingType type, int nextLevel, bool isMaxLevel,
                              int tabNextLevel);
Rows GetUpgradeResearchValueList(const GameDataStorage& data, std::string_view researchId, int nextLevel,
                                 bool isMaxLevel);
// Only for the resource buildings, and only where the game data give them a capacity.
std::shared_ptr<const CapacityBoostValue> GetCapacityBoost(const GameDataStorage& data, BuildingType type,
                                                           int nextLevel, bool isMaxLevel);

}  // namespace UpgradeBoostRows
}  // namespace orbisk
