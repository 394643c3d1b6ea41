// The free rewards: the daily check-in calendar, remembered per player. A check-in counts once per UTC day of the
// sandbox's clock; a second one the same day is refused. The days run 1 to 7, then the next week begins. The prize
// chest of a server maintenance opens once while its time runs; later openings hold nothing.
#include "protocol/messages.h"
#include "sandbox/call_context.h"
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

}  // namespace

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
    ++player.CheckIns;
    player.LastCheckIn = call.Now().Date();
    reply.Result = true;
    return reply;
  });
}

}  // namespace orbisk::sandbox
