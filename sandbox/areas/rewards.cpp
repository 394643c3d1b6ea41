// The free rewards: the daily check-in calendar, remembered per player. A check-in counts once per UTC day of the
// sandbox's clock and pays the day's reward (the loot of the game data's descriptor of that day and week); a second one
// the same day is refused. The days run 1 to 7, then the next week begins. The prize
// chest of a server maintenance opens once while its time runs; later openings hold nothing. A prize chest of the
// kingdom is paid out when it is claimed by its id. The scout chest opens while it can be claimed, and is ready
// again four hours later.
#include <algorithm>

#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/free_rewards.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {
namespace {

bool CheckedInToday(const Player& player, DateTime now) {
  return player.LastCheckIn && *player.LastCheckIn == now.Date();
}

DailyBonusesData Calendar(const Player& player, DateTime now) {
  const bool open = !CheckedInToday(player, now);
  // While today's check-in is open, the day shown is the one it will take; after it, the one just taken.
  const std::int32_t day = open ? player.CheckIns : player.CheckIns - 1;
  DailyBonusesData calendar;
  calendar.CurrentDay = day % 7 + 1;
  calendar.CurrentWeek = day / 7 + 1;
  calendar.CanCheckInToday = open;
  return calendar;
}

// What the maintenance prize chest holds.
const std::pair<const char*, std::int64_t> kMaintenancePrize[] = {
    {"CardTimeBoost_1h", 2}, {"Booster1", 1}, {"CardFood_10K", 1}};
// What a prize chest of the kingdom and the scout chest hold.
const std::pair<const char*, std::int64_t> kCustomPrize[] = {
    {"CardWood_10K", 2}, {"CardTimeBoost_1h", 3}, {"Gold", 100}};
const std::pair<const char*, std::int64_t> kScoutChest[] = {{"CardFood_1K", 3}, {"CardWood_1K", 2}};
constexpr TimeSpan kScoutChestEvery = TimeSpan::FromHours(4);

template <std::size_t N>
Ref<LootBag> BagOf(const std::pair<const char*, std::int64_t> (&items)[N]) {
  auto bag = MakeRef<LootBag>();
  for (const auto& [id, count] : items) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id;
    item->Count = static_cast<std::uint64_t>(count);
    bag->Items.push_back(item);
  }
  return bag;
}

bool SameGuid(const Ref<ProtoGuid>& a, const ProtoGuid& b) {
  return a && a->FirstPart == b.FirstPart && a->SecondPart == b.SecondPart;
}

const TimerStepKind<std::int32_t> kScoutChestReady("Rewards.ScoutChestReady",
                                                   [](SandboxWorld&, Player& owner, const std::int32_t&,
                                                      const TimerInfo&,
                                                      Outbox& pushes) { ReadyScoutChest(owner, pushes); });

}  // namespace

void GiveRegistrationBonus(Player& player, DateTime now) {
  auto& prizes = player.State->CustomPrizes;
  if (!prizes) prizes = MakeRef<UserCustomPrizesList>();
  auto prize = MakeRef<CustomPrizeChest>();
  prize->CustomPrizeChestKind = static_cast<std::int32_t>(CustomPrizeChestKind::RegistrationBonus);
  prize->Contents = BagOf(kCustomPrize);
  prize->Uid = MakeRef<ProtoGuid>();
  prize->Uid->FirstPart = player.Account.Id;
  prize->Uid->SecondPart = now.Ticks() + static_cast<std::int64_t>(prizes->Prizes.size());
  prizes->Prizes.push_back(prize);
}

void GrantCustomPrize(Player& player, DateTime now, Outbox& pushes) {
  GiveRegistrationBonus(player, now);
  const auto& prize = player.State->CustomPrizes->Prizes.back();
  CustomPrizeChestStateChangedNotification changed;
  changed.Id = prize->Uid;
  changed.NewState = prize;
  pushes.Push<push::CustomPrizeChestStateChanged>(changed);
}

