// The kingdom map: areas watched and served in the compact form, single cells and their details, the city's
// teleport, markers, marches that run on a timer (seen by whoever watches either end, and felt as an incoming
// attack by the city they head for), the alliance halls and the kingdoms with the move between them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numeric>
#include <vector>

#include "core/log.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/boosts_bag_base.h"
#include "gamedata/game_consts_provider.h"
#include "gamedata/gd_consts.h"
#include "gamedata/messages/speed_containers.h"
#include "protocol/city/item_id.h"
#include "protocol/map/kingdom_geometry.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "sandbox/alliance_book.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/known_players.h"
#include "sandbox/player_boosts.h"
#include "sandbox/player_followers.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

namespace {

// The average influence of a kingdom's ten lords of most influence, whom its rankings list first; a kingdom where
// the sandbox knows no lord stands for lords it does not play, with a figure of its own.
std::int64_t AverageTopInfluence(CallContext& call, std::int32_t kingdom) {
  constexpr std::size_t kTop = 10;
  std::vector<std::int64_t> influences;
  for (const auto& user : KnownPlayers(call)) {
    if (user->KingdomId == kingdom) influences.push_back(user->Influence);
  }
  if (influences.empty()) return std::int64_t{1000} * kingdom;
  const auto top = std::min(kTop, influences.size());
  std::ranges::partial_sort(influences, influences.begin() + static_cast<std::ptrdiff_t>(top), std::greater<>());
  return std::accumulate(influences.begin(), influences.begin() + static_cast<std::ptrdiff_t>(top), std::int64_t{0}) /
         static_cast<std::int64_t>(top);
}

// Each cell of the way takes this long where the game data give no speed.
constexpr std::int64_t kSecondsPerCell = 10;
constexpr std::int32_t kMaxAreaCells = 200 * 200;
constexpr std::size_t kMaxMarkerComment = 200;

bool OnMap(const KingdomLocation& location) {
  return location.X >= 0 && location.Y >= 0 && location.X < KingdomGeometry::MapWidth &&
         location.Y < KingdomGeometry::MapHeight;
}

Ref<ProtoGuid> NextGuid(SandboxWorld& world) {
  auto guid = MakeRef<ProtoGuid>();
  guid->FirstPart = 0x5AD;
  guid->SecondPart = world.NextNumber("march");
  return guid;
}

}  // namespace

std::uint64_t MarchLoad(const SandboxWorld& world, const Player& player, const ArmyState& army, bool withHero) {
  const GDBundle& data = world.GameData().Bundle();
  std::uint64_t load = 0;
  for (const auto& troop : army.Troops) {
    if (!troop || !troop->CombatUnitType) continue;
    for (const auto& descriptor : data.CombatUnitRequirements)
      if (descriptor && descriptor->UnitType && *descriptor->UnitType == *troop->CombatUnitType) {
        load += descriptor->Capacity * troop->Amount;
        break;
      }
  }
  return BoostBagEx::IncreaseByPercent(PlayerBoosts(player, data), withHero, load / GDConsts::FoodWeight,
                                       {BoostKind::UnitsCapacityPercent});
}

std::optional<TimeSpan> MarchTime(const SandboxWorld& world, const Player& player, MarchKind kind,
                                  const MarchArmyCharacteristics& chars, const KingdomLocation& from,
                                  const KingdomLocation& to) {
  const GDBundle& data = world.GameData().Bundle();
  const PlayerBoosts boosts(player, data);
  const auto speedOf = [&data](const CombatUnitType& unit) -> std::optional<std::uint64_t> {
    for (const auto& descriptor : data.CombatUnitRequirements)
      if (descriptor && descriptor->UnitType && *descriptor->UnitType == unit) return descriptor->Speed;
    return std::nullopt;
  };
  SpeedContainer speed;
  if (kind == MarchKind::HeroMarch) {
    speed = SpeedContainers::GetHeroMovingSpeed(boosts, GameConstsProvider::Construct(data.Consts));
  } else if (kind == MarchKind::TradeConvoyMarch) {
    speed = SpeedContainers::GetTradeConvoySpeedContainer(boosts, GameConstsProvider::Construct(data.Consts));
  } else if (chars.Army) {
    // A unit that the game data do not know keeps the pace of the march's known units.
    ArmyState known;
    for (const auto& troop : chars.Army->Troops) {
      if (!troop || !troop->CombatUnitType) continue;
      if (speedOf(*troop->CombatUnitType)) {
        known.Troops.push_back(troop);
      } else {
        Log::Format(LogType::Warning, "Sandbox: the game data do not know the unit {0}; it marches at its army's pace",
                    {std::string(troop->CombatUnitType->Name.Value())});
      }
    }
    speed = SpeedContainers::ArmySpeed(known, boosts, chars.WithHero,
                                       [&](const CombatUnitType& unit) { return speedOf(unit).value_or(0); });
  }
  if (!(speed.Value > 0)) return std::nullopt;
  return std::max(TimeSpan::FromSeconds(1), SpeedContainers::TimeRequired(speed, from, to));
}

