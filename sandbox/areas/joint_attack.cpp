// Joint attacks. The initiator's troops wait at home; those who join march to the initiator's city and wait there among
// its stationed troops. When the start time comes (or the initiator starts at once) every waiting army sets off from
// the initiator's city; the armies fight the target as one band and all go home with the attack's report.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "protocol/map/kingdom_geometry.h"
#include "protocol/messages.h"
#include "sandbox/areas/march_steps.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox {
namespace marching {

// Counts the joint attacks an account can follow. A player holds at most one, in JointAttack, so
// the count is the number of alliance members who hold one. Without an alliance only the account's
// own attack counts, and an unknown account gives 0.
std::int32_t JointAttacksFor(SandboxWorld& world, std::int64_t account) {
  std::int32_t count = 0;
  if (const auto* alliance = world.Alliances().OfMember(account)) {
    for (auto member : alliance->Members) {
      if (auto* mate = world.FindPlayer(member); mate && mate->JointAttack) ++count;
    }
  } else if (auto* player = world.FindPlayer(account); player && player->JointAttack) {
    count = 1;
  }
  return count;
}

namespace {

// The initiator takes one of these slots as the first participant, so four others can join before
// a slot card raises the limit.
constexpr std::int32_t kJointAttackSlots = 5;
// Sent to the players as MaxNumberOfTroops. It is also the base of the least strength for starting
// at once: 50,000 / 4 / 10 = 1,250 troops.
constexpr std::uint64_t kJointAttackTroops = 50'000;
constexpr const char* kSlotCard = "CardGroupAttackSlot";
// Each cell of the way takes this long where the game data give the attack's armies no pace.
constexpr std::int64_t kSecondsPerCell = 10;

// Any value without a case of its own, unknown ones included, waits 10 minutes.
TimeSpan StartSpan(JointAttackStartSpan span) {
  switch (span) {
    case JointAttackStartSpan::In20Minutes: return TimeSpan::FromMinutes(20);
    case JointAttackStartSpan::in30Minutes: return TimeSpan::FromMinutes(30);
    case JointAttackStartSpan::In1Hour: return TimeSpan::FromHours(1);
    case JointAttackStartSpan::In8Hour: return TimeSpan::FromHours(8);
    default: return TimeSpan::FromMinutes(10);
  }
}

// Copies the times alone, without the timer's Id. It is a snapshot: a later change of the timer's
// times does not reach it.
Ref<SharedTimerInfo> Shared(const TimerInfo& timer) {
  auto shared = MakeRef<SharedTimerInfo>();
  shared->StartTime = timer.StartTime;
  shared->FinishTime = timer.FinishTime;
  return shared;
}

// The id carries the initiator's user id, and that is how InitiatorOf gets from an id to the
// attack without searching all players. The same id also serves as the march id of the initiator's
// own army.
Ref<MarchId> NewJointAttackId(SandboxWorld& world, const Player& initiator) {
  auto id = MakeRef<MarchId>();
  id->Id = MakeRef<ProtoGuid>();
  id->Id->FirstPart = 0x10A;
  id->Id->SecondPart = world.NextNumber("joint-attack");
  id->UserId = initiator.State->UserInfo->UserId;
  return id;
}

// The initiator of the attack with that id, when the attack still exists.
Player* InitiatorOf(SandboxWorld& world, const MarchId& id) {
  auto* initiator = id.UserId ? world.FindPlayer(id.UserId->Id) : nullptr;
  // The whole id is compared, not just the user: the same player may have begun another attack
  // since, and an old id must not reach the new one.
  return initiator && initiator->JointAttack && *initiator->JointAttack->JointAttackId == id ? initiator : nullptr;
}

// Gives 0 where there is no user id. Announce skips account 0.
std::int64_t AccountOf(const Ref<UserInfoCropped>& user) { return user && user->UserId ? user->UserId->Id : 0; }

// Who hears of a change: the initiator's alliance (or the initiator alone) and every participant.
std::vector<std::int64_t> Audience(SandboxWorld& world, const Player& initiator, const JointAttackInfo& attack) {
  std::vector<std::int64_t> accounts{initiator.Account.Id};
  // Participants are added below in their own right, so one who is not in the initiator's alliance
  // still hears of the attack.
  if (const auto* alliance = world.Alliances().OfMember(initiator.Account.Id)) {
    accounts.insert(accounts.end(), alliance->Members.begin(), alliance->Members.end());
  }
  for (const auto& participant : attack.Participants) accounts.push_back(AccountOf(participant->ParticipantInfo));
  // std::unique drops only neighbouring duplicates, so the list is sorted first. The initiator can
  // be in it three times: as the first entry, as an alliance member and as a participant.
  std::ranges::sort(accounts);
  accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
  return accounts;
}

// Takes the audience and the id rather than the attack itself, so that Dissolve can still announce
// an attack that it has just removed.
void Announce(SandboxWorld& world, std::int64_t self, Outbox& pushes, const std::vector<std::int64_t>& accounts,
              const Ref<MarchId>& id) {
  JointAttackStateChangedNotification changed;
  changed.JointAttackId = id;
  for (auto account : accounts) {
    // Counted anew for each receiver, because the number depends on the alliance of the one who is
    // told.
    changed.CurrentNumberOfAttacks = JointAttacksFor(world, account);
    if (account) world.PushTo<push::JointAttackStateChanged>(self, pushes, account, changed);
  }
}

// For an attack that still stands; does nothing when the initiator has none.
void Announce(SandboxWorld& world, std::int64_t self, Outbox& pushes, const Player& initiator) {
  if (initiator.JointAttack) {
    Announce(world, self, pushes, Audience(world, initiator, *initiator.JointAttack),
             initiator.JointAttack->JointAttackId);
  }
}

// The attack is over or called off: it is gone for everyone who followed it.
void Dissolve(SandboxWorld& world, std::int64_t self, Outbox& pushes, Player& initiator) {
  if (!initiator.JointAttack) return;
  // The audience and the id are read from the attack, so both are taken before it is cleared.
  const auto audience = Audience(world, initiator, *initiator.JointAttack);
  const auto id = initiator.JointAttack->JointAttackId;
  // Cleared before the announcement, so that the number of attacks sent with it no longer includes
  // this one.
  initiator.JointAttack = {};
  Announce(world, self, pushes, audience, id);
}

// A joined participant's troops go home from wherever they are.
void SendParticipantHome(SandboxWorld& world, std::int64_t self, Outbox& pushes, Player& initiator,
                         const JointAttackParticipant& participant) {
  if (!participant.ParticipantId) return;
  auto* flight = FindFlight(world, *participant.ParticipantId);
  auto* owner = flight ? world.FindPlayer(flight->Owner) : nullptr;
  if (!owner) return;
  Unstation(world, self, pushes, initiator.Account.Id, *participant.ParticipantId);
  // Pushes for the player whose call or timer is running go on the given outbox. Those for another
  // owner are gathered in a separate one and delivered at the end.
  Outbox theirs;
  Outbox& out = owner->Account.Id == self ? pushes : theirs;
  if (static_cast<MarchState>(flight->Info->MarchState) == MarchState::MovingForward) {
    // Still on the way to the rally: the arrival timer is cancelled, or the march would still
    // arrive there after turning back. The way home takes as long as the army has been marching,
    // at least one second: turned back after 90 s, it is home in another 90 s.
    const auto started = flight->Info->TimerInfo->StartTime;
    world.Timers().Cancel(*owner, *flight->Info->TimerInfo->Id, out);
    GoHome(world, *owner, out, *flight,
           TimeSpan::FromTicks(std::max<std::int64_t>(kTicksPerSecond, world.Now().Ticks() - started)));
  } else {
    // An army that has already arrived needs the full time of its way to get home.
    GoHome(world, *owner, out, *flight, WayTime(*flight));
  }
  if (&out == &theirs && world.Deliver) world.Deliver(owner->Account.Id, theirs);
}

// The initiator's own troops, kept aside while the attack is prepared, come back into the city.
void InitiatorTroopsHome(Player& initiator, Outbox& pushes, const ArmyState& troops) {
  // Each amount leaves OutOfCityTroops and enters CityTroops, so the army's total stays the same,
  // and one delta reports both sides. The amount is made signed first because it is negated for
  // the first change.
  auto delta = MakeRef<UserArmyDelta>();
  auto& army = ArmyOf(initiator);
  for (const auto& troop : troops.Troops) {
    const auto amount = static_cast<std::int64_t>(troop->Amount);
    Change(army.OutOfCityTroops, troop->CombatUnitType, -amount, delta->OutOfCityDelta);
    Change(army.CityTroops, troop->CombatUnitType, amount, delta->CityDelta);
  }
  PushArmy(pushes, UserArmyStateChangeType::MarchReturnedToCity, delta);
}

// A march of the attack sets off from the initiator's city to the target, marked as the attack's.
void SetOff(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, const Ref<MarchId>& attack,
            const KingdomLocation& rally, const KingdomLocation& target, TimeSpan duration) {
  // The march keeps its id through the change of kind and target, so the owner's list, the
  // participant's row and the new arrival timer all go on naming the same march.
  const auto id = flight.Info->MarchId;
  flight.Info->MarchKind = static_cast<std::int32_t>(MarchKind::JoinAttackMarch);
  // Band finds the armies that fight together by this id.
  flight.Info->InJointAttack = attack;
  flight.Info->DestinationLocation = MakeRef<KingdomLocation>(target);
  // The timer has to exist before SetState and the visual, which both take their times from it.
  auto timer =
      world.Timers().Start(owner, TimerKind::MarchingInJointAttackTimer, world.Now(), duration, pushes, ArrivalOf(*id));
  SetState(flight, MarchState::MovingForward, timer);
  auto visual = MakeRef<MarchVisualData>();
  visual->MarchId = id;
  visual->MarchKind = flight.Info->MarchKind;
  visual->From = MakeRef<KingdomLocation>(rally);
  visual->To = flight.Info->DestinationLocation;
  visual->TimerInfo = Shared(*timer);
  // The visual is kept with the flight and also sent to the accounts that watch the part of the
  // map it crosses.
  flight.Visual = visual;
  pushes.Push<push::MarchStatusChanged>(*flight.Info);
  for (auto account : world.Kingdom().WatchersOf(*visual)) {
    world.PushTo<push::MarchAppeared>(owner.Account.Id, pushes, account, *visual);
  }
}

// The attack moves as one, at the pace of its slowest army: each army's pace from its owner's boosts, as a march of
// its own would take it from the rally; 10 s a cell where the game data give none of them a pace.
TimeSpan WayToTarget(SandboxWorld& world, const Player& initiator, const JointAttackInfo& attack,
                     const KingdomLocation& rally, const KingdomLocation& target) {
  // Stays empty until some army turns out to have a pace, which tells that case from a real
  // duration.
  std::optional<TimeSpan> slowest;
  const auto take = [&](const Player& owner, const Ref<ArmyState>& army, bool withHero) {
    MarchArmyCharacteristics chars;
    chars.Army = army;
    chars.WithHero = withHero;
    // An army without a pace is left out. Of the others the longest time wins: with ways of 300 s
    // and 420 s the whole attack takes 420 s.
    if (const auto way = MarchTime(world, owner, MarchKind::JoinAttackMarch, chars, rally, target))
      slowest = std::max(slowest.value_or(*way), *way);
  };
  for (const auto& participant : attack.Participants) {
    // The initiator's army has no flight yet, since Launch makes it after this call, so its troops
    // and hero are read from the participant's row.
    if (AccountOf(participant->ParticipantInfo) == initiator.Account.Id) {
      take(initiator, participant->ParticipantArmy, participant->HeroInfo != nullptr);
    } else if (const auto* flight =
                   participant->ArrivalTimer ? nullptr : FindFlight(world, *participant->ParticipantId)) {
      // Only armies that have arrived are asked. One with an ArrivalTimer is about to be turned
      // back by Launch and must not slow the others down.
      if (const auto* owner = world.FindPlayer(flight->Owner)) take(*owner, flight->Army, flight->WithHero);
    }
  }
  if (slowest) return *slowest;
  // The distance is rounded up and is at least one cell: 7.2 cells count as 8 and take 80 s.
  const auto cells = std::max(1.0, std::ceil(KingdomGeometry::DistanceTo(rally, target)));
  return TimeSpan::FromSeconds(static_cast<std::int64_t>(cells) * kSecondsPerCell);
}

// The attack sets off: the initiator's troops and every participant who has arrived; those still on their way turn
// back.
void Launch(SandboxWorld& world, Player& initiator, Outbox& pushes) {
  auto& attack = *initiator.JointAttack;
  // Lets an attack set off only once. The start timer keeps running after an immediate start; when
  // it ends, the state is MovingToTarget and nothing happens here.
  if (attack.AttackState != JointAttackState::PreparingForAttack || !initiator.State->CityLocation) return;
  const auto rally = *initiator.State->CityLocation;
  const auto& target = *attack.TargetInfo;
  Ref<KingdomLocation> to;
  // InitiateJointAttack fills just one of the three target infos, so the order of these checks
  // does not decide anything.
  if (target.UserInfo) to = target.UserInfo->UserLocation;
  if (target.AllianceHallInfo) to = target.AllianceHallInfo->Location;
  if (target.NpcCitadelInfo) to = target.NpcCitadelInfo->Location;
  if (!to) return;
  // One duration for all the armies, worked out before any of them moves. They share the same
  // finish time, and Band relies on that to find them all due together.
  const auto duration = WayToTarget(world, initiator, attack, rally, *to);

  // Those who really set off are gathered aside, because the loop is still walking
  // attack.Participants.
  std::vector<Ref<JointAttackParticipant>> going;
  for (const auto& participant : attack.Participants) {
    const bool lead = AccountOf(participant->ParticipantInfo) == initiator.Account.Id;
    if (lead) {
      // The initiator's march is made now, from the troops kept aside.
      Flight flight;
      flight.Owner = initiator.Account.Id;
      flight.Info = MakeRef<MarchInfo>();
      // This is the attack's own id, given to the initiator's row in InitiateJointAttack.
      // FoughtJointly later knows the initiator's march by it.
      flight.Info->MarchId = participant->ParticipantId;
      flight.Info->SourceLocation = MakeRef<KingdomLocation>(rally);
      flight.Army = participant->ParticipantArmy;
      flight.WithHero = participant->HeroInfo != nullptr;
      world.Kingdom().Flights().push_back(flight);
      // The flight and the player's list share one MarchInfo, so the state and timer that SetOff
      // writes show in both.
      initiator.State->Marches.push_back(flight.Info);
      // SetOff must get the stored entry, not the local flight, which was copied into the list and
      // is dropped after this block.
      SetOff(world, initiator, pushes, world.Kingdom().Flights().back(), attack.JointAttackId, rally, *to, duration);
      going.push_back(participant);
    } else if (participant->ArrivalTimer) {
      // An ArrivalTimer means that the army has not reached the rally. It goes home and, not being
      // added to going, drops out of the attack.
      SendParticipantHome(world, initiator.Account.Id, pushes, initiator, *participant);
    } else if (auto* flight = FindFlight(world, *participant->ParticipantId)) {
      auto* owner = world.FindPlayer(flight->Owner);
      if (!owner) continue;
      Unstation(world, initiator.Account.Id, pushes, initiator.Account.Id, *participant->ParticipantId);
      // Receiver ties a march to the initiator whose city it waits in. It is cleared only after
      // Unstation, once the army no longer belongs to that city.
      flight->Receiver = 0;
      // The initiator was handled above, so this owner is another player and gets the pushes in an
      // outbox of his own.
      Outbox theirs;
      SetOff(world, *owner, theirs, *flight, attack.JointAttackId, rally, *to, duration);
      if (world.Deliver) world.Deliver(owner->Account.Id, theirs);
      going.push_back(participant);
    }
  }
  attack.Participants = going;
  // From here on OpenTo lets nobody join, the initiator can no longer cancel or expel, and
  // FoughtJointly may end the attack.
  attack.AttackState = JointAttackState::MovingToTarget;
  auto timer = MakeRef<SharedTimerInfo>();
  timer->StartTime = world.Now().Ticks();
  // Made from the same duration as the timers of the marches, so the attack's countdown ends when
  // the armies arrive.
  timer->FinishTime = world.Now().Ticks() + duration.Ticks();
  attack.TimerInfo = timer;
  Announce(world, initiator.Account.Id, pushes, initiator);
}

}  // namespace

// A participant's march has reached the initiator's city and waits there.
void ReachedRally(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight) {
  // The troops are stationed whatever has become of the attack; if it is gone, they simply stay in
  // the city as stationed troops.
  Station(world, owner, pushes, flight, true);
  auto* initiator = world.FindPlayer(flight.Receiver);
  if (!initiator || !initiator->JointAttack) return;
  for (auto& participant : initiator->JointAttack->Participants) {
    if (participant->ParticipantId && *participant->ParticipantId == *flight.Info->MarchId) {
      // The row is replaced by a changed copy, so anyone who still holds the earlier one sees no
      // change in it.
      participant = MakeRef<JointAttackParticipant>(*participant);
      // An empty ArrivalTimer is the mark of an army that waits at the rally. Launch, WayToTarget
      // and the immediate start all go by it.
      participant->ArrivalTimer = {};
    }
  }
  Announce(world, owner.Account.Id, pushes, *initiator);
}

// A march of the attack has fought; the attack ends with the initiator's.
void FoughtJointly(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight) {
  // Only the initiator holds the attack, so a member's march normally finds nothing here. A member
  // may be preparing an attack of his own, which the checks of the state and of the march id keep
  // from being ended by this fight.
  if (owner.JointAttack && owner.JointAttack->AttackState == JointAttackState::MovingToTarget) {
    for (const auto& participant : owner.JointAttack->Participants) {
      if (participant->ParticipantId && *participant->ParticipantId == *flight.Info->MarchId) {
        // Dissolve frees the attack whose participants this loop walks, so the method has to
        // return at once.
        Dissolve(world, owner.Account.Id, pushes, owner);
        return;
      }
    }
  }
}

// The participant's march leaves the attack (recalled or expelled).
void LeaveJointAttack(SandboxWorld& world, std::int64_t self, Outbox& pushes, const MarchId& march) {
  auto* flight = FindFlight(world, march);
  // The attack is reached through the flight's Receiver, so this works only while the march is
  // still tied to the initiator's city.
  auto* initiator = flight ? world.FindPlayer(flight->Receiver) : nullptr;
  if (!initiator || !initiator->JointAttack) return;
  const auto removed = std::erase_if(initiator->JointAttack->Participants, [&](const Ref<JointAttackParticipant>& p) {
    return p->ParticipantId && *p->ParticipantId == march;
  });
  // The one who left is no longer a participant at this point and hears of the change only if he
  // is in the initiator's alliance.
  if (removed) Announce(world, self, pushes, *initiator);
}

namespace {

// Work for the owner of one of the band's armies: on the arriving army's pushes, or delivered to that lord once done.
template <class Work>
void ForLord(SandboxWorld& world, Player& owner, Outbox& pushes, Player& lord, Work&& work) {
  // The work runs exactly once and before the return in both cases, so it may safely capture the
  // caller's locals by reference. Only the destination of its pushes differs.
  if (&lord == &owner) {
    work(pushes);
    return;
  }
  Outbox theirs;
  work(theirs);
  if (world.Deliver) world.Deliver(lord.Account.Id, theirs);
}

}  // namespace

// Gathers the armies that fight as one when the first of them arrives. A march outside a joint
// attack gives a band of itself alone, so the result is not empty. The entries are plain pointers
// to players and flights and own nothing.
std::vector<Marcher> Band(SandboxWorld& world, Player& owner, Flight& flight) {
  std::vector<Marcher> band{{&owner, &flight}};
  const auto& attack = flight.Info->InJointAttack;
  if (!attack) return band;
  for (auto& other : world.Kingdom().Flights()) {
    // Takes only marches of the same attack that are still moving forward and whose time is up.
    // Those already on their way home, or not yet due, stay out.
    if (&other == &flight || !other.Info || !other.Info->InJointAttack || !(*other.Info->InJointAttack == *attack) ||
        other.Info->MarchState != static_cast<std::int32_t>(MarchState::MovingForward) || !other.Info->TimerInfo ||
        other.Info->TimerInfo->FinishTime > world.Now().Ticks())
      continue;
    if (auto* lord = world.FindPlayer(other.Owner)) band.push_back({lord, &other});
  }
  // The initiator's army is moved to the front, where BandReport and BandLearns expect the leader.
  // If it is not in the band, the arriving army stays first.
  const auto lead = std::ranges::find_if(
      band, [&](const Marcher& each) { return attack->UserId && each.Lord->Account.Id == attack->UserId->Id; });
  if (lead != band.end()) std::iter_swap(band.begin(), lead);
  return band;
}

// Counts the units the armies hold at the moment of the call, so the result differs before and
// after the losses are taken.
std::uint64_t Strength(const std::vector<Marcher>& band) {
  std::uint64_t strength = 0;
  for (const auto& [lord, march] : band) strength += Total(*march->Army);
  return strength;
}

// Takes each army's losses and sums up the band. Each lord's own count of won or lost attacks goes
// up by one, and the changes to his army go to his own outbox.
BandAfter BandFights(SandboxWorld& world, Player& owner, Outbox& pushes, const std::vector<Marcher>& band, bool won) {
  BandAfter after{MakeRef<ArmyState>(), MakeRef<ArmyDelta>()};
  for (const auto& [lord, march] : band) {
    CountOneMore(won ? lord->AttacksWon : lord->AttacksLost);
    ForLord(world, owner, pushes, *lord, [&](Outbox& out) {
      const auto lost = MarchLosses(world, *lord, out, *march, won);
      // The rows are appended as they come, so a unit type lost by two armies can have two rows.
      after.Losses->Troops.insert(after.Losses->Troops.end(), lost->Troops.begin(), lost->Troops.end());
    });
    // Must follow MarchLosses: what the army holds after it are the survivors.
    AddRows(after.Survived->Troops, march->Army->Troops);
  }
  return after;
}

// Fills the attackers' side from the band's first army, so the band must not be empty.
// AttackersAmount is the number of armies, not of units. The defender's losses are not set here,
// and BandLearns needs them.
Ref<JointAttackReport> BandReport(SandboxWorld& world, Player& owner, Outbox& pushes, const std::vector<Marcher>& band,
                                  bool won, const BandAfter& after) {
  const auto& [leader, led] = band.front();
  auto together = MakeRef<JointAttackReport>();
  together->BattleResult = won ? BattleResult::AttackerWon : BattleResult::DefenderWon;
  together->TotalSurvivedAttackerArmy = after.Survived;
  together->TotalAttackerLosses = after.Losses;
  together->AttackersAmount = static_cast<std::int32_t>(band.size());
  together->AttackerBoosts = BoostsOf(leader);
  together->AttackerId = IdOf(leader->State->UserInfo->UserId);
  together->AttackerInfo = SideOf(InfoOf(*leader), led->WithHero);
  return together;
}

// Shares the experience for the defender's losses by the size of the armies. With 1,000 points and
// armies of 300 and 100 units the shares are 750 and 250. The share of an army without a hero goes
// to nobody, and fractions are cut off.
void BandLearns(SandboxWorld& world, Player& owner, Outbox& pushes, const std::vector<Marcher>& band,
                JointAttackReport& together) {
  const auto experience = BattleExperience(world.GameData().Bundle(), together.DefenderLosses.Get());
  std::uint64_t strength = 0;
  for (const auto& marcher : band) strength += Total(*marcher.March->Army);
  for (std::size_t i = 0; i < band.size(); ++i) {
    const auto& [lord, march] = band[i];
    if (!march->WithHero) continue;
    // A band with no units left would divide by zero, so its share is 0. The product is taken in
    // long double because it could overflow 64 bits.
    const auto share = strength == 0 ? 0
                                     : static_cast<std::uint64_t>(static_cast<long double>(experience) *
                                                                  static_cast<long double>(Total(*march->Army)) /
                                                                  static_cast<long double>(strength));
    UserReportInfo unseen;  // a member's hero is not in the report
    // Only the hero of the band's first army is written into the report's attacker side; for the
    // others the result goes to a throwaway object.
    auto& side = i == 0 && together.AttackerInfo ? *together.AttackerInfo->UserReportInfo : unseen;
    ForLord(world, owner, pushes, *lord, [&](Outbox& out) { HeroLearns(world, *lord, out, share, side); });
  }
}

void BandGoesHome(SandboxWorld& world, Player& owner, Outbox& pushes, const Flight& flight,
                  const std::vector<Marcher>& band, const ReportWrapper& report) {
  for (const auto& [lord, march] : band) {
    // The arriving army is told apart by address, since Band may have moved it from the front. Its
    // way home is left to the caller.
    if (march == &flight) continue;
    ReportAlsoTo(world, owner, lord, report);
    ForLord(world, owner, pushes, *lord, [&](Outbox& out) {
      // These armies have fought without their own arrivals having run. Their timers are
      // cancelled, or each would arrive at the target again.
      if (march->Info->TimerInfo && march->Info->TimerInfo->Id)
        world.Timers().Cancel(*lord, *march->Info->TimerInfo->Id, out);
      // If this is the initiator's march, the attack is dissolved here, although a member's army
      // arrived first.
      FoughtJointly(world, *lord, out, *march);
      GoHome(world, *lord, out, *march, WayTime(*march));
    });
  }
}

namespace {

// Copying the attack alone would share its participant rows, so each row is copied as well. Deeper
// objects, such as the target and the timer, stay shared.
JointAttackInfo Copy(const JointAttackInfo& attack) {
  JointAttackInfo copy = attack;
  for (auto& participant : copy.Participants) participant = MakeRef<JointAttackParticipant>(*participant);
  return copy;
}

bool UseCard(SandboxWorld& world, Player& player, Outbox& pushes, const std::string& card) {
  if (!player.State->Inventory) return false;
  for (const auto& item : player.State->Inventory->Items) {
    // Empty stacks are passed over, which also keeps the unsigned Count from wrapping below 0.
    if (!item || item->Itemid.Value() != card || item->Count == 0) continue;
    item->Count -= 1;
    item->LastUpdate = world.Now().Ticks();
    InventoryItems changed;
    // A copy goes into the push, so a later change of the stock does not alter what is sent.
    changed.Items.push_back(MakeRef<InventoryItem>(*item));
    pushes.Push<push::InventoryChanged>(changed);
    return true;
  }
  return false;
}

// Lets the map's optional city owner be looked up directly; a cell without an owner gives null.
Player* FindPlayer(SandboxWorld& world, std::optional<std::int64_t> account) {
  return account ? world.FindPlayer(*account) : nullptr;
}

// Whether the member may still join: the attack is being prepared, has a slot free and does not hold the member.
bool OpenTo(const JointAttackInfo& attack, std::int64_t member) {
  const bool joined = std::ranges::any_of(attack.Participants, [&](const Ref<JointAttackParticipant>& p) {
    return AccountOf(p->ParticipantInfo) == member;
  });
  // The initiator's row counts too: with 5 slots and the initiator plus four others, the attack is
  // full.
  return !joined && attack.AttackState == JointAttackState::PreparingForAttack &&
         static_cast<std::int32_t>(attack.Participants.size()) < attack.MaxNumberOfParticipants;
}

// The start time has come: the attack sets off, if it still stands.
const TimerStepKind<MarchId> kStartTime("JointAttack.StartTime", [](SandboxWorld& world, Player& initiator,
                                                                    const MarchId& id, const TimerInfo&, Outbox& out) {
  // The timer is not cancelled when the attack is called off, so the id is checked first. It no
  // longer matches if the attack is gone or the player has begun another.
  if (InitiatorOf(world, id)) Launch(world, initiator, out);
});

}  // namespace

// Sets up the attack in three steps: the troops are taken out of the city, the target is
// described, and the attack is stored with a start timer. All refusals come before or at Depart,
// so troops once taken out always end up in an attack.
BoolAck InitiateJointAttack(CallContext& call, const JointAttackRequest& request) {
  auto& player = call.CurrentPlayer();
  auto& world = call.World();
  if (player.JointAttack) return Ack(false, ErrorMessageId::InvalidMarchRequest);
  if (!request.Destination || !request.Army || !player.State->CityLocation) {
    return Ack(false, ErrorMessageId::InvalidMarchRequest);
  }
  world.Kingdom().NoteCity(player);
  // This flight is not added to the map. It only carries the request through the checks and
  // Depart, which work on flights.
  Flight probe;
  probe.Info = MakeRef<MarchInfo>();
  probe.Info->MarchKind = static_cast<std::int32_t>(MarchKind::JoinAttackMarch);
  probe.Info->DestinationLocation = request.Destination;
  probe.Army = request.Army;
  if (const auto refused = HallAttackRefused(world, player, probe)) return Ack(false, *refused);
  if (const auto refused = Depart(player, call.Pushes(), probe)) return Ack(false, *refused);

  const auto& to = *request.Destination;
  auto target = MakeRef<MarchTargetInfo>();
  // The kinds are tried from the most particular to the most general: an alliance hall, a city
  // with a player, a city that only the map knows.
  if (auto hall = HallTargetAt(world, player, to)) {
    target->MarchTargetKind = static_cast<std::int32_t>(MarchTargetKind::AllianceHallTargetKind);
    target->AllianceHallInfo = std::move(hall);
  } else if (auto* defender = FindPlayer(world, world.KingdomOf(player).CityOwnerAt(to.X, to.Y))) {
    target->MarchTargetKind = static_cast<std::int32_t>(MarchTargetKind::UserTargetKind);
    // The info is copied because the location of the target is written into it next.
    target->UserInfo = MakeRef<UserInfoCropped>(*InfoOf(*defender));
    target->UserInfo->UserLocation = MakeRef<KingdomLocation>(to);
  } else if (const auto city = world.KingdomOf(player).ObjectAt(to.X, to.Y);
             city && city->ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::UserCity)) {
    // A city that no one plays: its lord as the map describes him.
    target->MarchTargetKind = static_cast<std::int32_t>(MarchTargetKind::UserTargetKind);
    target->UserInfo = KingdomMap::LordOf(*city, to);
  }
  // Whatever is left counts as a citadel, also a map city for which LordOf gave no lord. So the
  // target has exactly one of the three infos, as Launch expects.
  if (!target->UserInfo && !target->AllianceHallInfo) {
    target->MarchTargetKind = static_cast<std::int32_t>(MarchTargetKind::NpcCitadelTargetKind);
    target->NpcCitadelInfo = MakeRef<NpcCitadelInfoCropped>();
    target->NpcCitadelInfo->Location = MakeRef<KingdomLocation>(to);
  }
  auto attack = MakeRef<JointAttackInfo>();
  attack->JointAttackId = NewJointAttackId(world, player);
  attack->InitiatorInfo = MakeRef<UserInfoCropped>(*InfoOf(player));
  attack->InitiatorInfo->UserLocation = player.State->CityLocation;
  attack->MaxNumberOfParticipants = kJointAttackSlots;
  attack->MaxNumberOfTroops = kJointAttackTroops;
  attack->TargetInfo = target;
  attack->AttackState = JointAttackState::PreparingForAttack;
  auto lead = MakeRef<JointAttackParticipant>();
  lead->ParticipantInfo = attack->InitiatorInfo;
  lead->ParticipantArmy = probe.Army;
  // The initiator's row uses the attack's id as its march id. Launch gives it to his flight, and
  // the expel handler refuses it.
  lead->ParticipantId = attack->JointAttackId;
  // The hero waits with the troops set aside and sets off with them.
  if (request.WithHero && player.State->Hero && player.State->HeroInCity) {
    HeroAway(player, attack->JointAttackId, call.Pushes());
    // Copied after HeroAway, so the participant's hero already shows as being in this march.
    lead->HeroInfo = MakeRef<HeroInfo>(*player.State->Hero);
  }
  attack->Participants.push_back(lead);
  const auto id = attack->JointAttackId;
  auto timer = world.Timers().Start(player, TimerKind::WaitingForJointAttackStartTimer, call.Now(),
                                    StartSpan(request.StartIn), call.Pushes(), kStartTime(*id));
  attack->TimerInfo = Shared(*timer);
  // The attack must be in place before Announce, which reads it from the player and counts it.
  player.JointAttack = attack;
  Announce(world, player.Account.Id, call.Pushes(), player);
  return Ack(true);
}

