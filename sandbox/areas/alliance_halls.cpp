// The alliance halls: the list with each hall's holder, tax and shield; a hall's storage and stationed armies for the
// members of its holder; the tax, changed by a member with the right while the shield is up, at most once a cooldown,
// whose end the members are told of; and the convoys that a member with the right sends out of the storage to a
// member, each a march from the hall, at most MaxAllianceHallConvoys on the way at once; and the siege of a hall by
// another alliance's army, which takes it when the garrison falls. The halls' shields follow the calendar until the
// cheat sets them for all.
#include <algorithm>
#include <string>

#include "gamedata/game_consts_provider.h"
#include "gamedata/messages/speed_containers.h"
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "sandbox/areas/march_steps.h"
#include "sandbox/call_context.h"
#include "sandbox/events_calendar.h"
#include "sandbox/handler_sets.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/methods.h"
#include "sandbox/player_followers.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/timer_book.h"

namespace orbisk::sandbox {
namespace {

// The hall of that id, when it stands in the player's kingdom: the only halls the player deals with.
HallBook::Hall* FindHall(SandboxWorld& world, const Player& player, const Ref<AllianceHallId>& id) {
  const auto kingdom = world.KingdomOf(player).Id();
  if (!id || id->KingdomId != kingdom) return nullptr;
  return world.Halls().Find(world.GameData().Bundle(), world.Alliances(), kingdom, id->Id);
}

Ref<AllianceHallKindDescriptor> DescriptorOf(SandboxWorld& world, std::int32_t id) {
  for (const auto& descriptor : world.GameData().Bundle().AHBonuses)
    if (descriptor && descriptor->Id == id) return descriptor;
  return nullptr;
}

Ref<AllianceHallId> HallIdOf(std::int32_t kingdom, std::int32_t id) {
  auto hallId = MakeRef<AllianceHallId>();
  hallId->KingdomId = kingdom;
  hallId->Id = id;
  return hallId;
}

// The short record of the kingdom's hall: its kind, place, tax and holder.
Ref<AllianceHallInfoCropped> Cropped(SandboxWorld& world, std::int32_t kingdom,
                                     const AllianceHallKindDescriptor& descriptor, const HallBook::Hall& hall) {
  auto info = MakeRef<AllianceHallInfoCropped>();
  info->HallId = HallIdOf(kingdom, hall.Id);
  info->AllianceHallBonusKind = descriptor.AllianceHallBonusKind;
  info->Location = descriptor.Location;
  info->CurrentTax = hall.Tax;
  if (const auto* holder = hall.Holder ? world.Alliances().Find(*hall.Holder) : nullptr) {
    info->CapturedBy = holder->Info->AllianceId;
    info->AllianceInfoCropped = AllianceBook::Cropped(*holder->Info);
  }
  return info;
}

Ref<AllianceHallEssentialInfo> Essential(SandboxWorld& world, std::int32_t kingdom,
                                         const AllianceHallKindDescriptor& descriptor, const HallBook::Hall& hall) {
  auto essential = MakeRef<AllianceHallEssentialInfo>();
  essential->Info = Cropped(world, kingdom, descriptor, hall);
  essential->LastTaxChangeUTCTicks = hall.TaxChangedTicks;
  essential->AllianceHallKindState = static_cast<std::int32_t>(HallShieldsNow(world));
  return essential;
}

// A hall that changes hands (an alliance founded takes one; its holder disbands or is renamed) is drawn anew for
// those who watch its cell, as any change of a cell is pushed.
void FollowHalls(SandboxWorld& world, Player& player, Outbox& pushes) {
  auto& kingdom = world.KingdomOf(player);
  for (const auto& descriptor : world.GameData().Bundle().AHBonuses) {
    if (!descriptor || !descriptor->Location) continue;
    const auto& at = *descriptor->Location;
    // The hall's cell names it as the kingdom's fill does.
    const auto holder = kingdom.HolderOfHall(*HallIdOf(kingdom.Id(), descriptor->Id));
    auto drawn = holder && holder->AllianceId ? OurSerializer::Serialize(*holder) : Bytes{};
    if (kingdom.HolderRedrawn(at.X, at.Y, std::move(drawn)))
      PushCell(world, kingdom, player.Account.Id, pushes, at.X, at.Y);
  }
}

[[maybe_unused]] const bool kFollowingHalls = AddPlayerFollower(&FollowHalls);

// The hall, when the player is a member of the alliance that holds it.
HallBook::Hall* OwnHall(CallContext& call, const Ref<AllianceHallId>& id) {
  auto* hall = FindHall(call.World(), call.CurrentPlayer(), id);
  const auto* alliance = call.World().Alliances().OfMember(call.CurrentPlayer().Account.Id);
  if (!hall || !alliance || !hall->Holder || !(*hall->Holder == *alliance->Info->AllianceId)) return nullptr;
  return hall;
}

bool Allowed(CallContext& call, AllianceManagementActionType action) {
  const auto& user = call.CurrentPlayer().State->UserInfo;
  return user && AllianceBook::Allowed(call.World().GameData().Bundle(), *user, action);
}

// Sends the push to every player of the alliance that holds the hall.
template <class Method, class Payload>
void PushToHolders(SandboxWorld& world, std::int64_t self, Outbox& own, const HallBook::Hall& hall,
                   const Payload& payload) {
  auto* alliance = hall.Holder ? world.Alliances().Find(*hall.Holder) : nullptr;
  if (!alliance) return;
  for (const auto account : alliance->Members) world.PushTo<Method>(self, own, account, payload);
}

// The end of a tax change's cooldown: the members may change it again.
const TimerStepKind<std::int32_t> kTaxChangeAvailable(
    "AllianceHall.TaxChangeAvailable",
    [](SandboxWorld& world, Player& owner, const std::int32_t& id, const TimerInfo&, Outbox& pushes) {
      const auto kingdom = world.KingdomOf(owner).Id();
      auto* hall = world.Halls().Find(world.GameData().Bundle(), world.Alliances(), kingdom, id);
      if (!hall) return;
      AllianceHallTaxChangeAvailableNotification available;
      available.HallId = HallIdOf(kingdom, id);
      PushToHolders<push::AllianceHallTaxChangeAvailable>(world, owner.Account.Id, pushes, *hall, available);
    });

// The convoys of the hall still on their way to the receiver; those home or gone are forgotten.
std::vector<Ref<MarchInfo>> ConvoysOnTheWay(SandboxWorld& world, HallBook::Hall& hall) {
  std::vector<Ref<MarchInfo>> marches;
  auto& flights = world.Kingdom().Flights();
  std::erase_if(hall.Convoys, [&](const Ref<MarchId>& id) {
    const auto flight = std::ranges::find_if(flights, [&](const KingdomMap::Flight& each) {
      return each.Info && each.Info->MarchId && id && *each.Info->MarchId == *id;
    });
    if (flight == flights.end() || flight->Info->MarchState != static_cast<std::int32_t>(MarchState::MovingForward))
      return true;
    marches.push_back(flight->Info);
    return false;
  });
  return marches;
}

Ref<InventoryItem> Stored(const HallBook::Hall& hall, const std::string& item) {
  if (!hall.Storage) return nullptr;
  for (const auto& stored : hall.Storage->Items)
    if (stored && stored->Itemid.Value() == item) return stored;
  return nullptr;
}

bool IsSendable(const std::string& item) {
  return item == "Food" || item == "Stone" || item == "Iron" || item == "Wood" || item == "Silver";
}

// Why the player may not attack the hall now: the refusal of an order, and the cause that the report of an army
// turned away at the hall gives.
struct SiegeBar {
  ErrorMessageId Refusal;
  PurposeMismatchCause Cause;
};
std::optional<SiegeBar> SiegeBarred(SandboxWorld& world, const Player& attacker, const HallBook::Hall& hall) {
  using C = PurposeMismatchCause;
  const auto* alliance = world.Alliances().OfMember(attacker.Account.Id);
  if (!alliance)
    return SiegeBar{ErrorMessageId::IsNotMemberOfAlliance, C::CantInteractWithAllianceHallWhileNotInAlliance};
  if (hall.Holder && *hall.Holder == *alliance->Info->AllianceId)
    return SiegeBar{ErrorMessageId::CantAttackAllianceMate, C::CantAttackAlliedAllianceHall};
  if (HallShieldsNow(world) == AllianceHallState::ShieldsUp)
    return SiegeBar{ErrorMessageId::InvalidMarchRequest, C::CantAttackAllianceHallWithShield};
  return std::nullopt;
}

// The army could not do what it was sent for: its owner's report says why.
void TurnedAway(SandboxWorld& world, Player& owner, Outbox& pushes, const KingdomMap::Flight& flight,
                PurposeMismatchCause cause) {
  ReportWrapper report;
  report.UtcTicks = world.Now().Ticks();
  report.ReportKind = static_cast<std::int32_t>(ReportKind::MarchPurposeMismatchKind);
  report.PurposeMismatchReport = MakeRef<MarchPurposeMismatchReport>();
  report.PurposeMismatchReport->Destination = flight.Info->DestinationLocation;
  report.PurposeMismatchReport->Cause = static_cast<std::int32_t>(cause);
  ReportStore::Add(owner, report, pushes);
}

// The players of the alliance learn that it took the hall or lost it.
void TellOwnerChanged(SandboxWorld& world, std::int64_t self, Outbox& own, const AllianceId& alliance, ReportKind kind,
                      const Ref<AllianceHallInfoCropped>& hall, const Ref<AllianceInfo>& holder) {
  auto* members = world.Alliances().Find(alliance);
  if (!members) return;
  ReportWrapper report;
  report.UtcTicks = world.Now().Ticks();
  report.ReportKind = static_cast<std::int32_t>(kind);
  report.AllianceHallOwnerChangedReport = MakeRef<AllianceHallOwnerChangedReport>();
  report.AllianceHallOwnerChangedReport->CurrentAHInfo = hall;
  report.AllianceHallOwnerChangedReport->FullInfo = holder;
  for (const auto account : members->Members) {
    auto* player = world.FindPlayer(account);
    if (!player) continue;
    Outbox theirs;
    ReportStore::Add(*player, report, account == self ? own : theirs);
    if (account != self && world.Deliver) world.Deliver(account, theirs);
  }
}

}  // namespace

std::optional<ErrorMessageId> marching::HallAttackRefused(SandboxWorld& world, const Player& owner,
                                                          const Flight& flight) {
  const auto kind = static_cast<MarchKind>(flight.Info->MarchKind);
  if (kind != MarchKind::ArmyMarch && kind != MarchKind::JoinAttackMarch) return std::nullopt;
  const auto& to = *flight.Info->DestinationLocation;
  const auto cell = world.KingdomOf(owner).ObjectAt(to.X, to.Y);
  if (!cell || cell->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::AllianceHall)) return std::nullopt;
  const auto* hall = FindHall(world, owner, cell->AllianceHallId);
  if (!hall) return ErrorMessageId::InvalidMarchRequest;
  const auto barred = SiegeBarred(world, owner, *hall);
  return barred ? std::optional(barred->Refusal) : std::nullopt;
}

