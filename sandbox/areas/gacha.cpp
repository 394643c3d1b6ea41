// The gacha chest: a series of spins. The first spin of a series is free; each further one costs the gold that the
// game data set for it, until the free spin returns (the game constant's cooldown after the last free one) and the
// series starts over. A spin draws a rarity by the odds of its entry and holds three materials of that rarity until
// they are claimed; a second spin before the claim is refused. Each change pushes the series' state and the loot
// that waits.
#include <algorithm>
#include <random>

#include "gamedata/game_consts_provider.h"
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {
namespace {

constexpr std::int32_t kMaterialKinds = 8;
constexpr std::size_t kLootSize = 3;

// The entry at the spin's place, or the last one for a spin past the list.
Ref<ChestSpinChars> SpinChars(const GDBundle& data, std::int32_t spin) {
  if (data.ChestSpinChars.empty()) return nullptr;
  const auto index = static_cast<std::size_t>(std::max(spin, 1) - 1);
  return data.ChestSpinChars[std::min(index, data.ChestSpinChars.size() - 1)];
}

std::int32_t DrawRarity(const ChestSpinChars& chars, std::mt19937_64& random) {
  double roll = std::uniform_real_distribution<double>(0, 1)(random);
  std::int32_t last = 1;
  for (const auto& chance : chars.ProbabilityList) {
    if (!chance || chance->Probability <= 0) continue;
    last = chance->RarityLevel;
    if (roll < chance->Probability) return chance->RarityLevel;
    roll -= chance->Probability;
  }
  return last;
}

Ref<LootBag> MaterialsOf(std::int32_t rarity, std::mt19937_64& random) {
  std::vector<std::int32_t> kinds(kMaterialKinds);
  for (std::int32_t i = 0; i < kMaterialKinds; ++i) kinds[static_cast<std::size_t>(i)] = i + 1;
  std::shuffle(kinds.begin(), kinds.end(), random);
  auto bag = MakeRef<LootBag>();
  for (std::size_t i = 0; i < kLootSize; ++i) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = "Material" + std::to_string(kinds[i]) + "_" + std::to_string(rarity);
    item->Count = kLootSize - i;
    bag->Items.push_back(item);
  }
  return bag;
}

void PushSeries(CallContext& call, const UserFullState& state) {
  GachaChestDataUpdatedNotification series;
  series.LastFreeChestActivationTicks = state.LastFreeGachaActivationTicks;
  series.CurrentSpinNumber = state.CurrentGachaSpinNumber;
  call.Push<push::GachaChestStateUpdated>(series);
}

bool LootWaits(const UserFullState& state) {
  return state.CurrentUnclaimedGachaLoot && state.CurrentUnclaimedGachaLoot->AcquiredLoot;
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Gacha) {
  table.On<rpc::OpenGachaChest>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    auto& state = *player.State;
    if (LootWaits(state)) return BoolAcks::Of(false, ErrorMessageId::GachaChestNotYetClaimed);
    const auto& data = call.World().GameData().Bundle();
    const auto cooldown = GameConstsProvider::Construct(data.Consts).FreeGachaChestCooldown;
    // The free spin has come back: the series starts over.
    if (state.CurrentGachaSpinNumber > 0 && call.Now().Ticks() >= state.LastFreeGachaActivationTicks + cooldown.Ticks())
      state.CurrentGachaSpinNumber = 0;
    const std::int32_t spin = state.CurrentGachaSpinNumber;
    const auto chars = SpinChars(data, spin + 1);
    if (!chars) return BoolAcks::Of(false, ErrorMessageId::ItemNotFound);
    if (spin == 0) {
      state.LastFreeGachaActivationTicks = call.Now().Ticks();
    } else {
      if (InventoryCount(player, "Gold") < chars->SpinCost) return BoolAcks::Of(false, ErrorMessageId::NotEnoughGold);
      InventoryItems changed;
      ChangeInventory(player, "Gold", -static_cast<std::int64_t>(chars->SpinCost), call.Now(), changed);
      call.Push<push::InventoryChanged>(changed);
    }
    std::mt19937_64 random(static_cast<std::uint64_t>(call.Now().Ticks()) ^
                           static_cast<std::uint64_t>(player.Account.Id));
    auto won = MakeRef<GachaChestAvailableLootState>();
    won->AcquiredRarity = DrawRarity(*chars, random);
    won->AcquiredLoot = MaterialsOf(won->AcquiredRarity, random);
    won->AcquiredAtSpin = spin;
    state.CurrentUnclaimedGachaLoot = won;
    state.CurrentGachaSpinNumber = spin + 1;
    PushSeries(call, state);
    call.Push<push::GachaChestAvailableToClaim>(won);
    return BoolAcks::Of(true);
  });
  table.On<rpc::ClaimGachaChest>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    auto& state = *player.State;
    if (!LootWaits(state)) return BoolAcks::Of(false, ErrorMessageId::GachaChestNothingToClaim);
    PayBag(player, call.World().GameData().Bundle(), *state.CurrentUnclaimedGachaLoot->AcquiredLoot, call.Now(),
           call.Pushes());
    auto none = MakeRef<GachaChestAvailableLootState>();
    none->AcquiredAtSpin = state.CurrentUnclaimedGachaLoot->AcquiredAtSpin;
    state.CurrentUnclaimedGachaLoot = nullptr;
    call.Push<push::GachaChestAvailableToClaim>(none);
    PushSeries(call, state);
    return BoolAcks::Of(true);
  });
}

}  // namespace orbisk::sandbox