namespace {

// A leg that the march no longer walks (another march's fight turned it for home within the same tick) ends
// nothing: the march's own timer is a new one.
const TimerStepKind<MarchId> kArrived("March.Arrived", [](SandboxWorld& world, Player& owner, const MarchId& id,
                                                          const TimerInfo& timer, Outbox& pushes) {
  for (const auto& flight : world.Kingdom().Flights()) {
    if (!flight.Info || !flight.Info->MarchId || !(*flight.Info->MarchId == id)) continue;
    const auto& walked = flight.Info->TimerInfo;
    if (walked && walked->Id && timer.Id && !(*walked->Id == *timer.Id)) return;
  }
  Arrive(world, owner, pushes, MakeRef<MarchId>(id));
});

// A lord's city is drawn with the alliance its lord is in: once a call or a timer has changed that alliance (joined,
// left, founded, disbanded, renamed), those who watch the city's cell are told, as the map's next request would
// only note it.
void FollowCity(SandboxWorld& world, Player& player, Outbox& pushes) {
  const auto& state = *player.State;
  if (!state.CityLocation || !state.UserInfo) return;
  auto& kingdom = world.KingdomOf(player);
  const auto& at = *state.CityLocation;
  if (kingdom.CityOwnerAt(at.X, at.Y) != player.Account.Id) return;
  const auto drawn = kingdom.ObjectAt(at.X, at.Y);
  const auto bytes = [](const Ref<AllianceInfoCropped>& alliance) {
    return alliance && alliance->AllianceId ? OurSerializer::Serialize(*alliance) : Bytes{};
  };
  if (drawn && bytes(drawn->ContextAllianceInfoCropped) == bytes(state.UserInfo->AllianceInfo)) return;
  kingdom.NoteCity(player);
  PushCell(world, kingdom, player.Account.Id, pushes, at.X, at.Y);
}

[[maybe_unused]] const bool kFollowing = AddPlayerFollower(&FollowCity);

IncomingAttackNotification Incoming(IncomingAttackChangeAction action, const KingdomMap::Flight& flight,
                                    const Player& owner) {
  IncomingAttackNotification notification;
  notification.ChangeAction = action;
  notification.ChangedAttack = flight.Info->MarchId;
  notification.Data = MakeRef<IncomingAttackData>();
  notification.Data->IncomingMarchId = flight.Info->MarchId;
  notification.Data->IncomingMarchTiming = flight.Visual->TimerInfo;
  notification.Data->AttackerInfo = owner.State->UserInfo;
  notification.Data->MarchKind = flight.Info->MarchKind;
  return notification;
}

struct KingdomPlace {
  std::int32_t Id, X, Y, Region, Level;
  bool Full;
};
constexpr KingdomPlace kKingdoms[] = {
    {1, 0, 0, 1, 1, false}, {2, 1, 0, 1, 1, false}, {3, 0, 1, 1, 2, true}, {4, 1, 1, 3, 1, false}};

// The player's own city, and in the first kingdom those of the sandbox's own alliance's members, which it plays: a
// member of that alliance finds its allies' cities on the map.
KingdomMap& NoteCities(CallContext& call) {
  auto& kingdom = call.World().KingdomOf(call.CurrentPlayer());
  kingdom.NoteCity(call.CurrentPlayer());
  if (kingdom.Id() == StarterCity::Kingdom) {
    for (auto& member : call.World().Alliances().Fellowship(StarterCity::Kingdom).Played) kingdom.NoteCity(*member);
  }
  return kingdom;
}

constexpr const char* kMigrationCards[] = {"CardNewbieMoveToDifferentKingdom", "CardMoveToDifferentKingdom"};

Ref<InventoryItem> MigrationCard(UserFullState& state) {
  if (!state.Inventory) return nullptr;
  for (const char* card : kMigrationCards) {
    for (const auto& item : state.Inventory->Items) {
      if (item && item->Itemid == card && item->Count > 0) return item;
    }
  }
  return nullptr;
}

void SpendMigrationCard(UserFullState& state, Outbox& pushes) {
  auto card = MigrationCard(state);
  if (!card) return;
  --card->Count;
  InventoryItems changed;
  changed.Items.push_back(MakeRef<InventoryItem>(*card));
  pushes.Push<push::InventoryChanged>(changed);
}

// What keeps the player from moving to the kingdom, in the order the server gives them.
std::vector<CantMigrateReason> MigrationBlocks(const Player& player, std::int32_t destination) {
  std::vector<CantMigrateReason> reasons;
  const auto& state = *player.State;
  const auto place = std::ranges::find(kKingdoms, destination, &KingdomPlace::Id);
  if (place == std::end(kKingdoms) || destination == state.MyKingdom) {
    reasons.push_back(CantMigrateReason::RegionIsNotAvailable);
    return reasons;
  }
  if (!state.Marches.empty()) reasons.push_back(CantMigrateReason::MarchesPresentReason);
  if (place->Full) reasons.push_back(CantMigrateReason::KingdomFullReason);
  const std::int32_t homeland =
      state.UserInfo && state.UserInfo->HomelandRegion > 0 ? state.UserInfo->HomelandRegion : 1;
  if (place->Region != 1 && place->Region != homeland) reasons.push_back(CantMigrateReason::RegionIsNotAvailable);
  if (!MigrationCard(const_cast<UserFullState&>(state))) reasons.push_back(CantMigrateReason::NoTeleportCardReason);
  return reasons;
}

// Takes the city to the same spot of the kingdom, or the nearest free one, and reports the move done.
BoolAck Migrate(CallContext& call, std::int32_t destination, bool spendCard) {
  auto& player = call.CurrentPlayer();
  auto& state = *player.State;
  if (!state.CityLocation) return Ack(false, ErrorMessageId::InvalidRequest);
  auto& from = call.World().KingdomOf(player);
  auto& to = call.World().Kingdom(destination);
  const auto cell = to.FreeCellNear(state.CityLocation->X, state.CityLocation->Y);
  if (!cell) return Ack(false, ErrorMessageId::InvalidRequest);
  if (spendCard) SpendMigrationCard(state, call.Pushes());
  const KingdomLocation left = *state.CityLocation;
  from.ForgetCity(player.Account.Id);
  PushCell(call.World(), from, player.Account.Id, call.Pushes(), left.X, left.Y);
  state.MyKingdom = destination;
  state.CityLocation = MakeRef<KingdomLocation>(*cell);
  if (state.UserInfo) {
    state.UserInfo->KingdomId = destination;
    state.UserInfo->UserLocation = MakeRef<KingdomLocation>(*cell);
  }
  to.NoteCity(player);
  state.LastMovedToDifferentKingdomUTCTicks = call.Now().Ticks();
  MigrateToKingdomResult result;
  result.Success = true;
  result.UpdatedLastMigrationUTCTicks = state.LastMovedToDifferentKingdomUTCTicks;
  call.Push<push::MigrationToKingdomCompletedNotification>(result);
  return Ack(true);
}

}  // namespace

