/*
 * Keeps the latest VIP status as a whole and replaces it with each push, which passes through
 * analytics, storage, the level-up window and the listeners in that order. The queries work from
 * the held status: the VIP counts as active while the status has a timer, and the boosts of its
 * level decide which daily quests finish by themselves. The points are not part of the status but
 * are read from the inventory.
 */
#include "state/client_vip_status_manager.h"

#include <algorithm>
#include <utility>

#include "gamedata/game_data_storage.h"
#include "services/analytics/analytics.h"
#include "state/client_inventory.h"

namespace orbisk {
namespace {

// The VIP boost that finishes daily quests of each kind.
constexpr std::pair<DailyQuestKind, BoostKind> AutoFinishFlags[] = {
    {DailyQuestKind::UserQuest, BoostKind::AutoCompleteQuestsFlag},
    {DailyQuestKind::AllianceQuest, BoostKind::AutoCompleteClanQuestsFlag},
    {DailyQuestKind::PremiumQuest, BoostKind::AutoCompleteVipQuestsFlag},
};

}  // namespace

ClientVipStatusManager::ClientVipStatusManager(const Lifetime& lifetime, IStateUi& ui, const ClientInventory& inventory,
                                               DataSource data, TimerSeconds timerSeconds)
    : _ui(ui),
      _inventory(inventory),
      _data(std::move(data)),
      _timerSeconds(std::move(timerSeconds)),
      _changed(lifetime, "Exception while firing event ClientVipStatusManager->VipStatusChanged: {0}",
               {.Guard = FireGuard::None}) {}

void ClientVipStatusManager::VipStatusChanged(const Ref<VipStatus>& status) {
  // Worked out before _status is replaced, as the old level is gone afterwards. Going from level 4
  // to 5 counts, while a new timer at level 5 does not.
  const bool levelChanged = _status && status && _status->VipLevel != status->VipLevel;
  // Reduces a status to what analytics needs, for the old and the new one alike. No status gives
  // default facts, and a timer that _timerSeconds does not know counts as 0 seconds left.
  const auto facts = [this](const Ref<VipStatus>& vip) {
    Analytics::VipStatusFacts result;
    if (!vip) return result;
    result.Level = vip->VipLevel;
    result.HasTimer = static_cast<bool>(vip->VipTimer);
    if (vip->VipTimer && _timerSeconds) result.SecondsLeft = _timerSeconds(vip->VipTimer).value_or(0);
    return result;
  };
  Analytics::LogVipStatusChangedEvent(facts(_status), facts(status));
  _status = status;
  if (levelChanged) _ui.OpenVipLevelUp(status);
  _changed.Fire(_status);
}

void ClientVipStatusManager::ListenVipStatusChange(const Lifetime& lifetime,
                                                   std::function<void(const Ref<VipStatus>&)> handler) {
  _changed.Subscribe(lifetime, std::move(handler));
}

std::uint64_t ClientVipStatusManager::VipPoints() const { return _inventory.Get("VipPoints"); }

// The quest kind is turned into a boost kind, which is then sought among the boosts of the current
// level: AllianceQuest, for instance, needs AutoCompleteClanQuestsFlag with the value 1. The first
// boost of that kind decides, and a quest kind without a table entry or absent game data gives
// false.
bool ClientVipStatusManager::CanAutoFinishQuest(DailyQuestKind kind) const {
  if (!VipStatusIsActive()) return false;
  const auto flag = std::ranges::find(AutoFinishFlags, kind, &std::pair<DailyQuestKind, BoostKind>::first);
  if (flag == std::end(AutoFinishFlags)) return false;
  const GameDataStorage* data = _data ? _data() : nullptr;
  if (!data) return false;
  // The activity check above has already ruled out a null _status.
  const auto descriptor = data->GetVipDescriptorByLevel(_status->VipLevel);
  for (const auto& boost : descriptor->Boosts) {
    if (boost && boost->Kind == flag->second) return boost->Value == 1;
  }
  return false;
}

}  // namespace orbisk