Ref<AllianceHallInfoCropped> marching::HallTargetAt(SandboxWorld& world, const Player& player,
                                                    const KingdomLocation& at) {
  const auto cell = world.KingdomOf(player).ObjectAt(at.X, at.Y);
  if (!cell || cell->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::AllianceHall)) return nullptr;
  const auto* hall = FindHall(world, player, cell->AllianceHallId);
  const auto descriptor = hall ? DescriptorOf(world, hall->Id) : nullptr;
  return descriptor ? Cropped(world, cell->AllianceHallId->KingdomId, *descriptor, *hall) : nullptr;
}

// One comparison of strengths, as at a city: the army against the garrison's headcount, every army stationed in the
// hall together (a hall without one falls to any army). Each army loses its share, the garrison's players' armies as
// marches do; when the attacker wins, the garrison's armies go home and the hall passes to the attacker's alliance,
// which every player is told of. The attacker and the garrison's players get the siege's report.
void marching::BesiegeHall(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight,
                           const KingdomCellObjectRpc& cell) {
  auto* hall = FindHall(world, owner, cell.AllianceHallId);
  const auto descriptor = hall ? DescriptorOf(world, hall->Id) : nullptr;
  const auto kingdom = cell.AllianceHallId->KingdomId;
  if (!descriptor) return;
  if (const auto barred = SiegeBarred(world, owner, *hall)) {
    TurnedAway(world, owner, pushes, flight, barred->Cause);
    return;
  }
  const auto self = owner.Account.Id;
  const auto* alliance = world.Alliances().OfMember(self);
  const auto before = Cropped(world, kingdom, *descriptor, *hall);

  std::uint64_t defence = 0;
  for (const auto& entry : hall->Reinforcements)
    if (entry && entry->ReinforcementArmy) defence += Total(*entry->ReinforcementArmy);
  // A joint attack fights as one: the armies of the attack that reach the hall with this one fight beside it.
  const bool joint = flight.Info->MarchKind == static_cast<std::int32_t>(MarchKind::JoinAttackMarch);
  const auto band = joint ? Band(world, owner, flight) : std::vector<Marcher>{{&owner, &flight}};
  const bool won = Strength(band) > defence;
  const auto attackers = BandFights(world, owner, pushes, band, won);

  auto survived = MakeRef<ArmyState>();
  auto fallen = MakeRef<ArmyDelta>();
  std::vector<Player*> defenders;
  for (auto& entry : hall->Reinforcements) {
    if (!entry || !entry->ReinforcementArmy) continue;
    auto* stationed = entry->ReinforcementId ? FindFlight(world, *entry->ReinforcementId) : nullptr;
    auto* lord = stationed ? world.FindPlayer(stationed->Owner) : nullptr;
    if (lord && lord != &owner) {
      Outbox theirs;
      const auto lost = MarchLosses(world, *lord, theirs, *stationed, !won);
      fallen->Troops.insert(fallen->Troops.end(), lost->Troops.begin(), lost->Troops.end());
      entry = MakeRef<AHReinforcementEntry>(*entry);
      entry->ReinforcementArmy = MakeRef<ArmyState>(*stationed->Army);
      CountOneMore(won ? lord->DefencesLost : lord->DefencesWon);
      if (won) GoHome(world, *lord, theirs, *stationed, WayTime(*stationed));
      if (world.Deliver) world.Deliver(lord->Account.Id, theirs);
      if (std::ranges::find(defenders, lord) == defenders.end()) defenders.push_back(lord);
    } else {
      // An army of a member the sandbox plays stands in the hall alone, with no march behind it.
      auto army = MakeRef<ArmyState>();
      for (const auto& row : entry->ReinforcementArmy->Troops) {
        if (!row) continue;
        auto left = MakeRef<Troop>(*row);
        const auto down = Fallen(row->Amount, !won);
        left->Amount -= down;
        army->Troops.push_back(left);
        auto lost = MakeRef<TroopDelta>();
        lost->CombatUnitType = row->CombatUnitType;
        lost->Delta = -static_cast<std::int64_t>(down);
        fallen->Troops.push_back(std::move(lost));
      }
      entry = MakeRef<AHReinforcementEntry>(*entry);
      entry->ReinforcementArmy = army;
    }
    AddRows(survived->Troops, entry->ReinforcementArmy->Troops);
  }
  // The holder's members see the garrison as it stands now: smaller, or gone.
  AllianceHallReinforcementsChangedNotification garrison;
  garrison.HallId = before->HallId;
  PushToHolders<push::AllianceHallReinforcementsChanged>(world, self, pushes, *hall, garrison);
  if (won) {
    const auto lostBy = hall->Holder;
    HallBook::PassTo(*hall, *alliance->Info->AllianceId);
    const auto after = Cropped(world, kingdom, *descriptor, *hall);
    if (lostBy)
      TellOwnerChanged(world, self, pushes, *lostBy, ReportKind::AllianceHallLostReportKind, after, alliance->Info);
    TellOwnerChanged(world, self, pushes, *hall->Holder, ReportKind::AllianceHallConqueredReportKind, after,
                     alliance->Info);
    AllianceHallCapturedNotification captured;
    captured.HallId = before->HallId;
    captured.CapturedBy = alliance->Info->AllianceId;
    captured.AllianceInfoCropped = AllianceBook::Cropped(*alliance->Info);
    for (const auto& account : world.Accounts().Accounts())
      world.PushTo<push::AllianceHallCaptured>(self, pushes, account.Id, captured);
  }

  const auto defenderId = MakeRef<ReportIdContainer>();
  defenderId->AllianceHallId = before->HallId;
  const auto defenderInfo = MakeRef<ReportInfoContainer>();
  defenderInfo->ReportInfoKind = static_cast<std::int32_t>(ReportInfoKind::AllianceHallReportInfoKind);
  defenderInfo->AHInfoCropped = before;
  ReportWrapper report;
  report.UtcTicks = world.Now().Ticks();
  if (joint) {
    report.ReportKind = static_cast<std::int32_t>(ReportKind::AllianceHallJointAttackReportKind);
    auto& together = report.JointAttackReport = BandReport(world, owner, pushes, band, won, attackers);
    together->SurvivedDefenderArmy = survived;
    together->DefenderLosses = fallen;
    together->DefenderId = defenderId;
    together->DefenderInfo = defenderInfo;
    BandLearns(world, owner, pushes, band, *together);
  } else {
    report.ReportKind = static_cast<std::int32_t>(ReportKind::AllianceHallSiegeReportKind);
    auto& siege = report.SiegeBattleReport = MakeRef<SiegeBattleReport>();
    siege->BattleResult = won ? BattleResult::AttackerWon : BattleResult::DefenderWon;
    siege->StolenLoot = MakeRef<LootBag>();
    siege->SurvivedAttackerArmy = attackers.Survived;
    siege->AttackerLosses = attackers.Losses;
    siege->SurvivedDefenderArmy = survived;
    siege->DefenderLosses = fallen;
    siege->AttackerBoosts = BoostsOf(&owner);
    siege->AttackerId = IdOf(owner.State->UserInfo->UserId);
    siege->AttackerInfo = SideOf(InfoOf(owner), flight.WithHero);
    if (flight.WithHero)
      HeroLearns(world, owner, pushes, BattleExperience(world.GameData().Bundle(), fallen.Get()),
                 *siege->AttackerInfo->UserReportInfo);
    siege->DefenderId = defenderId;
    siege->DefenderInfo = defenderInfo;
  }
  ReportStore::Add(owner, report, pushes);
  for (auto* defender : defenders) ReportAlsoTo(world, owner, defender, report);
  BandGoesHome(world, owner, pushes, flight, band, report);
}

