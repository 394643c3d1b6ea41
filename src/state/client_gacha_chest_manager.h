// ClientGachaChestManager: the player's gacha chest: the series counter of spins, the last free spin and the loot
// that waits to be claimed, plus whether the player has opened the waiting chest on screen (known only here). From
// these and the game data it derives the chest's step, the current spin with its cost and odds, and the time left
// until the free spin returns. The change of state itself always arrives by push.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "core/ref.h"
#include "core/signal.h"
#include "gamedata/local_ticks.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/rpc_source.h"

namespace orbisk {

class GameDataStorage;
class IStateUi;

enum class GachaState : std::int32_t { CanBuyForFree = 0, CanBuyForGold = 1, CanOpen = 2, CanClaim = 3 };
ORBISK_ENUM_NAMES(GachaState, CanBuyForFree, CanBuyForGold, CanOpen, CanClaim)

class ClientGachaChestManager final : public AClientManager {
 public:
  using DataSource = std::function<const GameDataStorage*()>;
  using Clock = std::function<LocalTicks()>;

  // `ui` must outlive the manager; `data` and `now` are read at each question.
  ClientGachaChestManager(const Lifetime& lifetime, IStateUi& ui, RpcSource rpc, DataSource data, Clock now);

  // Held to 1..10: the spin that produced the waiting loot, else the next one of the series.
  std::int32_t CurrentSpin() const;
  Ref<LootBag> CurrentLoot() const { return LootWaits() ? _currentState->AcquiredLoot : nullptr; }
  ItemRarityKind CurrentLootRarity() const;
  bool IsOpened() const noexcept { return _currnetChestIsOpened; }
  bool CanClaimChest() const { return _currentGachaSpin == 0 || LootWaits(); }
  GachaState CurrentGachaState() const;
  // Of the game data's entry for the current spin; 0 and none without game data or an entry.
  std::uint64_t CostForOpenGachaChest() const;
  std::vector<Ref<ChestSpinProbability>> ChansesForCurrentSpin() const;
  // Empty once the free spin has returned.
  std::string TimeToNewFreeChest() const;

  void ListenGachaChestStateChanged(const Lifetime& lifetime, std::function<void()> handler);

  // The snapshot's parts, and the pushes GachaChestStateUpdated and GachaChestAvailableToClaim.
  void SetLastFreeGachaActivationTicks(std::int64_t ticks) { _lastFreeActivationTiks = LocalTicks(ticks); }
  void SetCurrentGachaSpin(std::int32_t spin);
  void SetUnclaimedGachaLoot(const Ref<GachaChestAvailableLootState>& state) { _currentState = state; }
  void OnGachaStateUpdated(const Ref<GachaChestDataUpdatedNotification>& updated);
  void OnGachaChastAvailableToClaim(const Ref<GachaChestAvailableLootState>& state);

  // The two requests; a refusal is shown. Either reply clears the opened flag. InvalidOperationError without a
  // connection.
  void BuyGachaChest();
  void ClaimGachaChest();
  // The player opened the waiting chest on screen; sends nothing.
  void OpenGachaChest();

 private:
  bool LootWaits() const noexcept { return _currentState && _currentState->AcquiredLoot; }
  Ref<ChestSpinChars> CurrentSpinChars() const;
  void Send(const std::shared_ptr<IPromiseTask<Ref<BoolAck>>>& task);
  ActionServiceClient& Rpc() const;

  Lifetime _lifetime;
  IStateUi& _ui;
  RpcSource _rpc;
  DataSource _data;
  Clock _now;
  Signal<> _onChestStateChanged;
  LocalTicks _lastFreeActivationTiks;
  std::int32_t _currentGachaSpin = 0;
  bool _currnetChestIsOpened = false;
  Ref<GachaChestAvailableLootState> _currentState;
};

}  // namespace orbisk
