// The shelves of the inventory and the shop: what kind of thing an item is to the player.
#pragma once

#include "core/enum_names.h"

namespace orbisk {

enum class ItemCategory {
  Resources = 0,
  TimeBooster = 1,
  Equipment = 2,
  VIPItem = 3,
  ResBooster = 4,
  HeroItem = 5,
  Shield = 6,
  ArmyBoosters = 7,
  Material = 8,
  Gem = 9,
  Unit = 10,
  Other = 11,
};
ORBISK_ENUM_NAMES(ItemCategory, Resources, TimeBooster, Equipment, VIPItem, ResBooster, HeroItem, Shield, ArmyBoosters,
                  Material, Gem, Unit, Other)

}  // namespace orbisk