// The march has reached its end: it leaves the map, its owner sees it back home and its target stops fearing it.
void Arrive(SandboxWorld& world, Player& owner, Outbox& own, const Ref<MarchId>& id) {
  auto& flights = world.Kingdom().Flights();
  const auto found = std::ranges::find_if(
      flights, [&](const auto& flight) { return flight.Info->MarchId && id && *flight.Info->MarchId == *id; });
  if (found == flights.end()) return;
  if (found->Target) {
    world.PushTo<push::IncomingAttackChanged>(
        owner.Account.Id, own, found->Target,
        Incoming(IncomingAttackChangeAction::IncomingAttackDisappeared, *found, owner));
    found->Target = 0;
  }
  if (const auto& reached = KingdomMap::Rules().Reached; reached && reached(world, owner, own, *found)) return;
  const auto flight = *found;
  flights.erase(found);
  std::erase_if(owner.State->Marches,
                [&](const Ref<MarchInfo>& march) { return march && march->MarchId && *march->MarchId == *id; });
  auto back = MakeRef<MarchInfo>(*flight.Info);
  back->MarchState = static_cast<std::int32_t>(MarchState::Returned);
  back->TimerInfo = {};
  own.Push<push::MarchStatusChanged>(*back);
  for (auto account : world.KingdomOf(owner).WatchersOf(*flight.Visual)) {
    world.PushTo<push::MarchDisappeared>(owner.Account.Id, own, account, *id);
  }
}

