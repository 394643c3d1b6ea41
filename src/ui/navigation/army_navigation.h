// Opening the army's screens: the troop information window on one unit type, for its information, its training or
// its dismissal, and the skins of a unit type.
#pragma once

#include <cstdint>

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

// What the army chooser (window ChooseArmy, tab 0) is opened for: the march it sends and its target.
enum class ChooseArmyPurpose : int32_t {
  Attack = 0,
  Spy = 1,
  Reinforcement = 2,
  CampaignSpendArmy = 3,
  AttackAllianceHall = 4,
  SpyAllianceHall = 5,
  ReinforcementAllianceHall = 6
};
ORBISK_ENUM_NAMES(ChooseArmyPurpose, Attack, Spy, Reinforcement, CampaignSpendArmy, AttackAllianceHall, SpyAllianceHall,
                  ReinforcementAllianceHall)

// The record of the army chooser. `withSpy` sends scouts ahead of an attack; `user` is the city's owner a
// reinforcement goes to; `hall` the alliance hall aimed at; a campaign march carries its quest request and the most
// troops it takes; `closeAllOnSuccess` closes every screen once the march is sent.
struct ChooseArmyData {
  ChooseArmyPurpose purpose = ChooseArmyPurpose::Attack;
  Ref<KingdomLocation> location;
  bool withSpy = false;
  Ref<UserId> user;
  Ref<AllianceHallId> hall;
  Ref<CampaignActOrQuestRequest> campaignRequest;
  int64_t maxHeadcount = 0;
  bool closeAllOnSuccess = false;
};

// Opens the army chooser; false without a UI or while the chooser is not there.
bool OpenChooseArmy(const ChooseArmyData& data);

}  // namespace orbisk