ORBISK_SANDBOX_HANDLERS(AllianceHalls) {
  table.On<rpc::GetAllAllianceHalls>([](CallContext& call, const Void&) {
    AllAllianceHalls reply;
    auto& world = call.World();
    const auto kingdom = world.KingdomOf(call.CurrentPlayer()).Id();
    auto& halls = world.Halls().Halls(world.GameData().Bundle(), world.Alliances(), kingdom);
    for (const auto& descriptor : world.GameData().Bundle().AHBonuses) {
      if (!descriptor) continue;
      if (const auto hall = halls.find(descriptor->Id); hall != halls.end())
        reply.Infos.push_back(Essential(world, kingdom, *descriptor, hall->second));
    }
    return reply;
  });

  // Only the holder's members see the storage; anyone else reads an empty one.
  table.On<rpc::GetAHResourceStorage>([](CallContext& call, const GetAHResourceStorageRequest& request) {
    const auto* hall = OwnHall(call, request.HallId);
    return hall && hall->Storage ? hall->Storage : MakeRef<LootBag>();
  });

  table.On<rpc::GetAHReinforcements>([](CallContext& call, const GetAHReinforcementsRequest& request) {
    AllAHReinforcementsList reply;
    if (const auto* hall = OwnHall(call, request.HallId)) reply.Reinforcements = hall->Reinforcements;
    return reply;
  });

  table.On<rpc::ChangeTax>([](CallContext& call, const ChangeAHTaxRequest& request) {
    auto& world = call.World();
    auto* hall = OwnHall(call, request.HallId);
    if (!hall) return BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
    if (!Allowed(call, AllianceManagementActionType::SetAHTaxAction))
      return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    if (HallShieldsNow(world) != AllianceHallState::ShieldsUp)
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    const auto consts = GameConstsProvider::Construct(world.GameData().Bundle().Consts);
    const auto cooldown = consts.AllianceHallTaxChangeCooldownInSeconds;
    if (hall->TaxChangedTicks != 0 && call.Now() < DateTime(hall->TaxChangedTicks) + cooldown)
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    if (request.NewTaxPercent < 0 || request.NewTaxPercent > consts.MaxAllianceHallTaxPercent)
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    hall->Tax = request.NewTaxPercent;
    hall->TaxChangedTicks = call.Now().Ticks();
    AllianceHallTaxChangedNotification changed;
    changed.HallId = HallIdOf(world.KingdomOf(call.CurrentPlayer()).Id(), hall->Id);
    changed.NewTax = hall->Tax;
    changed.TaxChangeTicks = hall->TaxChangedTicks;
    auto& player = call.CurrentPlayer();
    PushToHolders<push::AllianceHallTaxChanged>(world, player.Account.Id, call.Pushes(), *hall, changed);
    world.Timers().Start(player, TimerKind::HiddenTimer, call.Now(), cooldown, call.Pushes(),
                         kTaxChangeAvailable(hall->Id));
    return BoolAcks::Of(true);
  });

  table.On<rpc::GetAllAHConvoys>([](CallContext& call, const Void&) {
    AllianceHallConvoys reply;
    auto& world = call.World();
    const auto* alliance = world.Alliances().OfMember(call.CurrentPlayer().Account.Id);
    if (!alliance) {
      reply.Result = BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
      return reply;
    }
    if (auto* hall = world.Halls().HeldBy(world.GameData().Bundle(), world.Alliances(),
                                          world.KingdomOf(call.CurrentPlayer()).Id(), *alliance->Info->AllianceId))
      reply.Marches = ConvoysOnTheWay(world, *hall);
    reply.Result = BoolAcks::Of(true);
    return reply;
  });

  table.On<rpc::StartAHConvoy>([](CallContext& call, const StartAHTradeConvoyRequest& request) {
    auto& world = call.World();
    auto& player = call.CurrentPlayer();
    auto* hall = OwnHall(call, request.From);
    if (!hall) return BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
    if (!Allowed(call, AllianceManagementActionType::SendAHResourcesAction))
      return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    if (HallShieldsNow(world) != AllianceHallState::ShieldsUp)
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    const auto consts = GameConstsProvider::Construct(world.GameData().Bundle().Consts);
    if (static_cast<std::int32_t>(ConvoysOnTheWay(world, *hall).size()) >= consts.MaxAllianceHallConvoys)
      return BoolAcks::Of(false, ErrorMessageId::MarchPrerequisitesNotSatisfied);
    auto* alliance = world.Alliances().OfMember(player.Account.Id);
    const std::int64_t receiver = request.TransferTo ? request.TransferTo->Id : 0;
    const auto member =
        world.Alliances().MemberRecord(*alliance, receiver, [&](std::int64_t id) { return world.FindPlayer(id); });
    // A player's convoy goes to its city, a member the sandbox plays has its place in its record.
    const auto* target = world.FindPlayer(receiver);
    const auto& destination = target && target->State ? target->State->CityLocation
                                                      : (member ? member->UserLocation : Ref<KingdomLocation>{});
    if (!member || !destination) return BoolAcks::Of(false, ErrorMessageId::UnknownUser);
    if (!request.LootToTransfer) return BoolAcks::Of(false, ErrorMessageId::InvalidMarchRequest);
    std::uint64_t total = 0;
    for (const auto& item : request.LootToTransfer->Items) {
      if (!item || !IsSendable(std::string(item->Itemid.Value())))
        return BoolAcks::Of(false, ErrorMessageId::InvalidMarchRequest);
      const auto stored = Stored(*hall, std::string(item->Itemid.Value()));
      if (!stored || stored->Count < item->Count) return BoolAcks::Of(false, ErrorMessageId::NotEnoughMaterials);
      total += item->Count;
    }
    if (total == 0) return BoolAcks::Of(false, ErrorMessageId::InvalidMarchRequest);
    if (total > static_cast<std::uint64_t>(consts.AllianceHallResourceLimit))
      return BoolAcks::Of(false, ErrorMessageId::MarchArmyCapacityReached);

    const auto descriptor = DescriptorOf(world, hall->Id);
    if (!descriptor || !descriptor->Location) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    auto chars = MakeRef<MarchArmyCharacteristics>();
    chars->Destination = MakeRef<KingdomLocation>(*destination);
    const HallOrigin origin{*descriptor->Location, HallIdOf(world.KingdomOf(player).Id(), hall->Id)};
    SpeedContainer speed;
    speed.Value =
        consts.AllianceHallTradeConvoySpeed / SpeedContainers::SpeedCharToDistancePerTickModifier / 10'000'000.0;
    const auto way = speed.Value > 0
                         ? std::optional(SpeedContainers::TimeRequired(speed, origin.Location, *chars->Destination))
                         : std::nullopt;
    const auto started = StartMarch(call, MarchKind::TradeConvoyMarch, chars, request.LootToTransfer, way, &origin);
    if (!started.Result) return BoolAcks::Of(false, started.ErrorMessageId);
    // The convoy is the last march set off; it unloads for the receiver, the player too.
    auto& flight = world.KingdomOf(player).Flights().back();
    flight.Receiver = receiver;
    hall->Convoys.push_back(flight.Info->MarchId);

    for (const auto& item : request.LootToTransfer->Items)
      Stored(*hall, std::string(item->Itemid.Value()))->Count -= item->Count;
    AllianceHallResourcesChangedNotification storage;
    storage.HallId = origin.Hall;
    storage.NewStorageState = hall->Storage;
    PushToHolders<push::AllianceHallResourceStorageChanged>(world, player.Account.Id, call.Pushes(), *hall, storage);
    AllianceHallConvoyUpdatedNotification convoy;
    convoy.MarchInfo = flight.Info;
    PushToHolders<push::AllianceHallConvoyUpdated>(world, player.Account.Id, call.Pushes(), *hall, convoy);
    return BoolAcks::Of(true);
  });

  // Every hall's shield as the cheat sets it, the cycle begun again at that stage.
  table.On<rpc::Cheat_SetAllianceHallStates>([](CallContext& call, const Cheaty_SetAllianceHallEventStateMsg& msg) {
    SetHallShields(call.World(), call.CurrentPlayer().Account.Id, call.Pushes(), msg.State);
    return BoolAcks::Of(true);
  });
}

}  // namespace orbisk::sandbox
