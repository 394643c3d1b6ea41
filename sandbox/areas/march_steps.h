// The steps of a march that the marches' area and the joint attacks' area share: the army a march takes from the
// city and brings back, the march's state and way, and the troops it leaves in a friend's city.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/messages.h"
#include "sandbox/army_changes.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox::marching {

using Flight = KingdomMap::Flight;

// ---- The army.

std::uint64_t Total(const ArmyState& army);
// Copies of the rows, added to the list.
void AddRows(std::vector<Ref<Troop>>& to, const std::vector<Ref<Troop>>& rows);
// Adds `delta` of the unit to the list (a row at 0 stays) and records the change.
void Change(std::vector<Ref<Troop>>& list, const Ref<CombatUnitType>& unit, std::int64_t delta,
            std::vector<Ref<TroopDelta>>& deltas);
Ref<UserInfoCropped> InfoOf(const Player& player);
// A copy of the player's boosts in force, for a battle's report; none without a player.
Ref<ExtendedBoostList> BoostsOf(const Player* player);

// ---- The march.

Flight* FindFlight(SandboxWorld& world, const MarchId& id);
void SetState(Flight& flight, MarchState state, Ref<TimerInfo> timer);
TimeSpan WayTime(const Flight& flight);
// The troops leave the city; the error when the city does not have them.
std::optional<ErrorMessageId> Depart(Player& owner, Outbox& pushes, Flight& flight);
// The march turns for home; the way back takes `duration`.
void GoHome(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, TimeSpan duration);
// The reinforcement stays: the friend sees it among the troops stationed in the city.
void Station(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, bool forJointAttack = false);
// The owner calls the march home, as its RecallMarch would: free from where it stays, for a recall card on the way.
BoolAck Recall(SandboxWorld& world, Player& owner, Outbox& pushes, const MarchId& id);
// The reinforcement leaves the friend's city; the friend is told.
void Unstation(SandboxWorld& world, std::int64_t self, Outbox& pushes, std::int64_t receiver, const MarchId& id);

// ---- A fight's parts.
// The share of `amount` that falls in a fight (wounded or dead), for the side that won it or the side that lost.
std::uint64_t Fallen(std::uint64_t amount, bool won);
// The march's fallen come off its army, wounded to its owner's hospital as far as it has room and the rest dead, and
// its owner is told; the losses, for the report.
Ref<ArmyDelta> MarchLosses(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, bool won);
// One side of a battle's report, as a player, and its id.
Ref<ReportInfoContainer> SideOf(const Ref<UserInfoCropped>& user, bool withHero);
Ref<ReportIdContainer> IdOf(const Ref<UserId>& user);
// The same report to the other lord of it, when that lord plays.
void ReportAlsoTo(SandboxWorld& world, const Player& owner, Player* other, const ReportWrapper& report);
// The hero who went along learns `gained` experience; the report's side shows the hero as it was before.
void HeroLearns(SandboxWorld& world, Player& owner, Outbox& pushes, std::uint64_t gained, UserReportInfo& side);
// What a hero who rode along learns from a battle against troops: the experience of each enemy unit that fell, as
// the game data gives it a unit.
std::uint64_t BattleExperience(const GDBundle& data, const ArmyDelta* fallen);
// One more battle in a count of the player's history.
void CountOneMore(std::int32_t& count);

// ---- The siege of an alliance hall.
// Why an army (alone or in a joint attack) may not set off against the hall on its destination cell, if it is one:
// the player has no alliance, the hall is the alliance's own, or the halls' shields are up.
std::optional<ErrorMessageId> HallAttackRefused(SandboxWorld& world, const Player& owner, const Flight& flight);
// The hall on the cell as a target shows it (its kind, place, tax and holder); none where no hall of the player's
// kingdom stands.
Ref<AllianceHallInfoCropped> HallTargetAt(SandboxWorld& world, const Player& player, const KingdomLocation& at);
// The army has reached the hall: it fights the garrison, every army stationed there, and takes the hall for its
// owner's alliance when it wins. At a hall it may no longer attack it fights no one, and its report says why.
void BesiegeHall(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, const KingdomCellObjectRpc& cell);

