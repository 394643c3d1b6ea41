// UpgradeBoostValue: a boost of the next level of a building or a research, with the value it reaches there and
// the scale of its bar; CapacityBoostValue: such a row for the resource capacity of a resource building. Both are
// what the boost rows show of an upgrade.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/messages.h"

namespace orbisk {

class UpgradeBoostValue : public SimpleBoostValue {
 public:
  virtual ~UpgradeBoostValue() = default;

  int32_t NextLevel = 0;
  uint64_t ValueNext = 0;
  // The scale of both bars.
  uint64_t ValueMax = 0;
  // The boost shrinks as the level grows (an upkeep, a duration).
  bool IsDecremental = false;

  // A level kind (its name ends in "LevelValue") shows the level it unlocks, not a bar.
  bool HaveProgress() const;
  // The bar now and at the next level, as fractions of ValueMax; swapped for a decremental boost.
  float ProgressCurrent() const;
  float ProgressNext() const;
  // The value now and the step to the next level: "80 - 10", "150 + 25", or one number when nothing changes; for the
  // rarest gem that fusing makes, its names ("Usual → Unusual").
  std::string StringValue() const;
  // One value of the row's kind: a percentage of a per mille kind, a distance, a rarity's name, or a grouped number.
  std::string GetSignValue(uint64_t value) const;
  // What joins the value and its step: " - " for a decremental boost, else " + ".
  std::string GetOperator() const { return IsDecremental ? " - " : " + "; }
};

class CapacityBoostValue final : public UpgradeBoostValue {
 public:
  BuildingType Building = BuildingType::EmptyBuilding;

  // The picture of the building's resource capacity; empty for a building that stores none.
  std::string GetBoostIconName() const;
};

}  // namespace orbisk