BoolAck JoinJointAttack(CallContext& call, const JointAttackParticipantCharacteristics& request) {
  auto& player = call.CurrentPlayer();
  auto& world = call.World();
  auto* initiator = request.JointAttackId ? InitiatorOf(world, *request.JointAttackId) : nullptr;
  // The march needs the initiator's city as its destination, and the initiator is already in his
  // own attack.
  if (!initiator || initiator == &player || !initiator->State->CityLocation) {
    return Ack(false, ErrorMessageId::InvalidMarchRequest);
  }
  auto& attack = *initiator->JointAttack;
  if (!OpenTo(attack, player.Account.Id)) return Ack(false, ErrorMessageId::InvalidMarchRequest);
  world.Kingdom().NoteCity(*initiator);
  auto chars = MakeRef<MarchArmyCharacteristics>();
  chars->Army = request.Army;
  chars->Destination = initiator->State->CityLocation;
  chars->WithHero = request.WithHero;
  // StartMarch makes its own checks, and its refusal is passed on as it is. The participant is
  // added only after it succeeds, so a refused march leaves no row behind.
  auto ack = StartMarch(call, MarchKind::JointAttackParticipantMarch, chars);
  if (!ack.Result || player.State->Marches.empty()) return ack;
  // The march just started is the last in the player's list.
  const auto& march = player.State->Marches.back();
  auto* flight = FindFlight(world, *march->MarchId);
  auto participant = MakeRef<JointAttackParticipant>();
  participant->ParticipantInfo = MakeRef<UserInfoCropped>(*InfoOf(player));
  participant->ParticipantArmy = flight ? MakeRef<ArmyState>(*flight->Army) : request.Army;
  // Marks the army as still on its way until ReachedRally clears it.
  participant->ArrivalTimer = Shared(*march->TimerInfo);
  participant->ParticipantId = march->MarchId;
  // Goes by whether the flight really has the hero, not by what was asked for.
  if (flight && flight->WithHero && player.State->Hero) participant->HeroInfo = MakeRef<HeroInfo>(*player.State->Hero);
  attack.Participants.push_back(participant);
  Announce(world, player.Account.Id, call.Pushes(), *initiator);
  return ack;
}