// ---- The hero's hunt.
// The game data's monster of the kind and level (a camp's kind is one of them); none for one they lack.
const MonsterDescriptor* MonsterOf(const GDBundle& data, std::int32_t kind, std::int32_t level);

// The hero's march has reached the monster: its hits, the loot and the report.
void HeroHunt(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, const KingdomCellObjectRpc& target);
// The hero rides with the march, and is no longer in the city for another.
void HeroAway(Player& owner, const Ref<MarchId>& march, Outbox& pushes);
// The march the hero rode with is home: the hero is back in the city.
void HeroHome(Player& owner, const MarchId& march, Outbox& pushes);

// ---- What the joint attacks add to a march's end.
// The joint attacks being prepared that the account's badge counts: those of its alliance's members, or its own.
std::int32_t JointAttacksFor(SandboxWorld& world, std::int64_t account);

// The caller starts a joint attack from the request, as its InitiateJointAttack does: the troops are set aside at
// home until the start time.
BoolAck InitiateJointAttack(CallContext& call, const JointAttackRequest& request);
// The caller joins the joint attack, as its ParticipateInJointAttack does: the march goes to the initiator's city.
BoolAck JoinJointAttack(CallContext& call, const JointAttackParticipantCharacteristics& request);
// The joint attacks being prepared that the member may still join: of the member's alliance, not the member's own,
// with a slot free and the member not among the participants.
std::vector<Ref<MarchId>> JointAttacksOpenTo(SandboxWorld& world, std::int64_t member);

// A participant's march has reached the initiator's city and waits there.
void ReachedRally(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight);
// A march of the attack has fought; the attack ends with the initiator's.
void FoughtJointly(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight);
// The participant's march leaves the attack (recalled or expelled).
void LeaveJointAttack(SandboxWorld& world, std::int64_t self, Outbox& pushes, const MarchId& march);

// ---- A joint attack's battle: its armies fight as one band, wherever it strikes.
// An attacking army and its owner.
struct Marcher {
  Player* Lord;
  Flight* March;
};
// The armies of the arriving army's joint attack that reach the target with it, the initiator's first: every march
// of the attack still on its way there whose way ends now. An army of no joint attack is a band of one.
std::vector<Marcher> Band(SandboxWorld& world, Player& owner, Flight& flight);
std::uint64_t Strength(const std::vector<Marcher>& band);
// The band's side after the battle: the troops of all its armies left and their losses together.
struct BandAfter {
  Ref<ArmyState> Survived;
  Ref<ArmyDelta> Losses;
};
// Every army of the band counts the battle and loses its share, as a march does; each owner is told.
BandAfter BandFights(SandboxWorld& world, Player& owner, Outbox& pushes, const std::vector<Marcher>& band, bool won);
// The joint attack's report of the battle, its attacking side the initiator's; the caller fills in the defender and
// then has the band's heroes learn from it (`BandLearns`).
Ref<JointAttackReport> BandReport(SandboxWorld& world, Player& owner, Outbox& pushes, const std::vector<Marcher>& band,
                                  bool won, const BandAfter& after);
// Every hero who rode with an army of the band learns the army's share, by its headcount, of the experience of the
// defender's fallen; the initiator's stands in the report.
void BandLearns(SandboxWorld& world, Player& owner, Outbox& pushes, const std::vector<Marcher>& band,
                JointAttackReport& together);
// The band's other armies have fought beside the arriving one: each gets the report and turns for home.
void BandGoesHome(SandboxWorld& world, Player& owner, Outbox& pushes, const Flight& flight,
                  const std::vector<Marcher>& band, const ReportWrapper& report);
// The arriving army's joint attack has reached a player's city or the kingdom's citadel: the band fights the city's
// troops at home or the citadel's guard, and every army of it gets the joint attack's report.
void StrikeTogether(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight,
                    const KingdomCellObjectRpc& target);

}  // namespace orbisk::sandbox::marching
