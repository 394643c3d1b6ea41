// Opening the march screens: the army chooser for a target, a march's details, the recall of a march on its way,
// a reinforcement stationed in the city, and a joint attack's window.
//
// The chooser's openings first check that a march is possible at all (a troop that may go, a free march slot) and
// say why not in a dialog instead of opening.
#pragma once

#include <cstdint>
#include <functional>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

// What one opening of the army chooser is for. Every opening states all of it, so nothing of an earlier opening
// carries over to the next.
struct ChooseArmyData {
  KingdomLocation Target;
  MarchKind Kind = MarchKind::ArmyMarch;
  // Which troop types may go; every type when empty.
  std::function<bool(const CombatUnitType&)> Predicate;
  orbisk::JointAttackStartSpan JointAttackStartSpan = orbisk::JointAttackStartSpan::In10Minutes;
  Ref<MarchId> JointAttackMarchId;
  Ref<orbisk::UserId> UserId;
  Ref<AllianceHallId> HallId;
  std::int32_t SatelliteId = 0;
  // Present when campaign troops are spent; its presence switches the campaign mode on.
  Ref<CampaignActOrQuestRequest> CampaignSpendArmyRequest;
  std::uint64_t CustomMaxHeadcount = 0;
  bool IsNpc = false;
  // On success: close every screen, or go back one step.
  bool CloseAllUIOnSuccess = true;
  // Opens on an emptied list scrolled to its top.
  bool Reset = true;

  bool Admits(const CombatUnitType& unit) const { return !Predicate || Predicate(unit); }
};

namespace ChooseArmy {

// The unit filters of the openings.
bool AnyButSpies(const CombatUnitType& unit);
bool AnyButBeasts(const CombatUnitType& unit);
bool NeitherSpiesNorBeasts(const CombatUnitType& unit);
bool SpiesOnly(const CombatUnitType& unit);

// False when the march is not possible (the dialog says why) or the chooser is missing.
bool Open(const KingdomLocation& target, MarchKind kind, std::function<bool(const CombatUnitType&)> predicate);
bool Open(const KingdomLocation& target, MarchKind kind, std::function<bool(const CombatUnitType&)> predicate,
          const Ref<UserId>& user, const Ref<AllianceHallId>& hall, JointAttackStartSpan startSpan);
bool OpenAttack(const KingdomLocation& target, bool withSpy);
bool OpenSpy(const KingdomLocation& target);
bool OpenAttackAllianceHall(const KingdomLocation& target, const Ref<AllianceHallId>& hall);
bool OpenSpyAllianceHall(const KingdomLocation& target, const Ref<AllianceHallId>& hall);
bool OpenReinforcement(const KingdomLocation& target, const Ref<UserId>& user);
bool OpenReinforcementAllianceHall(const KingdomLocation& target, const Ref<AllianceHallId>& hall,
                                   bool closeAllUIOnSuccess);
bool OpenReinforcementSatellite(const KingdomLocation& target, std::int32_t satelliteId);
bool OpenJoinToJointAttack(const KingdomLocation& target, const Ref<MarchId>& jointAttack);
bool OpenCampaignSpendArmy(const KingdomLocation& target, const Ref<CampaignActOrQuestRequest>& request,
                           std::uint64_t maxHeadcount);
bool OpenNpcJointAttack(const KingdomLocation& target, JointAttackStartSpan startSpan);

// Whether a march of `kind` with the troops that `admits` lets through can go now; shows the reason when not.
bool CheckForAbility(const std::function<bool(const CombatUnitType&)>& admits, MarchKind kind);

}  // namespace ChooseArmy

// The details window of one of the player's marches.
bool OpenMarchInfo(const Ref<MarchInfo>& march);
// The recall of a march on its way, which costs a recall card.
void OpenRecallMarch(const MarchId& march);
// One reinforcement stationed in the city.
bool OpenReinforcementDetail(const MarchId& reinforcement);

}  // namespace orbisk
