/*
 * Keeps a local list of reinforcement entries and tells listeners after each change to it. A fetch
 * replaces the whole list, at start-up or when everything is reported as updated, while single
 * notifications add, replace or remove one entry. Listeners get no data with the event, so they
 * have to read the list again through the manager.
 */
#include "state/reinforcement_manager.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "net/action_service_client.h"

namespace orbisk {

ReinforcementManager::ReinforcementManager(const Lifetime& lifetime, RpcSource rpc)
    : AClientManager(lifetime),
      _rpc(std::move(rpc)),
      _stationedReinforcemetsListeners(
          lifetime, "Exception while firing event ReinforcementManager->StationedReinforcements: {0}",
          {.Guard = FireGuard::None}) {}

Ref<ReinforcementEntry> ReinforcementManager::GetReinforcementInfo(const Ref<MarchId>& id) const {
  if (!id) return {};
  const auto found = std::ranges::find_if(_reinforcementsList, [&](const Ref<ReinforcementEntry>& entry) {
    return entry->ReinforcementId && entry->ReinforcementId->Id == id->Id;
  });
  return found == _reinforcementsList.end() ? Ref<ReinforcementEntry>{} : *found;
}

// Throws when there is no connection, which is why Initialize checks for one first. The returned
// task lets a caller wait for the reply.
std::shared_ptr<IPromiseTask<Ref<ReinforcementsList>>> ReinforcementManager::Fetch() {
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The reinforcements have no connection to send requests on");
  auto task = rpc->GetStationedReinforcements({});
  // Bound to the manager's lifetime because the callback uses this. A null reply empties the list,
  // and listeners are told either way.
  task->Then(ManagerLifetime(), [this](const Ref<ReinforcementsList>& reply) {
    _reinforcementsList = reply ? reply->Reinforcements : std::vector<Ref<ReinforcementEntry>>{};
    _stationedReinforcemetsListeners.Fire();
  });
  return task;
}

engine::Routine ReinforcementManager::Initialize() {
  // Without a connection there is nothing to fetch; the start-up goes on to the next manager.
  if (!CurrentRpc(_rpc)) co_return;
  auto task = Fetch();
  while (!task->Finished()) co_await engine::NextFrame{};
}

void ReinforcementManager::OnStationedReinforcementsUpdated(const Ref<ReinforcementNotification>& changed) {
  auto matches = [&](const Ref<ReinforcementEntry>& entry) {
    return entry->ReinforcementId == changed->ReinforcementId;
  };
  const bool held = std::ranges::any_of(_reinforcementsList, matches);
  switch (changed->Action) {
    case ReinforcementUpdateActionKind::ReinforcementArrived:
      // An arrival already in the list is ignored, so a repeated notification adds no second
      // entry.
      if (!held && changed->Data) _reinforcementsList.push_back(changed->Data);
      break;
    case ReinforcementUpdateActionKind::ReinforcementUpdated:
      // An update for an entry not held adds nothing. A held one is erased and its new data goes
      // to the end, so the order can change; without data it is just removed.
      if (held) {
        std::erase_if(_reinforcementsList, matches);
        if (changed->Data) _reinforcementsList.push_back(changed->Data);
      }
      break;
    case ReinforcementUpdateActionKind::ReinforcemntDeparted: std::erase_if(_reinforcementsList, matches); break;
  }
  // Fires for each notification, even one that left the list as it was.
  _stationedReinforcemetsListeners.Fire();
}

void ReinforcementManager::OnAllReinforcementsUdated() { Fetch(); }

void ReinforcementManager::ListenStationedReinforcementsChange(const Lifetime& lifetime,
                                                               std::function<void()> listener) {
  _stationedReinforcemetsListeners.Subscribe(lifetime, std::move(listener));
}

}  // namespace orbisk
