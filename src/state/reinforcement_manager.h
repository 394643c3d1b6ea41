// ReinforcementManager: the reinforcements other players have stationed in the player's city. Fetched once at
// start-up, then kept by the pushes. Its event is unguarded: a failing listener ends the firing and its exception
// reaches whoever delivered the change (the push dispatcher, or the reply's dispatching), which logs it.
#pragma once

#include <functional>
#include <vector>

#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"

namespace orbisk {

class ActionServiceClient;

class ReinforcementManager final : public AClientManager {
 public:
  // The requests, when given, must live as long as the manager.
  ReinforcementManager(const Lifetime& lifetime, RpcSource rpc);

  int StationedReinforcementsCount() const noexcept { return static_cast<int>(_reinforcementsList.size()); }
  const std::vector<Ref<ReinforcementEntry>>& StationedReinforcementsList() const noexcept {
    return _reinforcementsList;
  }
  // The first entry whose march's guid equals that of `id`, or none.
  Ref<ReinforcementEntry> GetReinforcementInfo(const Ref<MarchId>& id) const;

  // Fetches the stationed reinforcements and ends in the first frame after the reply was applied. Without requests
  // it throws InvalidOperationError at its first step.
  engine::Routine Initialize() override;

  // The push ReceivedReinforcementUpdated: an arrival is appended unless held, an update moves the entry to the end,
  // a departure removes it; the event fires in every case.
  void OnStationedReinforcementsUpdated(const Ref<ReinforcementNotification>& changed);
  // The push AllReinforcementsUpdated: fetches the list again. InvalidOperationError without requests.
  void OnAllReinforcementsUdated();

  void ListenStationedReinforcementsChange(const Lifetime& lifetime, std::function<void()> listener);

 private:
  std::shared_ptr<IPromiseTask<Ref<ReinforcementsList>>> Fetch();

  RpcSource _rpc;
  ManagerEvent<> _stationedReinforcemetsListeners;
  std::vector<Ref<ReinforcementEntry>> _reinforcementsList;
};

}  // namespace orbisk
