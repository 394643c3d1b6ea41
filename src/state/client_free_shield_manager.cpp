/*
 * Turns the last activation, the game clock and the game data's cooldown into a countdown in whole
 * seconds. SecondsPastCooldown does the arithmetic, and both CanApplyFreeShield and SecondsLeft
 * read its sign, so the two agree at the boundary.
 */
#include "state/client_free_shield_manager.h"

#include "core/monotonic_clock.h"
#include "core/numeric.h"
#include "gamedata/game_data_storage.h"

namespace orbisk {

ClientFreeShieldManager::ClientFreeShieldManager(const Lifetime& lifetime, Clock now, DataSource data)
    : AClientManager(lifetime), _now(std::move(now)), _data(std::move(data)), _stateChanged(lifetime) {}

void ClientFreeShieldManager::OnFreeShieldStateChanged(
    const Ref<FreeShieldActivationTicksChangedNotification>& changed) {
  _lastActivation = changed->LastActivationTicks;
  _stateChanged.Fire();
}

void ClientFreeShieldManager::SubscribeOnFreeChestStateChanged(const Lifetime& lifetime,
                                                               std::function<void()> handler) {
  _stateChanged.Subscribe(lifetime, std::move(handler));
}

std::int64_t ClientFreeShieldManager::CooldownTicks() const {
  const GameDataStorage* data = _data ? _data() : nullptr;
  return data ? data->GetGameConsts().FreeShieldCooldown.Ticks() / TicksPerSecond : 0;
}

std::int64_t ClientFreeShieldManager::SecondsPastCooldown() const {
  // The cooldown goes from whole seconds back to ticks to be added to the activation. With a
  // cooldown of 60 s and an activation 20.4 s ago the result is -39.6, rounded to -40, and
  // SecondsLeft answers 40.
  const TimeSpan end = TimeSpan(_lastActivation) +
                       TimeSpan(SaturatingCast<std::int64_t>(static_cast<double>(CooldownTicks()) * TicksPerSecond));
  const double seconds = (TimeSpan(_now().Ticks()) - end).TotalSeconds();
  return SaturatingCast<std::int64_t>(RoundHalfEven(seconds));
}

std::optional<std::int64_t> ClientFreeShieldManager::SecondsLeft() const {
  const std::int64_t past = SecondsPastCooldown();
  // Half a second past the end rounds to 0, which still counts as cooldown: the answer is 0, not
  // none.
  if (past >= 1) return std::nullopt;
  return -past;
}

}  // namespace orbisk
