/*
 * Derives what the gacha screen shows from the spin counter, the waiting loot, the opened flag and
 * the time of the last free spin. Nothing derived is stored: each question reads those fields
 * again, with the game data and clock of that moment. Pushes and snapshot setters change the
 * fields, while the two requests only send and wait for the reply.
 */
#include "state/client_gacha_chest_manager.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "net/action_service_client.h"
#include "services/analytics/analytics.h"
#include "state/state_ui.h"

namespace orbisk {

ClientGachaChestManager::ClientGachaChestManager(const Lifetime& lifetime, IStateUi& ui, RpcSource rpc, DataSource data,
                                                 Clock now)
    : AClientManager(lifetime),
      _lifetime(lifetime),
      _ui(ui),
      _rpc(std::move(rpc)),
      _data(std::move(data)),
      _now(std::move(now)),
      _onChestStateChanged(lifetime) {}

std::int32_t ClientGachaChestManager::CurrentSpin() const {
  // Both sources count finished spins from 0 and the game data's entries are asked for from 1. A
  // counter of 3 gives spin 4, and 12 is held to 9 and gives 10.
  const std::int32_t made = LootWaits() ? _currentState->AcquiredAtSpin : _currentGachaSpin;
  return std::clamp(made, 0, 9) + 1;
}

ItemRarityKind ClientGachaChestManager::CurrentLootRarity() const {
  return LootWaits() ? static_cast<ItemRarityKind>(_currentState->AcquiredRarity) : ItemRarityKind{};
}

GachaState ClientGachaChestManager::CurrentGachaState() const {
  // Waiting loot comes before the counter: even at spin 0 the chest must be opened and claimed
  // first.
  if (LootWaits()) return _currnetChestIsOpened ? GachaState::CanClaim : GachaState::CanOpen;
  return _currentGachaSpin == 0 ? GachaState::CanBuyForFree : GachaState::CanBuyForGold;
}

Ref<ChestSpinChars> ClientGachaChestManager::CurrentSpinChars() const {
  const GameDataStorage* data = _data ? _data() : nullptr;
  return data ? data->GetGachaSpinCharsForSpin(CurrentSpin()) : nullptr;
}

std::uint64_t ClientGachaChestManager::CostForOpenGachaChest() const {
  const auto spin = CurrentSpinChars();
  return spin ? spin->SpinCost : 0;
}

std::vector<Ref<ChestSpinProbability>> ClientGachaChestManager::ChansesForCurrentSpin() const {
  const auto spin = CurrentSpinChars();
  return spin ? spin->ProbabilityList : std::vector<Ref<ChestSpinProbability>>{};
}

std::string ClientGachaChestManager::TimeToNewFreeChest() const {
  const GameDataStorage* data = _data ? _data() : nullptr;
  // Whole seconds of the cooldown, the fraction dropped.
  const std::int64_t cooldown = data ? data->GetGameConsts().FreeGachaChestCooldown.Ticks() / kTicksPerSecond : 0;
  const LocalTicks end = _lastFreeActivationTiks.AddSeconds(cooldown);
  // Negative while the cooldown runs. With a cooldown of 300 s and a free spin 100 s ago this is
  // -200, and the text shows 200 s. At 0 the text is still a time, and it turns empty from 1 on.
  const std::int64_t seconds = (_now ? _now() : LocalTicks()).Subtract(end).TotalSeconds();
  if (seconds >= 1) return {};
  return DataFormatEx::ToTimeString(-seconds, false);
}

void ClientGachaChestManager::ListenGachaChestStateChanged(const Lifetime& lifetime, std::function<void()> handler) {
  _onChestStateChanged.Subscribe(lifetime, std::move(handler));
}

void ClientGachaChestManager::SetCurrentGachaSpin(std::int32_t spin) {
  _currentGachaSpin = spin;
  // The two other snapshot setters fire nothing, so handlers called here see only what those have
  // stored by now.
  _onChestStateChanged.Fire();
}

void ClientGachaChestManager::OnGachaStateUpdated(const Ref<GachaChestDataUpdatedNotification>& updated) {
  _currentGachaSpin = updated->CurrentSpinNumber;
  _lastFreeActivationTiks = LocalTicks(updated->LastFreeChestActivationTicks);
  _onChestStateChanged.Fire();
}

void ClientGachaChestManager::OnGachaChastAvailableToClaim(const Ref<GachaChestAvailableLootState>& state) {
  // Stored before the report, because CurrentSpin and CostForOpenGachaChest read it: the analytics
  // then name the spin that produced this loot and its cost, not the next spin. A state without
  // loot ends the waiting, is not reported and still fires.
  _currentState = state;
  if (LootWaits()) {
    std::vector<Analytics::Amount> loot;
    for (const auto& item : _currentState->AcquiredLoot->Items) {
      if (item) loot.push_back({item->Itemid.Value(), item->Count});
    }
    Analytics::LogMagicChest(CurrentSpin(), CostForOpenGachaChest(), loot);
  }
  _onChestStateChanged.Fire();
}

ActionServiceClient& ClientGachaChestManager::Rpc() const {
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The gacha chest has no connection to send requests on");
  return *rpc;
}

void ClientGachaChestManager::Send(const std::shared_ptr<IPromiseTask<Ref<BoolAck>>>& task) {
  // Bound to the manager's lifetime, as the handler uses `this`. A missing ack counts as a refusal
  // and shows the default message id.
  task->Then(_lifetime, [this](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) _ui.ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
    _currnetChestIsOpened = false;
  });
}

void ClientGachaChestManager::BuyGachaChest() { Send(Rpc().OpenGachaChest({})); }

void ClientGachaChestManager::ClaimGachaChest() { Send(Rpc().ClaimGachaChest({})); }

void ClientGachaChestManager::OpenGachaChest() {
  // Moves CurrentGachaState from CanOpen to CanClaim while loot waits; without loot the flag does
  // not affect it.
  _currnetChestIsOpened = true;
  _onChestStateChanged.Fire();
}

}  // namespace orbisk
