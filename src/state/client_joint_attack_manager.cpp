/*
 * Keeps the number of open joint attacks and a change stamp per attack up to date from server
 * pushes, and tells listeners through two events. A state push brings the new count with it, while
 * a rank push either zeroes the count or requests the whole list and takes its size. Both store
 * the count before they fire, so a listener reads the new value.
 */
#include "state/client_joint_attack_manager.h"

#include <utility>

#include "core/errors.h"
#include "core/monotonic_clock.h"
#include "net/action_service_client.h"

namespace orbisk {

ClientJointAttackManager::ClientJointAttackManager(const Lifetime& lifetime, Clock now, RpcSource rpc)
    : _lifetime(lifetime),
      _now(std::move(now)),
      _rpc(std::move(rpc)),
      _stateChanged(lifetime, "Exception while firing event ClientJointAttackManager->JointAttackNumberChanged: {0}"),
      _rankChanged(lifetime, "Exception while firing event ClientJointAttackManager->AllianceMemberRankChanged: {0}") {}

std::int64_t ClientJointAttackManager::GetLastTimeChanged(const MarchId& id) const {
  const auto found = _jointAttacks.find(id);
  return found == _jointAttacks.end() ? 0 : found->second;
}

std::shared_ptr<IPromiseTask<Ref<JointAttackInfo>>> ClientJointAttackManager::RequestJointAttakInfo(
    const Ref<MarchId>& id) {
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The joint attacks have no connection to send requests on");
  return rpc->GetJointAttackInfo(id);
}

void ClientJointAttackManager::JointAttackStateChanged(const Ref<JointAttackStateChangedNotification>& changed) {
  _jointAttackCount = changed->CurrentNumberOfAttacks;
  // Whole seconds, the fraction dropped towards zero.
  if (changed->JointAttackId) _jointAttacks[*changed->JointAttackId] = _now().Ticks() / TicksPerSecond;
  // Fires even for a push without an id: no stamp is written then, and the listener gets an empty
  // Ref, as after a rank change.
  _stateChanged.Fire(changed->JointAttackId);
}

void ClientJointAttackManager::AllianceMemberRankChanged(const Ref<AllianceMemberStatusNotification>& status) {
  if (status->NewRank == AllianceMemberRank::NotAMember || status->NewRank == AllianceMemberRank::UndefinedRank) {
    _jointAttackCount = 0;
    _rankChanged.Fire({});
    return;
  }
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The joint attacks have no connection to send requests on");
  // The old count stands until the reply arrives; an empty reply counts as 0.
  rpc->GetAllJointAttacks({})->Then(_lifetime, [this](const Ref<JointAttacksList>& list) {
    _jointAttackCount = list ? static_cast<std::int32_t>(list->Infos.size()) : 0;
    _rankChanged.Fire({});
  });
}

void ClientJointAttackManager::ListernJointAttackStateChange(const Lifetime& lifetime,
                                                             std::function<void(const Ref<MarchId>&)> listener) {
  // The first subscription copies the listener and the second moves it, so the order matters:
  // moving first would leave nothing to copy.
  _stateChanged.Subscribe(lifetime, listener);
  _rankChanged.Subscribe(lifetime, std::move(listener));
}

}  // namespace orbisk