TimerStep ArrivalOf(const MarchId& id) { return kArrived(id); }

void PushCell(SandboxWorld& world, KingdomMap& kingdom, std::int64_t self, Outbox& own, std::int32_t x,
              std::int32_t y) {
  KingomCellWithLocation changed;
  changed.KingdomId = kingdom.Id();
  changed.Location = MakeRef<KingdomLocation>();
  changed.Location->X = x;
  changed.Location->Y = y;
  for (auto account : kingdom.WatchersOf(x, y)) {
    changed.Object = kingdom.ObjectFor(account, x, y);
    if (!changed.Object) changed.Object = MakeRef<KingdomCellObjectRpc>();
    world.PushTo<push::KingdomCellChanged>(self, own, account, changed);
  }
}

BoolAck StartMarch(CallContext& call, MarchKind kind, const Ref<MarchArmyCharacteristics>& chars,
                   const Ref<LootBag>& cargo, std::optional<TimeSpan> way, const HallOrigin* hall) {
  auto& player = call.CurrentPlayer();
  auto& world = call.World();
  auto& kingdom = world.KingdomOf(player);
  kingdom.NoteCity(player);
  if (!chars || !chars->Destination || !OnMap(*chars->Destination) || !player.State->CityLocation) {
    return Ack(false, ErrorMessageId::InvalidMarchId);
  }
  // Every march takes one of the player's march slots until it is home.
  const auto own = std::ranges::count_if(player.State->Marches, [](const Ref<MarchInfo>& march) {
    return !march || !march->MarchId || !march->MarchId->HallId;
  });
  if (!hall && static_cast<std::uint64_t>(own) >= BoostValue(player, BoostKind::MarchesNumberValue))
    return Ack(false, ErrorMessageId::MarchPrerequisitesNotSatisfied);
  const auto& from = hall ? hall->Location : *player.State->CityLocation;
  const auto& to = *chars->Destination;
  if (!way) way = MarchTime(world, player, kind, *chars, from, to);
  const auto cells = std::max(1.0, std::ceil(KingdomGeometry::DistanceTo(from, to)));
  const auto duration = way ? *way : TimeSpan::FromSeconds(static_cast<std::int64_t>(cells) * kSecondsPerCell);

  KingdomMap::Flight flight;
  flight.Owner = player.Account.Id;
  flight.Target = kingdom.CityOwnerAt(to.X, to.Y).value_or(0);
  if (flight.Target == player.Account.Id) flight.Target = 0;
  auto id = MakeRef<MarchId>();
  id->Id = NextGuid(world);
  id->UserId = player.State->UserInfo->UserId;
  if (hall) id->HallId = hall->Hall;
  flight.Info = MakeRef<MarchInfo>();
  flight.Info->MarchId = id;
  flight.Info->MarchKind = static_cast<std::int32_t>(kind);
  flight.Info->MarchState = static_cast<std::int32_t>(MarchState::MovingForward);
  flight.Info->SourceLocation = MakeRef<KingdomLocation>(from);
  flight.Info->DestinationLocation = MakeRef<KingdomLocation>(to);
  flight.Army = chars->Army ? chars->Army : MakeRef<ArmyState>();
  flight.WithHero = chars->WithHero;
  if (cargo) flight.Loot = MakeRef<LootBag>(*cargo);
  if (const auto& depart = KingdomMap::Rules().Depart) {
    if (const auto refused = depart(world, player, call.Pushes(), flight)) return Ack(false, *refused);
  }
  flight.Info->TimerInfo =
      world.Timers().Start(player, TimerKind::MarchTimer, call.Now(), duration, call.Pushes(), ArrivalOf(*id));
  flight.Visual = MakeRef<MarchVisualData>();
  flight.Visual->MarchId = id;
  flight.Visual->From = flight.Info->SourceLocation;
  flight.Visual->To = flight.Info->DestinationLocation;
  flight.Visual->MarchKind = flight.Info->MarchKind;
  flight.Visual->TimerInfo = MakeRef<SharedTimerInfo>();
  flight.Visual->TimerInfo->StartTime = flight.Info->TimerInfo->StartTime;
  flight.Visual->TimerInfo->FinishTime = flight.Info->TimerInfo->FinishTime;
  kingdom.Flights().push_back(flight);
  player.State->Marches.push_back(flight.Info);

  call.Push<push::MarchStatusChanged>(*flight.Info);
  for (auto account : kingdom.WatchersOf(*flight.Visual)) {
    world.PushTo<push::MarchAppeared>(player.Account.Id, call.Pushes(), account, *flight.Visual);
  }
  if (flight.Target) {
    world.PushTo<push::IncomingAttackChanged>(
        player.Account.Id, call.Pushes(), flight.Target,
        Incoming(IncomingAttackChangeAction::IncomingAttackAppeared, flight, player));
  }
  return Ack(true);
}

