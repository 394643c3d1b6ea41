/*
 * Keeps the table of the player's marches and sends the requests that start or recall them. Update
 * changes _map and _order together, passes timers on to the game's timer table and then fires the
 * change event; the counts and lookups only read. Lookups that could match several marches walk
 * _order, so the one known longest wins. A request writes nothing to the table, so a new march
 * counts only after an Update has brought it.
 */
#include "state/map/map_user_marches_manager.h"

#include <algorithm>

#include "core/errors.h"
#include "core/log.h"
#include "game/timer_manager.h"
#include "net/action_service_client.h"
#include "protocol/map/march_visuals.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/map/map_user_data_provider.h"
#include "state/player_state.h"

namespace orbisk {

namespace {

// Compares coordinates, not objects; a null first location matches no cell, so callers need not
// test theirs.
bool SameCell(const Ref<KingdomLocation>& a, const KingdomLocation& b) { return a && a->X == b.X && a->Y == b.Y; }

// The message carries its state as a plain integer, hence the cast before the search.
bool InState(const MarchInfo& march, std::initializer_list<MarchState> states) {
  return std::ranges::find(states, static_cast<MarchState>(march.MarchState)) != states.end();
}

bool OfKind(const MarchInfo& march, MarchKind kind) { return march.MarchKind == static_cast<std::int32_t>(kind); }

}  // namespace

MapUserMarchesManager::MapUserMarchesManager(MapContext& context)
    : _context(context),
      _onChaged(context.Lifetime(), "Exception while firing event MapUserMarchesManager->OnChaged: {0}") {}

// Each entry takes the path of a single update, so one list can add, replace and remove marches
// and fires the event once per applied entry. Marches the list does not name stay.
void MapUserMarchesManager::Update(const Marches& marches) {
  for (const auto& march : marches) Update(march);
}

void MapUserMarchesManager::Update(const Ref<MarchInfo>& info) {
  // Without an id there is no key to store the march under, so such an entry is dropped before any
  // timer is touched.
  if (!info || !info->MarchId) return;
  const MarchId id = *info->MarchId;
  TimerManager* timers = _context.GameProvider().Timers();
  auto stored = _map.find(id);
  // The old timer's id is known only from the stored entry, so it is removed before that entry is
  // replaced or erased.
  if (stored != _map.end() && stored->second->TimerInfo && stored->second->TimerInfo->Id && timers) {
    timers->RemoveTimer(*stored->second->TimerInfo->Id);
  }
  if (info->MarchState == static_cast<std::int32_t>(MarchState::Returned)) {
    // A return for a march that was not in the table fires nothing, so a repeated one is harmless
    // to subscribers.
    if (stored == _map.end()) return;
    _map.erase(stored);
    // Both containers must lose the id together: the lookups call _map.at for each id in _order,
    // which throws on a missing key.
    std::erase(_order, id);
    // Fired after the removal, so handlers that read the counts or lists no longer see this march.
    _onChaged.Fire(info);
    return;
  }
  if (info->TimerInfo && info->TimerInfo->FinishTime == info->TimerInfo->StartTime) return;
  if (timers && info->TimerInfo) timers->AddTimer(info->TimerInfo);
  // Tested before the assignment below, which can rehash the map and invalidate the iterator. A
  // known march keeps its place in _order; one that left and comes back goes to the end.
  if (stored == _map.end()) _order.push_back(id);
  _map[id] = info;
  _onChaged.Fire(info);
}

void MapUserMarchesManager::SubscribeOnChanged(const Lifetime& lifetime,
                                               ManagerEvent<Ref<MarchInfo>>::Handler handler) {
  _onChaged.Subscribe(lifetime, std::move(handler));
}

template <class Predicate>
int MapUserMarchesManager::CountIf(Predicate predicate) const {
  // Entries are dereferenced without a null test because Update stores only non-null infos.
  return static_cast<int>(std::ranges::count_if(_map, [&](const auto& entry) { return predicate(*entry.second); }));
}

// Counts marches on the move or fighting a monster. Trade convoys are left out and have their own
// count in ResourceMarchesCount, so a convoy moving forward adds to that number and not to this
// one.
int MapUserMarchesManager::MarchesCount() const {
  return CountIf([](const MarchInfo& march) {
    return InState(march, {MarchState::MovingForward, MarchState::MovingBackward, MarchState::MovingInJointAttack,
                           MarchState::FightingMonster}) &&
           !OfKind(march, MarchKind::TradeConvoyMarch);
  });
}

int MapUserMarchesManager::GarrisonsCount() const {
  return CountIf([](const MarchInfo& march) { return InState(march, {MarchState::Gathering}); });
}

int MapUserMarchesManager::ReinforcingCount() const {
  return CountIf([](const MarchInfo& march) { return InState(march, {MarchState::Reinforcing}); });
}

int MapUserMarchesManager::SatelliteSiegesCount() const {
  return CountIf([](const MarchInfo& march) { return InState(march, {MarchState::SiegingSatelliteCity}); });
}

int MapUserMarchesManager::ResourceMarchesCount() const {
  return CountIf([](const MarchInfo& march) {
    return OfKind(march, MarchKind::TradeConvoyMarch) &&
           InState(march, {MarchState::MovingForward, MarchState::MovingBackward});
  });
}

// Every stored march uses up the limit, whatever its state or kind, convoys and garrisons
// included.
std::int64_t MapUserMarchesManager::AvailableMarchesCount() const {
  const auto limit = _context.GameProvider().State().BoostsBag().GetCurrentValue(BoostKind::MarchesNumberValue);
  // Count is unsigned, so both sides become signed before the subtraction: a limit of 3 with 5
  // marches gives -2 instead of wrapping to a huge number.
  return static_cast<std::int64_t>(limit) - static_cast<std::int64_t>(Count());
}

Ref<MarchInfo> MapUserMarchesManager::GetMarchInfo(const Ref<MarchId>& id) const {
  if (!id) return {};
  auto found = _map.find(*id);
  return found == _map.end() ? Ref<MarchInfo>() : found->second;
}

// Matches the destination whatever the march's state, so a march already on its way back is still
// found at the cell it was sent to. Null when none matches.
Ref<MarchInfo> MapUserMarchesManager::GetMarchInfoAt(const KingdomLocation& location) const {
  for (const auto& id : _order) {
    const auto& march = _map.at(id);
    if (SameCell(march->DestinationLocation, location)) return march;
  }
  return {};
}

// Unlike GetMarchInfoAt, follows the direction of travel: a march from (3, 4) to (8, 9) is found
// at (8, 9) on the way out and at (3, 4) once it is MovingBackward.
Ref<MarchInfo> MapUserMarchesManager::GetPlayerMarchToLocation(const KingdomLocation& location) const {
  for (const auto& id : _order) {
    const auto& march = _map.at(id);
    const bool back = march->MarchState == static_cast<std::int32_t>(MarchState::MovingBackward);
    if (SameCell(back ? march->SourceLocation : march->DestinationLocation, location)) return march;
  }
  return {};
}

// Rests on GetMarchInfoAt, so it shares its match by destination and its choice of the longest
// known march.
Ref<MarchVisualData> MapUserMarchesManager::GetEngagedMarchAt(const KingdomLocation& location) const {
  const auto march = GetMarchInfoAt(location);
  if (!march) return {};
  return MarchVisuals::FromOwnMarch(*march, _context.UserData().UserAllianceId());
}

Ref<MarchInfo> MapUserMarchesManager::GetMarchWithTimer(const TimerId& timer, bool all) const {
  for (const auto& id : _order) {
    const auto& march = _map.at(id);
    // A march may have no timer, or a timer without an id; both are passed over before the ids are
    // compared by value.
    if (!march->TimerInfo || !march->TimerInfo->Id || !(*march->TimerInfo->Id == timer)) continue;
    if (all && !IsPlayerMarch(march->MarchId)) continue;
    return march;
  }
  return {};
}

// Ownership is read from the user id inside the march id, so the march need not be in the table. A
// null id belongs to nobody.
bool MapUserMarchesManager::IsPlayerMarch(const Ref<MarchId>& id) const {
  return id && _context.UserData().IsPlayer(id->UserId);
}

// Appends in _order without clearing, so a caller reusing a vector must empty it first. The infos
// are shared with the table, not copied.
MapUserMarchesManager::Marches& MapUserMarchesManager::GetList(Marches& result) const {
  for (const auto& id : _order) result.push_back(_map.at(id));
  return result;
}

// Adds a log line for when the acknowledgement arrives, tied to the context's lifetime, and
// returns the same task so that the caller can add its own continuation.
MapUserMarchesManager::AckTask MapUserMarchesManager::Logged(AckTask task, const char* message) {
  task->Then(_context.Lifetime(), [message](const Ref<BoolAck>&) { Log::Message(message); });
  return task;
}

namespace {

// Turns a missing connection into an exception at the call, before anything is sent, so callers
// get either a task or the error.
ActionServiceClient& RpcOf(const GameContextProvider& provider) {
  ActionServiceClient* rpc = provider.Rpc();
  if (!rpc) throw InvalidOperationError("The marches have no connection to send requests on");
  return *rpc;
}

}  // namespace

MapUserMarchesManager::AckTask MapUserMarchesManager::StartMarch(MarchKind kind, const Ref<ArmyState>& army,
                                                                 const Ref<KingdomLocation>& destination, bool withHero,
                                                                 const Ref<AllianceHallId>&) {
  auto& rpc = RpcOf(_context.GameProvider());
  auto chars = MakeRef<MarchArmyCharacteristics>();
  chars->Army = army;
  chars->Destination = destination;
  chars->WithHero = withHero;
  // ArmyMarch alone takes the army request; any other kind goes out as an espionage march with the
  // same characteristics.
  if (kind == MarchKind::ArmyMarch) {
    auto request = MakeRef<StartArmyMarchRequest>();
    request->ArmyChars = chars;
    return Logged(rpc.StartArmyMarch(request), "START MARCH DONE");
  }
  auto request = MakeRef<StartEspionageMarchRequest>();
  request->ArmyChars = chars;
  return Logged(rpc.StartEspionageMarch(request), "START MARCH DONE");
}

MapUserMarchesManager::AckTask MapUserMarchesManager::StartReinfocementMarsh(const Ref<ArmyState>& army,
                                                                             const Ref<KingdomLocation>&, bool withHero,
                                                                             const Ref<MarchTargetId>& target) {
  auto request = MakeRef<StartReinforcementMarchRequest>();
  request->Army = army;
  // The receiver is named by the target id, not by a cell.
  request->ReceiverId = target;
  request->WithHero = withHero;
  return Logged(RpcOf(_context.GameProvider()).StartReinforcementMarch(request), "START MARSH DONE");
}

MapUserMarchesManager::AckTask MapUserMarchesManager::AttackMonster(const Ref<KingdomLocation>& destination,
                                                                    HeroAttackType attackType) {
  auto request = MakeRef<StartHeroMarchRequest>();
  request->Destination = destination;
  request->HeroAttackType = attackType;
  return Logged(RpcOf(_context.GameProvider()).StartHeroMarch(request), "START MARSH DONE");
}

MapUserMarchesManager::AckTask MapUserMarchesManager::StartTradeConvoyMarch(
    const Ref<StartTradeConvoyRequest>& request) {
  return Logged(RpcOf(_context.GameProvider()).StartTradeConvoy(request), "START MARCH DONE");
}

MapUserMarchesManager::AckTask MapUserMarchesManager::StartAHTradeConvoyMarch(const Ref<AllianceHallId>& hall,
                                                                              const Ref<UserId>& receiver,
                                                                              const Ref<LootBag>& resources) {
  auto request = MakeRef<StartAHTradeConvoyRequest>();
  request->From = hall;
  request->TransferTo = receiver;
  request->LootToTransfer = resources;
  return Logged(RpcOf(_context.GameProvider()).StartAHConvoy(request), "START MARCH DONE");
}

MapUserMarchesManager::AckTask MapUserMarchesManager::RecallMarch(const Ref<MarchId>& id) {
  // The task is returned as it comes, without the log line the start requests add.
  return RpcOf(_context.GameProvider()).RecallMarch(id);
}

}  // namespace orbisk
