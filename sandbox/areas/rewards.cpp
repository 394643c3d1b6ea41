// The free rewards and the report lists: a calendar on its first day that can be checked in, a check-in that is
// always taken, and report lists that hold nothing yet.
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"

namespace orbisk::sandbox {

ORBISK_SANDBOX_HANDLERS(Rewards) {
  table.On<rpc::GetDailyBonuses>([](CallContext&, const Void&) {
    DailyBonusesData reply;
    reply.CurrentDay = 1;
    reply.CurrentWeek = 1;
    reply.CanCheckInToday = true;
    return reply;
  });
  table.On<rpc::CheckIn>([](CallContext&, const Void&) {
    BoolAck reply;
    reply.Result = true;
    return reply;
  });
  table.On<rpc::GetReports>([](CallContext&, const ReportRangeRequest&) { return ReportContainer{}; });
  table.On<rpc::GetSystemReports>([](CallContext&, const ReportRangeRequest&) { return ReportContainer{}; });
}

}  // namespace orbisk::sandbox
