// The kind of a window as the tutorials know it, set on each window's template ("windowType").
#pragma once

#include <cstdint>

#include "core/enum_names.h"

namespace orbisk {

enum class TutorialWindowKind : int32_t {
  EmptyBuilding = 0,
  Farm,
  StoreHouse,
  Hospital,
  Barracks,
  Sawmill,
  Quarry,
  Mine,
  Market,
  Villa,
  Forge,
  HeroHouse,
  Academy,
  Citadel,
  Menagerie,
  Staff,
  Workshop,
  ShrineOfWar,
  Garrison,
  Walls,
  WatchTower,
  BuildingSelector,
  BuildingInfo,
  Quests,
  QuestInfo,
  mail,
  Alliance,
  TroopsUnion,
};
ORBISK_ENUM_NAMES(TutorialWindowKind, EmptyBuilding, Farm, StoreHouse, Hospital, Barracks, Sawmill, Quarry, Mine,
                  Market, Villa, Forge, HeroHouse, Academy, Citadel, Menagerie, Staff, Workshop, ShrineOfWar, Garrison,
                  Walls, WatchTower, BuildingSelector, BuildingInfo, Quests, QuestInfo, mail, Alliance, TroopsUnion)

}  // namespace orbisk
