// ClientFreeShieldManager: when the player last used the free shield, and whether its cooldown has passed. It is
// never queued for start-up, so it never becomes inited.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/signal.h"
#include "gamedata/local_ticks.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"

namespace orbisk {

class GameDataStorage;

class ClientFreeShieldManager final : public AClientManager {
 public:
  using Clock = std::function<LocalTicks()>;
  using DataSource = std::function<const GameDataStorage*()>;

  ClientFreeShieldManager(const Lifetime& lifetime, Clock now, DataSource data);

  void SetLastFreeShieldActivation(std::int64_t ticks) noexcept { _lastActivation = ticks; }
  std::int64_t LastFreeShieldActivation() const noexcept { return _lastActivation; }
  // The push FreeShieldActivationTicksChanged: stores the time, then notifies.
  void OnFreeShieldStateChanged(const Ref<FreeShieldActivationTicksChangedNotification>& changed);
  // For the caller's lifetime.
  void SubscribeOnFreeChestStateChanged(const Lifetime& lifetime, std::function<void()> handler);

  // The cooldown in whole seconds (despite the name); 0 without game data.
  std::int64_t CooldownTicks() const;
  // True once the cooldown has passed by more than half a second.
  bool CanApplyFreeShield() const { return SecondsPastCooldown() > 0; }
  // The whole seconds of cooldown left, for the screen's countdown; none once it has passed.
  std::optional<std::int64_t> SecondsLeft() const;

 private:
  // Now minus the end of the cooldown, rounded to whole seconds, halves to even.
  std::int64_t SecondsPastCooldown() const;

  Clock _now;
  DataSource _data;
  std::int64_t _lastActivation = 0;
  Signal<> _stateChanged;
};

}  // namespace orbisk