void ReadyScoutChest(Player& player, Outbox& pushes) {
  auto chest = MakeRef<LokiChestState>();
  chest->CanClaim = true;
  player.State->LokiChestState = chest;
  pushes.Push<push::LokiChestChanged>(chest);
}

ORBISK_SANDBOX_HANDLERS(Rewards) {
  table.On<rpc::OpenMaintenancePrizeChest>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    LootAck reply;
    if (player.State->MaintenancePrizeUtcEnd <= call.Now().Ticks()) return reply;
    player.State->MaintenancePrizeUtcEnd = 0;
    reply.Result = MakeRef<LootBag>();
    InventoryItems changed;
    for (const auto& [id, count] : kMaintenancePrize) {
      ChangeInventory(player, id, count, call.Now(), changed);
      auto item = MakeRef<InventoryItem>();
      item->Itemid = id;
      item->Count = static_cast<std::uint64_t>(count);
      reply.Result->Items.push_back(item);
    }
    call.Push<push::InventoryChanged>(changed);
    return reply;
  });
  table.On<rpc::ClaimCustomPrizeChest>([](CallContext& call, const ProtoGuid& uid) {
    auto& player = call.CurrentPlayer();
    BoolAck reply;
    auto& prizes = player.State->CustomPrizes;
    const auto found = prizes ? std::ranges::find_if(prizes->Prizes,
                                                     [&](const Ref<CustomPrizeChest>& prize) {
                                                       return prize && SameGuid(prize->Uid, uid);
                                                     })
                              : decltype(prizes->Prizes.begin()){};
    if (!prizes || found == prizes->Prizes.end()) {
      reply.ErrorMessageId = ErrorMessageId::ItemNotFound;
      return reply;
    }
    if ((*found)->Contents)
      PayBag(player, call.World().GameData().Bundle(), *(*found)->Contents, call.Now(), call.Pushes());
    prizes->Prizes.erase(found);
    reply.Result = true;
    return reply;
  });
  table.On<rpc::OpenLokiChest>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    LootAck reply;
    const auto& chest = player.State->LokiChestState;
    if (!chest || !chest->CanClaim) return reply;
    reply.Result = BagOf(kScoutChest);
    PayBag(player, call.World().GameData().Bundle(), *reply.Result, call.Now(), call.Pushes());
    auto next = MakeRef<LokiChestState>();
    next->OpenTimer =
        call.World()
            .Timers()
            .Start(player, TimerKind::DailyChestOpen, call.Now(), kScoutChestEvery, call.Pushes(), kScoutChestReady(0))
            ->Id;
    player.State->LokiChestState = next;
    call.Push<push::LokiChestChanged>(next);
    return reply;
  });
  table.On<rpc::GetDailyBonuses>(
      [](CallContext& call, const Void&) { return Calendar(call.CurrentPlayer(), call.Now()); });
  table.On<rpc::CheckIn>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    BoolAck reply;
    if (CheckedInToday(player, call.Now())) {
      reply.Result = false;
      reply.ErrorMessageId = ErrorMessageId::ChestIsNotReady;
      return reply;
    }
    // The day's reward: the loot of the day's descriptor, week by week; a week past the data pays nothing.
    const auto calendar = Calendar(player, call.Now());
    const auto& days = call.World().GameData().Bundle().DailyBonuses;
    const auto index =
        static_cast<std::size_t>(calendar.CurrentWeek - 1) * 7 + static_cast<std::size_t>(calendar.CurrentDay - 1);
    if (index < days.size() && days[index])
      PayLoot(player, call.World().GameData().Bundle(), days[index]->LootId.Value(), call.Now(), call.Pushes());
    ++player.CheckIns;
    player.LastCheckIn = call.Now().Date();
    reply.Result = true;
    return reply;
  });
}

}  // namespace orbisk::sandbox
