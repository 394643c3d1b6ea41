// ClientJointAttackManager: how many joint attacks are open in the player's alliance, and per joint attack the
// second of its last state push, which screens read as a change stamp to tell whether a record they hold is stale.
// The joint-attack records themselves are fetched on demand and never kept. Stamps are never removed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "core/promise_task.h"
#include "gamedata/local_ticks.h"
#include "protocol/messages.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"

namespace orbisk {

class ActionServiceClient;

class ClientJointAttackManager final {
 public:
  using Clock = std::function<LocalTicks()>;

  // `now` stamps the state pushes. The requests, when given, must live as long as the manager.
  ClientJointAttackManager(const Lifetime& lifetime, Clock now, RpcSource rpc);

  // The snapshot's alliance tips: the count of open joint attacks, 0 without tips.
  void SetState(const Ref<AllianceNumberTips>& tips) {
    _jointAttackCount = tips ? tips->NumberOfActiveJointAttacks : 0;
  }
  std::int32_t JointAttackCount() const noexcept { return _jointAttackCount; }
  // The stamp of that joint attack's last state push, in whole seconds since the year 1; 0 for one never pushed.
  std::int64_t GetLastTimeChanged(const MarchId& id) const;

  // Sends the request and hands back its task; nothing is stored. InvalidOperationError without requests.
  std::shared_ptr<IPromiseTask<Ref<JointAttackInfo>>> RequestJointAttakInfo(const Ref<MarchId>& id);

  // The push JointAttackStateChanged: the count and the attack's stamp, then the event with its id.
  void JointAttackStateChanged(const Ref<JointAttackStateChangedNotification>& changed);
  // The push AllianceRankChanged: without membership the count is 0 at once; with one it is re-read from the server
  // and the event fires on the reply. Either way the event carries no id. InvalidOperationError without requests
  // when a request is needed.
  void AllianceMemberRankChanged(const Ref<AllianceMemberStatusNotification>& status);

  // The listener gets the id of the changed joint attack, or none after a rank change.
  void ListernJointAttackStateChange(const Lifetime& lifetime, std::function<void(const Ref<MarchId>&)> listener);

 private:
  Lifetime _lifetime;
  Clock _now;
  RpcSource _rpc;
  ManagerEvent<Ref<MarchId>> _stateChanged;
  ManagerEvent<Ref<MarchId>> _rankChanged;
  std::unordered_map<MarchId, std::int64_t> _jointAttacks;
  std::int32_t _jointAttackCount = 0;
};

}  // namespace orbisk
