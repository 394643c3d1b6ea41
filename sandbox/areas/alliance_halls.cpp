// The alliance halls: the list with each hall's holder, tax and shield; a hall's storage and stationed armies for the
// members of its holder; the tax, changed by a member with the right while the shield is up, at most once a cooldown,
// whose end the members are told of; and the convoys that a member with the right sends out of the storage to a
// member, each a march from the hall, at most MaxAllianceHallConvoys on the way at once. The halls' shields follow
// the calendar until the cheat sets them for all.
#include <algorithm>
#include <string>

#include "gamedata/game_consts_provider.h"
#include "gamedata/messages/speed_containers.h"
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "sandbox/call_context.h"
#include "sandbox/events_calendar.h"
#include "sandbox/handler_sets.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/methods.h"
#include "sandbox/player_followers.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "sandbox/timer_book.h"

namespace orbisk::sandbox {
namespace {

HallBook::Hall* FindHall(SandboxWorld& world, const Ref<AllianceHallId>& id) {
  if (!id || id->KingdomId != StarterCity::Kingdom) return nullptr;
  return world.Halls().Find(world.GameData().Bundle(), world.Alliances(), StarterCity::Kingdom, id->Id);
}

Ref<AllianceHallKindDescriptor> DescriptorOf(SandboxWorld& world, std::int32_t id) {
  for (const auto& descriptor : world.GameData().Bundle().AHBonuses)
    if (descriptor && descriptor->Id == id) return descriptor;
  return nullptr;
}

Ref<AllianceHallId> IdOf(std::int32_t id) {
  auto hallId = MakeRef<AllianceHallId>();
  hallId->KingdomId = StarterCity::Kingdom;
  hallId->Id = id;
  return hallId;
}

AllianceHallState ShieldsNow(SandboxWorld& world) {
  const auto& set = world.Halls().StateSet();
  return set ? *set : HallShieldsNow(world);
}

Ref<AllianceHallEssentialInfo> Essential(SandboxWorld& world, const AllianceHallKindDescriptor& descriptor,
                                         const HallBook::Hall& hall) {
  auto essential = MakeRef<AllianceHallEssentialInfo>();
  auto& info = essential->Info = MakeRef<AllianceHallInfoCropped>();
  info->HallId = IdOf(hall.Id);
  info->AllianceHallBonusKind = descriptor.AllianceHallBonusKind;
  info->Location = descriptor.Location;
  info->CurrentTax = hall.Tax;
  if (const auto* holder = hall.Holder ? world.Alliances().Find(*hall.Holder) : nullptr) {
    info->CapturedBy = holder->Info->AllianceId;
    info->AllianceInfoCropped = AllianceBook::Cropped(*holder->Info);
  }
  essential->LastTaxChangeUTCTicks = hall.TaxChangedTicks;
  essential->AllianceHallKindState = static_cast<std::int32_t>(ShieldsNow(world));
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
    const auto holder = kingdom.HolderOfHall(*IdOf(descriptor->Id));
    auto drawn = holder && holder->AllianceId ? OurSerializer::Serialize(*holder) : Bytes{};
    if (kingdom.HolderRedrawn(at.X, at.Y, std::move(drawn)))
      PushCell(world, kingdom, player.Account.Id, pushes, at.X, at.Y);
  }
}

[[maybe_unused]] const bool kFollowingHalls = AddPlayerFollower(&FollowHalls);

// The hall, when the player is a member of the alliance that holds it.
HallBook::Hall* OwnHall(CallContext& call, const Ref<AllianceHallId>& id) {
  auto* hall = FindHall(call.World(), id);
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
      auto* hall = world.Halls().Find(world.GameData().Bundle(), world.Alliances(), StarterCity::Kingdom, id);
      if (!hall) return;
      AllianceHallTaxChangeAvailableNotification available;
      available.HallId = IdOf(id);
      PushToHolders<push::AllianceHallTaxChangeAvailable>(world, owner.Account.Id, pushes, *hall, available);
    });

// The convoys of the hall still on their way to the receiver; those home or gone are forgotten.
std::vector<Ref<MarchInfo>> ConvoysOnTheWay(SandboxWorld& world, HallBook::Hall& hall) {
  std::vector<Ref<MarchInfo>> marches;
  auto& flights = world.Kingdom(StarterCity::Kingdom).Flights();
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

}  // namespace

ORBISK_SANDBOX_HANDLERS(AllianceHalls) {
  table.On<rpc::GetAllAllianceHalls>([](CallContext& call, const Void&) {
    AllAllianceHalls reply;
    auto& world = call.World();
    auto& halls = world.Halls().Halls(world.GameData().Bundle(), world.Alliances(), StarterCity::Kingdom);
    for (const auto& descriptor : world.GameData().Bundle().AHBonuses) {
      if (!descriptor) continue;
      if (const auto hall = halls.find(descriptor->Id); hall != halls.end())
        reply.Infos.push_back(Essential(world, *descriptor, hall->second));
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
    if (ShieldsNow(world) != AllianceHallState::ShieldsUp) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    const auto consts = GameConstsProvider::Construct(world.GameData().Bundle().Consts);
    const auto cooldown = consts.AllianceHallTaxChangeCooldownInSeconds;
    if (hall->TaxChangedTicks != 0 && call.Now() < DateTime(hall->TaxChangedTicks) + cooldown)
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    if (request.NewTaxPercent < 0 || request.NewTaxPercent > consts.MaxAllianceHallTaxPercent)
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    hall->Tax = request.NewTaxPercent;
    hall->TaxChangedTicks = call.Now().Ticks();
    AllianceHallTaxChangedNotification changed;
    changed.HallId = IdOf(hall->Id);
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
    if (auto* hall = world.Halls().HeldBy(world.GameData().Bundle(), world.Alliances(), StarterCity::Kingdom,
                                          *alliance->Info->AllianceId))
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
    if (ShieldsNow(world) != AllianceHallState::ShieldsUp) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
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
    const HallOrigin origin{*descriptor->Location, IdOf(hall->Id)};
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
    storage.HallId = IdOf(hall->Id);
    storage.NewStorageState = hall->Storage;
    PushToHolders<push::AllianceHallResourceStorageChanged>(world, player.Account.Id, call.Pushes(), *hall, storage);
    AllianceHallConvoyUpdatedNotification convoy;
    convoy.MarchInfo = flight.Info;
    PushToHolders<push::AllianceHallConvoyUpdated>(world, player.Account.Id, call.Pushes(), *hall, convoy);
    return BoolAcks::Of(true);
  });

  // Every hall's shield as the cheat sets it, told to every player.
  table.On<rpc::Cheat_SetAllianceHallStates>([](CallContext& call, const Cheaty_SetAllianceHallEventStateMsg& msg) {
    auto& world = call.World();
    world.Halls().StateSet() = msg.State;
    AllianceHallsStateChangedNotification changed;
    for (const auto& [id, hall] :
         world.Halls().Halls(world.GameData().Bundle(), world.Alliances(), StarterCity::Kingdom))
      changed.HallIds.push_back(IdOf(id));
    changed.AllianceHallState = static_cast<std::int32_t>(msg.State);
    for (const auto& account : world.Accounts().Accounts())
      world.PushTo<push::AllianceHallsStateChanged>(call.CurrentPlayer().Account.Id, call.Pushes(), account.Id,
                                                    changed);
    return BoolAcks::Of(true);
  });
}

}  // namespace orbisk::sandbox
