// The free rewards: the daily check-in calendar, remembered per player. A check-in counts once per UTC day of the
// sandbox's clock; a second one the same day is refused. The days run 1 to 7, then the next week begins.
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"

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

}  // namespace

ORBISK_SANDBOX_HANDLERS(Rewards) {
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