// Lists the attacks of the member's alliance mates that OpenTo would let him join. His own is left
// out, and without an alliance the list is empty.
std::vector<Ref<MarchId>> JointAttacksOpenTo(SandboxWorld& world, std::int64_t member) {
  std::vector<Ref<MarchId>> open;
  const auto* alliance = world.Alliances().OfMember(member);
  if (!alliance) return open;
  for (auto account : alliance->Members) {
    const auto* mate = account == member ? nullptr : world.FindPlayer(account);
    if (!mate || !mate->JointAttack) continue;
    if (OpenTo(*mate->JointAttack, member)) open.push_back(mate->JointAttack->JointAttackId);
  }
  return open;
}

}  // namespace marching

using namespace marching;

ORBISK_SANDBOX_HANDLERS(JointAttack) {
  // A member starts a joint attack: the troops are set aside at home until the start time.
  table.On<rpc::InitiateJointAttack>(
      [](CallContext& call, const JointAttackRequest& request) { return InitiateJointAttack(call, request); });

  // A member joins: the march goes to the initiator's city and waits there.
  table.On<rpc::ParticipateInJointAttack>([](CallContext& call, const JointAttackParticipantCharacteristics& request) {
    return JoinJointAttack(call, request);
  });

  // A reply without an id says that the attack is gone.
  table.On<rpc::GetJointAttackInfo>([](CallContext& call, const MarchId& id) {
    auto* initiator = InitiatorOf(call.World(), id);
    return initiator ? Copy(*initiator->JointAttack) : JointAttackInfo{};
  });

  table.On<rpc::GetAllJointAttacks>([](CallContext& call, const Void&) {
    auto& world = call.World();
    JointAttacksList reply;
    std::vector<std::int64_t> accounts{call.CurrentPlayer().Account.Id};
    if (const auto* alliance = world.Alliances().OfMember(call.CurrentPlayer().Account.Id)) {
      // The alliance's members include the caller, so they replace the list. These are the same
      // accounts that JointAttacksFor counts, so the reply matches the number sent with the
      // announcements.
      accounts = alliance->Members;
    }
    for (auto account : accounts) {
      if (auto* member = world.FindPlayer(account); member && member->JointAttack) {
        reply.Infos.push_back(MakeRef<JointAttackInfo>(Copy(*member->JointAttack)));
      }
    }
    return reply;
  });

  table.On<rpc::StartJointAttackImmediately>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    if (!player.JointAttack || player.JointAttack->AttackState != JointAttackState::PreparingForAttack) {
      return Ack(false, ErrorMessageId::InvalidMarchState);
    }
    std::uint64_t troops = 0;
    for (const auto& participant : player.JointAttack->Participants) {
      // Only armies that would really set off count: the initiator's, which has no ArrivalTimer,
      // and those waiting at the rally.
      if (!participant->ArrivalTimer) troops += Total(*participant->ParticipantArmy);
    }
    // At least 1,250 troops are needed to start early: 1,249 are refused. The start by the timer
    // has no such check.
    if (troops < kJointAttackTroops / 4 / 10) return Ack(false, ErrorMessageId::InvalidArmySize);
    Launch(call.World(), player, call.Pushes());
    return Ack(true);
  });

  // The initiator calls the attack off: every army goes home.
  table.On<rpc::CancelJointAttack>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    auto& world = call.World();
    if (!player.JointAttack || player.JointAttack->AttackState != JointAttackState::PreparingForAttack) {
      return Ack(false, ErrorMessageId::InvalidMarchState);
    }
    for (const auto& participant : player.JointAttack->Participants) {
      if (AccountOf(participant->ParticipantInfo) == player.Account.Id) {
        InitiatorTroopsHome(player, call.Pushes(), *participant->ParticipantArmy);
        // HeroAway noted the attack's id as the hero's march, and HeroHome brings him back only
        // for that same id.
        if (participant->HeroInfo) HeroHome(player, *participant->ParticipantId, call.Pushes());
      } else {
        SendParticipantHome(world, player.Account.Id, call.Pushes(), player, *participant);
      }
    }
    // Comes last, because the loop above walks the attack's participants and the announcement
    // still has to reach them.
    Dissolve(world, player.Account.Id, call.Pushes(), player);
    return Ack(true);
  });

  table.On<rpc::ExpelJointAttackParticipant>([](CallContext& call, const MarchId& id) {
    auto& player = call.CurrentPlayer();
    auto& world = call.World();
    // The id names a participant's march. The attack's own id is the initiator's row, and he
    // cannot expel himself.
    if (!player.JointAttack || player.JointAttack->AttackState != JointAttackState::PreparingForAttack ||
        *player.JointAttack->JointAttackId == id) {
      return Ack(false, ErrorMessageId::InvalidMarchId);
    }
    auto& list = player.JointAttack->Participants;
    const auto found = std::ranges::find_if(
        list, [&](const Ref<JointAttackParticipant>& p) { return p->ParticipantId && *p->ParticipantId == id; });
    if (found == list.end()) return Ack(false, ErrorMessageId::InvalidMarchId);
    // The row is held on its own before the erase, which makes the iterator invalid.
    const auto participant = *found;
    list.erase(found);
    SendParticipantHome(world, player.Account.Id, call.Pushes(), player, *participant);
    Announce(world, player.Account.Id, call.Pushes(), player);
    return Ack(true);
  });

  // One more slot for a slot card.
  table.On<rpc::UnlockJointAttackSlot>([](CallContext& call, const MarchId& id) {
    auto& player = call.CurrentPlayer();
    auto* initiator = InitiatorOf(call.World(), id);
    if (!initiator) return Ack(false, ErrorMessageId::InvalidMarchId);
    // The card is spent only once the attack has been found, so a wrong id costs nothing. It comes
    // from the caller's stock, whoever the initiator is.
    if (!UseCard(call.World(), player, call.Pushes(), kSlotCard)) return Ack(false, ErrorMessageId::NotEnoughItems);
    initiator->JointAttack->MaxNumberOfParticipants += 1;
    Announce(call.World(), player.Account.Id, call.Pushes(), *initiator);
    return Ack(true);
  });
}

}  // namespace orbisk::sandbox
