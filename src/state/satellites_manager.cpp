/*
 * Keeps the satellite list in step with the server and turns each push into events. Initialize
 * replaces the whole list from one reply; OnSatelliteChanged compares a pushed record with the
 * held one of the same id, edits the list first and fires afterwards, so listeners that read the
 * manager see the new state. Ownership and alliance membership are asked through _isPlayer and
 * _alliances at each call and are not stored here.
 */
#include "state/satellites_manager.h"

#include <algorithm>
#include <utility>

#include "engine/scene/task_await.h"
#include "net/action_service_client.h"
#include "state/alliances_manager.h"

namespace orbisk {

SatellitesManager::SatellitesManager(const Lifetime& lifetime, RpcSource rpc, IsPlayer isPlayer,
                                     const AlliancesManager& alliances)
    : AClientManager(lifetime),
      _rpc(std::move(rpc)),
      _isPlayer(std::move(isPlayer)),
      _alliances(alliances),
      _listenersOnSatelliteChanged(lifetime,
                                   "Exception while firing event SatellitesManager -> NotifySatelliteChanged: {0}"),
      _listenersOnSatelliteLosted(lifetime,
                                  "Exception while firing event SatellitesManager -> NotifySatelliteLosted: {0}"),
      _listenersOnSatelliteAdded(lifetime,
                                 "Exception while firing event SatellitesManager -> NotifySatelliteAdded: {0}"),
      _listenersOnSatelliteCaptured(lifetime,
                                    "Exception while firing event SatellitesManager -> NotifySatelliteCaptured: {0}"),
      _listenersOnSatelliteUnderAttack(
          lifetime, "Exception while firing event SatellitesManager -> NotifySatelliteUnderAttack: {0}") {}

engine::Routine SatellitesManager::Initialize() {
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) co_return;
  auto task = rpc->GetAllSatellites(MakeRef<Void>());
  // A null list empties the held one, so no earlier entries survive the reply.
  task->Then(ManagerLifetime(), [this](const Ref<RpcSatelliteList>& list) {
    _userSatellites = list ? list->List : std::vector<Ref<RpcSatelliteData>>{};
  });
  while (!task->Finished()) co_await engine::NextFrame{};
}

// A null result means that the id is not held.
Ref<RpcSatelliteData> SatellitesManager::GetRpcSatelliteDataById(std::int32_t satelliteId) const {
  const auto found = std::ranges::find_if(
      _userSatellites, [&](const Ref<RpcSatelliteData>& held) { return held && held->SatelliteId == satelliteId; });
  return found == _userSatellites.end() ? Ref<RpcSatelliteData>{} : *found;
}

int SatellitesManager::GetSiegedSatellitesCount() const {
  return static_cast<int>(
      std::ranges::count_if(_userSatellites, [](const auto& satellite) { return satellite && satellite->SiegeData; }));
}

// A besieged satellite with a current event counts both here and in GetSiegedSatellitesCount.
int SatellitesManager::GetSatelliteEventsCount() const {
  return static_cast<int>(std::ranges::count_if(
      _userSatellites, [](const auto& satellite) { return satellite && satellite->CurrentEvent; }));
}

// False when there is no siege or no starter is given, so callers may pass null.
bool SatellitesManager::BesiegedByPlayer(const Ref<SatelliteSiegeData>& siege) const {
  return siege && siege->StartedBy && _isPlayer(siege->StartedBy->UserId);
}

// One matching side is enough: a stranger's satellite besieged by an alliance member counts, and
// so does a member's satellite besieged by a stranger. Alliance ids are tested first, so a null
// one never reaches IsMyAlliance.
bool SatellitesManager::IsFrendlySatellite(const CompressedSatelliteData& satellite) const {
  const auto& siege = satellite.SiegeData;
  return BesiegedByPlayer(siege) || _isPlayer(satellite.Owner) ||
         (siege && siege->BesiegerAllianceId && _alliances.IsMyAlliance(siege->BesiegerAllianceId)) ||
         (satellite.OwnerAllianceId && _alliances.IsMyAlliance(satellite.OwnerAllianceId));
}

// Example: a push for satellite 7, not held and owned by a stranger, appends it and fires added.
// If the next push names the player as owner, changed and then captured fire; if a later one names
// a stranger again, the entry goes and lost fires.
void SatellitesManager::OnSatelliteChanged(const Ref<RpcSatelliteData>& satellite) {
  const auto found = std::ranges::find_if(_userSatellites, [&](const Ref<RpcSatelliteData>& held) {
    return held && held->SatelliteId == satellite->SatelliteId;
  });
  if (found == _userSatellites.end()) {
    _userSatellites.push_back(satellite);
    _listenersOnSatelliteAdded.Fire(satellite);
    return;
  }
  const Ref<RpcSatelliteData> old = *found;
  // Only the new owner decides, so a held satellite that was never the player's also leaves with
  // the lost event.
  if (!_isPlayer(satellite->Owner)) {
    _userSatellites.erase(found);
    _listenersOnSatelliteLosted.Fire(satellite);
    return;
  }
  const bool wasMine = _isPlayer(old->Owner);
  const bool captured = !wasMine;
  // The player's own siege raises no alarm. Requiring wasMine means captured and under attack
  // never fire for the same push.
  const bool underAttack = wasMine && satellite->SiegeData && !BesiegedByPlayer(satellite->SiegeData);
  *found = satellite;
  _listenersOnSatelliteChanged.Fire(satellite);
  if (captured) _listenersOnSatelliteCaptured.Fire(satellite);
  if (underAttack) _listenersOnSatelliteUnderAttack.Fire(satellite);
}

void SatellitesManager::SubscribeOnSatelliteChanged(const Lifetime& lifetime, Handler handler) {
  _listenersOnSatelliteChanged.Subscribe(lifetime, std::move(handler));
}

// The handler gets the pushed record, which carries the new owner, not the one that was held.
void SatellitesManager::SubscribeOnSatelliteLosted(const Lifetime& lifetime, Handler handler) {
  _listenersOnSatelliteLosted.Subscribe(lifetime, std::move(handler));
}

// Fires for pushes alone; satellites fetched by Initialize are not announced.
void SatellitesManager::SubscribeOnSatelliteAdded(const Lifetime& lifetime, Handler handler) {
  _listenersOnSatelliteAdded.Subscribe(lifetime, std::move(handler));
}

void SatellitesManager::SubscribeOnSatelliteCaptured(const Lifetime& lifetime, Handler handler) {
  _listenersOnSatelliteCaptured.Subscribe(lifetime, std::move(handler));
}

// Handlers run after those of the changed event for the same push.
void SatellitesManager::SubscribeOnSatelliteUnderAttack(const Lifetime& lifetime, Handler handler) {
  _listenersOnSatelliteUnderAttack.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