ORBISK_SANDBOX_HANDLERS(KingdomMap) {
  table.On<rpc::SubscibeVisualNotifications>([](CallContext& call, const KingdomArea& area) {
    NoteCities(call).Watch(call.CurrentPlayer().Account.Id, area);
    return Ack(true);
  });
  table.On<rpc::UbsubscibeVisualNotifications>([](CallContext& call, const Void&) {
    call.World().KingdomOf(call.CurrentPlayer()).StopWatching(call.CurrentPlayer().Account.Id);
    return Ack(true);
  });

  // An area larger than a screenful many times over is cut to its top-left corner's share.
  table.On<rpc::GetKingdomObjects>([](CallContext& call, const KingdomArea& wanted) {
    auto& kingdom = NoteCities(call);
    KingdomArea area = wanted;
    area.Width = std::clamp(area.Width, 0, 200);
    area.Height = std::clamp(area.Height, 0, kMaxAreaCells / std::max(1, area.Width));
    return kingdom.Compress(area, call.CurrentPlayer().Account.Id);
  });

  // A reinforcement that stands in a city or a hall is inside it, not on the map; the marches of another kingdom
  // are on that kingdom's.
  table.On<rpc::GetAllVisibleMarches>([](CallContext& call, const KingdomArea& area) {
    MarchContainer reply;
    auto& world = call.World();
    auto* kingdom = &world.KingdomOf(call.CurrentPlayer());
    for (const auto& flight : kingdom->Flights()) {
      if (flight.Info->MarchState == static_cast<std::int32_t>(MarchState::Reinforcing)) continue;
      if (auto* owner = world.FindPlayer(flight.Owner); !owner || &world.KingdomOf(*owner) != kingdom) continue;
      const bool from = flight.Visual->From && KingdomGeometry::Contains(area, *flight.Visual->From);
      const bool to = flight.Visual->To && KingdomGeometry::Contains(area, *flight.Visual->To);
      if (from || to) reply.Marches.push_back(flight.Visual);
    }
    return reply;
  });

  table.On<rpc::GetSingleObject>([](CallContext& call, const KingdomLocation& location) {
    auto object = NoteCities(call).ObjectFor(call.CurrentPlayer().Account.Id, location.X, location.Y);
    return object ? *object : KingdomCellObjectRpc{};
  });

  // A city shows its owner (a lord no one plays, by what its city carries); a resource field what is left in it and
  // how fast that falls.
  table.On<rpc::GetKingdomCellInfo>([](CallContext& call, const KingdomLocation& location) {
    auto& kingdom = NoteCities(call);
    KingdomCellInfo info;
    if (auto owner = kingdom.CityOwnerAt(location.X, location.Y)) {
      if (auto* player = call.World().FindPlayer(*owner)) {
        info.CityOwnerInfo = player->State->UserInfo;
      } else {
        auto& alliances = call.World().Alliances();
        info.CityOwnerInfo = alliances.MemberRecord(alliances.Fellowship(StarterCity::Kingdom), *owner,
                                                    [](std::int64_t) -> Player* { return nullptr; });
      }
      return info;
    }
    const auto object = kingdom.ObjectAt(location.X, location.Y);
    if (object && object->ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::UserCity)) {
      info.CityOwnerInfo = KingdomMap::LordOf(*object, location);
      return info;
    }
    if (object && object->ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator)) {
      auto resource = MakeRef<ResourceInfo>();
      // A deposit holds the resource its generator makes (food, wood, iron, stone, silver, gold by kind 1 to 6).
      static constexpr ResourceType kByGenerator[] = {
          ResourceType::UnknownResource, ResourceType::Food,   ResourceType::Wood, ResourceType::Iron,
          ResourceType::Stone,           ResourceType::Silver, ResourceType::Gold};
      if (object->GeneratorKind > 0 && object->GeneratorKind < 7)
        resource->ResourceType = kByGenerator[object->GeneratorKind];
      // What is left now, falling while marches gather there: the client counts it down from now on.
      const auto now = FieldNow(call.World(), kingdom, location);
      resource->Amount = now.Left;
      resource->Delta = now.PerSecond;
      info.ResourceStorage = MakeRef<ResourceState>();
      info.ResourceStorage->Resources.push_back(resource);
      info.ResourceStorage->LastUpdateState = call.World().Now().Ticks();
      // Who holds the field: the owner of the march gathering there.
      if (object->MarchId && object->MarchId->UserId)
        if (auto* holder = call.World().FindPlayer(object->MarchId->UserId->Id); holder && holder->State)
          info.MarchOwnerInfo = holder->State->UserInfo;
    }
    return info;
  });

  // The city moves to an empty cell of the map for a teleport card, while none of its marches is out; whoever
  // watches either cell sees it go and come.
  table.On<rpc::TeleportCity>([](CallContext& call, const KingdomLocation& to) {
    auto& player = call.CurrentPlayer();
    auto& kingdom = NoteCities(call);
    if (!OnMap(to) || kingdom.ObjectAt(to.X, to.Y) || kingdom.Locked(to.X, to.Y) || !player.State->CityLocation ||
        !player.State->Marches.empty()) {
      return Ack(false, ErrorMessageId::CannotTeleportCity);
    }
    const std::string card(ItemIds::CardTeleportCity().Str());
    if (InventoryCount(player, card) == 0) return Ack(false, ErrorMessageId::NotEnoughItems);
    InventoryItems spent;
    ChangeInventory(player, card, -1, call.Now(), spent);
    call.Push<push::InventoryChanged>(spent);
    const KingdomLocation from = *player.State->CityLocation;
    player.State->CityLocation = MakeRef<KingdomLocation>(to);
    if (player.State->UserInfo) player.State->UserInfo->UserLocation = MakeRef<KingdomLocation>(to);
    kingdom.NoteCity(player);
    PushCell(call.World(), kingdom, player.Account.Id, call.Pushes(), from.X, from.Y);
    PushCell(call.World(), kingdom, player.Account.Id, call.Pushes(), to.X, to.Y);
    return Ack(true);
  });

  table.On<rpc::GetMarkers>([](CallContext& call, const Void&) {
    call.World().KingdomOf(call.CurrentPlayer()).NoteCity(call.CurrentPlayer());
    KingdomMarkersList reply;
    reply.Markers = call.World().KingdomOf(call.CurrentPlayer()).Markers(call.CurrentPlayer().Account.Id);
    return reply;
  });
  // One marker per cell; a marker off the map, with an overlong comment or beyond the limit is refused.
  table.On<rpc::SetMarker>([](CallContext& call, const KingdomMarkerRequest& request) {
    auto& markers = call.World().KingdomOf(call.CurrentPlayer()).Markers(call.CurrentPlayer().Account.Id);
    if (!request.Location || !OnMap(*request.Location) || request.Comment.Value().size() > kMaxMarkerComment) {
      return Ack(false, ErrorMessageId::InvalidRequest);
    }
    const auto at =
        std::ranges::find_if(markers, [&](const auto& marker) { return *marker->Location == *request.Location; });
    // The limit is the player's boost of landmark places.
    const auto limit = BoostValue(call.CurrentPlayer(), BoostKind::LandmarkMaxAmount);
    if (at == markers.end() && markers.size() >= limit) return Ack(false, ErrorMessageId::InvalidRequest);
    auto marker = MakeRef<KingdomMarker>();
    marker->Location = request.Location;
    marker->Type = request.Type;
    marker->Comment = request.Comment;
    marker->MarkerObjectId = static_cast<std::int32_t>(markers.size()) + 1;
    if (at == markers.end()) {
      markers.push_back(marker);
    } else {
      *at = marker;
    }
    return Ack(true);
  });
  table.On<rpc::DeleteMarker>([](CallContext& call, const KingdomLocation& location) {
    auto& markers = call.World().KingdomOf(call.CurrentPlayer()).Markers(call.CurrentPlayer().Account.Id);
    std::erase_if(markers, [&](const auto& marker) { return *marker->Location == location; });
    return Ack(true);
  });

  table.On<rpc::StartArmyMarch>([](CallContext& call, const StartArmyMarchRequest& request) {
    return StartMarch(call, MarchKind::ArmyMarch, request.ArmyChars);
  });
  table.On<rpc::StartEspionageMarch>([](CallContext& call, const StartEspionageMarchRequest& request) {
    return StartMarch(call, MarchKind::SpyMarch, request.ArmyChars);
  });

  table.On<rpc::GetIncomingMarches>([](CallContext& call, const Void&) {
    IncomingAttacksList reply;
    call.World().KingdomOf(call.CurrentPlayer()).NoteCity(call.CurrentPlayer());
    const auto self = call.CurrentPlayer().Account.Id;
    for (const auto& flight : call.World().KingdomOf(call.CurrentPlayer()).Flights()) {
      if (flight.Target != self) continue;
      if (auto* owner = call.World().FindPlayer(flight.Owner)) {
        reply.IncomingAttacks.push_back(
            Incoming(IncomingAttackChangeAction::IncomingAttackAppeared, flight, *owner).Data);
      }
    }
    return reply;
  });

  // Four kingdoms in a square. Players start in the first; the second takes newcomers, the third is full and the
  // fourth lies in another region.
  table.On<rpc::GetKingdomsList>([](CallContext& call, const Void&) {
    KingdomsList reply;
    for (const auto& place : kKingdoms) {
      auto kingdom = MakeRef<KingdomInfoCropped>();
      kingdom->KingdomId = place.Id;
      kingdom->GeographyInfo = MakeRef<KingdomGeographyInfoCropped>();
      kingdom->GeographyInfo->X = place.X;
      kingdom->GeographyInfo->Y = place.Y;
      kingdom->GeographyInfo->Region = place.Region;
      kingdom->GeographyInfo->Level = place.Level;
      kingdom->Stats = MakeRef<KingdomStats>();
      kingdom->Stats->CreationTimeInUTC = DateTime(2026, 1, 1).Ticks() + place.Id * TimeSpan::FromDays(30).Ticks();
      // The full kingdom's 5,000 stand for lords whom the sandbox does not play.
      kingdom->Stats->KingdomPopulation = (place.Full ? 5000 : 0) + call.World().Population(place.Id);
      kingdom->Stats->AverageTopInfluence = AverageTopInfluence(call, place.Id);
      reply.List.push_back(kingdom);
    }
    // The sandbox's own alliance leads the first kingdom.
    const auto& oaks = call.World().Alliances().Fellowship(StarterCity::Kingdom).Info;
    auto top = MakeRef<AllianceInfoCropped>();
    top->AllianceId = oaks->AllianceId;
    top->AllianceName = oaks->AllianceName;
    top->AllianceTag = oaks->AllianceTag;
    top->AllianceBanner = oaks->AllianceBanner;
    top->Language = oaks->Language;
    top->ActualKingdom = StarterCity::Kingdom;
    reply.List.front()->TopAlliance = top;
    return reply;
  });
  table.On<rpc::GetReasonsForBlockUserMigration>([](CallContext& call, const UserMigrateRequest& request) {
    UserMigrateResponce reply;
    reply.CantMigrateReasons = MigrationBlocks(call.CurrentPlayer(), request.DestinationKingdom);
    return reply;
  });
  // The city moves to the same spot of the other kingdom, or the nearest free one, and the card is spent.
  table.On<rpc::MoveToDifferentKingdom>([](CallContext& call, const KingdId& kingdom) {
    if (!MigrationBlocks(call.CurrentPlayer(), kingdom.Id).empty()) return Ack(false, ErrorMessageId::InvalidRequest);
    return Migrate(call, kingdom.Id, true);
  });
  // A tester's move, past every block but an unknown kingdom or the player's own; only on a server that grants
  // cheats.
  table.On<rpc::Cheat_MoveToDifferentKingdomIgnoringPrereqs>([](CallContext& call, const KingdId& kingdom) {
    const bool known = std::ranges::find(kKingdoms, kingdom.Id, &KingdomPlace::Id) != std::end(kKingdoms);
    if (!call.World().GrantsCheats() || !known || kingdom.Id == call.CurrentPlayer().State->MyKingdom) {
      return Ack(false, ErrorMessageId::InvalidRequest);
    }
    return Migrate(call, kingdom.Id, false);
  });
}

}  // namespace orbisk::sandbox
