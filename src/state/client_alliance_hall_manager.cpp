/*
 * Keeps three maps by hall id, for records, storages and reinforcements, and updates them from
 * replies and pushes. Requests go out through Rpc(), and their replies are handled on the
 * manager's lifetime. Pushes about holder, tax or shield state find the record with Held and
 * change it in place before firing. Storages and reinforcements pass through the two-argument
 * overloads, which store the value and tell the listeners. A new hall list replaces the records
 * only; the other two maps keep their contents.
 */
#include "state/client_alliance_hall_manager.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "engine/scene/task_await.h"
#include "gamedata/alliance_hall_tax_helper.h"
#include "net/action_service_client.h"
#include "protocol/city/resource_type_ex.h"

namespace orbisk {

// Both sources are kept as functions and asked at each use, so no client or game data pointer is
// held between calls.
ClientAllianceHallManager::ClientAllianceHallManager(const Lifetime& lifetime, RpcSource rpc, DataSource data)
    : AClientManager(lifetime),
      _rpc(std::move(rpc)),
      _data(std::move(data)),
      _listenersOnAHCaptured(lifetime,
                             "Exception while firing event ClientAllianceHallManager->NotifyAllianceHallCaptured: {0}"),
      _listenersOnAHConvoyUpdated(
          lifetime, "Exception while firing event ClientAllianceHallManager->OnAllianceHallConvoyUpdated: {0}"),
      _listenersOnAHTaxChanged(lifetime,
                               "Exception while firing event ClientAllianceHallManager->OnAllianceHallTaxChanged: {0}"),
      _listenersOnAHTaxChangeAvailable(
          lifetime, "Exception while firing event ClientAllianceHallManager->OnAHCanSetTaxChanged: {0}"),
      _listenersOnAHResourcesChanged(
          lifetime, "Exception while firing event ClientAllianceHallManager->OnAllianceHallResourcesChanged: {0}"),
      _listenersOnAHStatesChanged(lifetime,
                                  "Exception while firing event ClientAllianceHallManager->OnAHStateChanged: {0}"),
      _listenersOnAHReinforcementChanged(
          lifetime, "Exception while firing event ClientAllianceHallManager->OnAHReinforcementsChanged: {0}") {}

engine::Routine ClientAllianceHallManager::Initialize() {
  // GetAllianceHalls would throw without a connection, so the check lets start-up end quietly with
  // an empty list.
  if (!CurrentRpc(_rpc)) co_return;
  auto task = GetAllianceHalls();
  while (!task->Finished()) co_await engine::NextFrame{};
}

// The reference is meant for immediate use; each request asks for the client again, since the
// connection may have changed.
ActionServiceClient& ClientAllianceHallManager::Rpc() const {
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The alliance halls have no connection to send requests on");
  return *rpc;
}

const Ref<AllianceHallEssentialInfo>& ClientAllianceHallManager::GetAllianceHallInfo(const AllianceHallId& id) const {
  return _allianceHalls.At(id);
}

// A null id and an unknown hall both give none, where GetAllianceHallInfo throws for an unknown
// one.
Ref<AllianceHallEssentialInfo> ClientAllianceHallManager::FindAllianceHallInfo(const Ref<AllianceHallId>& id) const {
  if (!id) return {};
  const auto* found = _allianceHalls.Find(*id);
  return found ? *found : Ref<AllianceHallEssentialInfo>{};
}

// Returns a pointer into the map, so it must not be kept across a change of the list. A null
// record counts as missing, which lets callers dereference the result after one check.
Ref<AllianceHallEssentialInfo>* ClientAllianceHallManager::Held(const Ref<AllianceHallId>& id) {
  if (!id) return nullptr;
  auto* found = _allianceHalls.Find(*id);
  return found && *found ? found : nullptr;
}

bool ClientAllianceHallManager::ShieldIsUp(const Ref<AllianceHallId>& hallId) const {
  if (!IsInited()) return false;
  Ref<AllianceHallEssentialInfo> hall;
  if (hallId) {
    hall = FindAllianceHallInfo(hallId);
  } else if (!_allianceHalls.Empty()) {
    // The check for an empty list above is needed because front() on an empty container is
    // undefined.
    hall = _allianceHalls.Entries().front().second;
  }
  // The record keeps the state as a number, hence the cast. An unknown hall counts as having no
  // shield.
  return hall && hall->AllianceHallKindState == static_cast<std::int32_t>(AllianceHallState::ShieldsUp);
}

Ref<LootBag> ClientAllianceHallManager::GetAllianceHallResources(const Ref<AllianceHallId>& hallId) const {
  if (!hallId) return {};
  const auto* found = _allianceHallStorages.Find(*hallId);
  return found ? *found : Ref<LootBag>{};
}

Ref<InventoryItem> ClientAllianceHallManager::GetAllianceHallResource(const Ref<AllianceHallId>& hallId,
                                                                      ResourceType type) const {
  // The storage is searched by the item id that belongs to the resource type. Null items are
  // passed over and the first match wins.
  const Ref<LootBag> storage = GetAllianceHallResources(hallId);
  if (!storage) return {};
  const std::string itemId = ResourceTypeEx::ToItemId(type);
  const auto found = std::ranges::find_if(
      storage->Items, [&](const Ref<InventoryItem>& item) { return item && item->Itemid.Value() == itemId; });
  return found == storage->Items.end() ? Ref<InventoryItem>{} : *found;
}

// A null pointer differs from a pointer to an empty list: the latter means that the hall was
// updated and no reinforcements came. The pointer leads into the map, so copy what must outlast
// the next update.
const ClientAllianceHallManager::Reinforcements* ClientAllianceHallManager::GetAllianceHallReinforcements(
    const Ref<AllianceHallId>& hallId) const {
  return hallId ? _ahReinforcements.Find(*hallId) : nullptr;
}

bool ClientAllianceHallManager::GetAllianceHallForDeposite(const KingdomLocation& location,
                                                           Ref<AllianceHallEssentialInfo>& hallInfo) const {
  // Cleared first, so that a failure does not leave the caller's earlier hall in the output.
  hallInfo = nullptr;
  const IGameDataStorage* data = _data ? _data() : nullptr;
  if (!data) return false;
  hallInfo = AllianceHallTaxHelper::GetTerritoryHall(_allianceHalls.Values(), location, *data);
  return static_cast<bool>(hallInfo);
}

std::shared_ptr<IPromiseTask<Ref<AllAllianceHalls>>> ClientAllianceHallManager::GetAllianceHalls() {
  auto task = Rpc().GetAllAllianceHalls(MakeRef<Void>());
  task->Then(ManagerLifetime(), [this](const Ref<AllAllianceHalls>& all) {
    // The old list stays readable until the reply arrives. Clearing comes before the null check,
    // so an empty reply also empties the list.
    _allianceHalls.Clear();
    if (!all) return;
    for (const auto& hall : all->Infos) {
      // The id sits two levels down, and each level is checked before it is dereferenced; a hall
      // without an id cannot be keyed and is left out.
      if (hall && hall->Info && hall->Info->HallId) _allianceHalls.Set(*hall->Info->HallId, hall);
    }
  });
  return task;
}

void ClientAllianceHallManager::UpdateAllianceHallResources(const Ref<AllianceHallId>& hallId) {
  auto request = MakeRef<GetAHResourceStorageRequest>();
  request->HallId = hallId;
  // The id is captured by value because the reply comes after this call has returned, when the
  // caller's reference may be gone. The overload then stores and announces the fetched storage
  // just like a pushed one.
  Rpc().GetAHResourceStorage(request)->Then(
      ManagerLifetime(), [this, hallId](const Ref<LootBag>& loot) { UpdateAllianceHallResources(hallId, loot); });
}

void ClientAllianceHallManager::UpdateAHReinforcement(const Ref<AllianceHallId>& hallId) {
  auto request = MakeRef<GetAHReinforcementsRequest>();
  request->HallId = hallId;
  Rpc().GetAHReinforcements(request)->Then(ManagerLifetime(), [this, hallId](const Ref<AllAHReinforcementsList>& all) {
    // A null reply is stored as an empty list, so the hall afterwards counts as fetched.
    UpdateAHReinforcement(hallId, all ? all->Reinforcements : Reinforcements{});
  });
}

void ClientAllianceHallManager::UpdateAllianceHallResources(const Ref<AllianceHallId>& hallId,
                                                            const Ref<LootBag>& loot) {
  if (!hallId) return;
  // The hall is not looked up in the list, so a storage is kept even for a hall that is absent
  // from it. A null storage is stored too and reads like one never fetched.
  _allianceHallStorages.Set(*hallId, loot);
  _listenersOnAHResourcesChanged.Fire(hallId, loot);
}

void ClientAllianceHallManager::UpdateAHReinforcement(const Ref<AllianceHallId>& hallId, const Reinforcements& list) {
  if (!hallId) return;
  // Stored before firing, so a handler that asks for the hall's reinforcements gets the new list.
  _ahReinforcements.Set(*hallId, list);
  _listenersOnAHReinforcementChanged.Fire(hallId, list);
}

void ClientAllianceHallManager::OnAllianceHallCaptured(const Ref<AllianceHallCapturedNotification>& captured) {
  auto* hall = Held(captured->HallId);
  // A hall without a record ends here with no event, so handlers can rely on finding the hall they
  // are told of.
  if (!hall || !(*hall)->Info) return;
  // Both holder fields are written from the same source, so they cannot name different alliances.
  // A capture without alliance info clears both.
  const auto& alliance = captured->AllianceInfoCropped;
  (*hall)->Info->CapturedBy = alliance ? alliance->AllianceId : Ref<AllianceId>{};
  (*hall)->Info->AllianceInfoCropped = alliance;
  _listenersOnAHCaptured.Fire(captured->HallId);
}

// Nothing is stored for convoys; the march goes straight to the listeners.
void ClientAllianceHallManager::OnAllianceHallConvoyUpdated(const Ref<AllianceHallConvoyUpdatedNotification>& convoy) {
  _listenersOnAHConvoyUpdated.Fire(convoy->MarchInfo);
}

void ClientAllianceHallManager::OnAllianceHallTaxChanged(const Ref<AllianceHallTaxChangedNotification>& changed) {
  auto* hall = Held(changed->HallId);
  // As with a capture, an unlisted hall causes no event. For a listed one the tax and the time of
  // its change are updated together before the listeners run.
  if (!hall || !(*hall)->Info) return;
  (*hall)->Info->CurrentTax = changed->NewTax;
  (*hall)->LastTaxChangeUTCTicks = changed->TaxChangeTicks;
  _listenersOnAHTaxChanged.Fire(changed->HallId, changed->NewTax);
}

void ClientAllianceHallManager::OnAHTaxChangeAvailable(
    const Ref<AllianceHallTaxChangeAvailableNotification>& available) {
  _listenersOnAHTaxChangeAvailable.Fire(available->HallId);
}

void ClientAllianceHallManager::OnAllianceHallResourcesChanged(
    const Ref<AllianceHallResourcesChangedNotification>& changed) {
  // The push carries the complete new storage, so it replaces the old one without a request.
  UpdateAllianceHallResources(changed->HallId, changed->NewStorageState);
}

void ClientAllianceHallManager::OnAHStateChanged(const Ref<AllianceHallsStateChangedNotification>& changed) {
  // One state applies to all the named halls. With 3 ids of which 1 is not in the list, two
  // records change and the event fires once; it fires even if none matches.
  for (const auto& id : changed->HallIds) {
    if (auto* hall = Held(id)) (*hall)->AllianceHallKindState = changed->AllianceHallState;
  }
  _listenersOnAHStatesChanged.Fire(static_cast<AllianceHallState>(changed->AllianceHallState));
}

void ClientAllianceHallManager::OnAHReinforcementsChanged(
    const Ref<AllianceHallReinforcementsChangedNotification>& changed) {
  // This overload only sends the request: the old list stays readable until the reply, and without
  // a connection the call throws.
  UpdateAHReinforcement(changed->HallId);
}

void ClientAllianceHallManager::SubscribeOnAHCaptured(const Lifetime& lifetime,
                                                      ManagerEvent<Ref<AllianceHallId>>::Handler handler) {
  _listenersOnAHCaptured.Subscribe(lifetime, std::move(handler));
}

void ClientAllianceHallManager::SubscribeOnAHConvoyUpdated(const Lifetime& lifetime,
                                                           ManagerEvent<Ref<MarchInfo>>::Handler handler) {
  _listenersOnAHConvoyUpdated.Subscribe(lifetime, std::move(handler));
}

// The tax passed along is already in the hall's record when the handler runs.
void ClientAllianceHallManager::SubscribeOnAHTaxChanged(
    const Lifetime& lifetime, ManagerEvent<Ref<AllianceHallId>, std::int32_t>::Handler handler) {
  _listenersOnAHTaxChanged.Subscribe(lifetime, std::move(handler));
}

void ClientAllianceHallManager::SubscribeOnAHTaxChangeAvailable(const Lifetime& lifetime,
                                                                ManagerEvent<Ref<AllianceHallId>>::Handler handler) {
  _listenersOnAHTaxChangeAvailable.Subscribe(lifetime, std::move(handler));
}

// Fires for fetched and pushed storages alike, and the storage may be null.
void ClientAllianceHallManager::SubscribeOnAHResourcesChanged(
    const Lifetime& lifetime, ManagerEvent<Ref<AllianceHallId>, Ref<LootBag>>::Handler handler) {
  _listenersOnAHResourcesChanged.Subscribe(lifetime, std::move(handler));
}

// The handler is given the new state but not the halls concerned, so it has to read again the
// halls it shows.
void ClientAllianceHallManager::SubscribeOnAHStatesChanged(const Lifetime& lifetime,
                                                           ManagerEvent<AllianceHallState>::Handler handler) {
  _listenersOnAHStatesChanged.Subscribe(lifetime, std::move(handler));
}

// The handler receives the full list for the hall, not the difference from the former one.
void ClientAllianceHallManager::SubscribeOnAHReinforcementsChanged(
    const Lifetime& lifetime, ManagerEvent<Ref<AllianceHallId>, Reinforcements>::Handler handler) {
  _listenersOnAHReinforcementChanged.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
