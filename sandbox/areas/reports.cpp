// The report lists and single reports from the player's store: pages newest first, and one report by its id. An id
// the player does not hold is answered with an empty record.
#include <algorithm>

#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/report_store.h"

namespace orbisk::sandbox {
namespace {

ReportContainer Page(const Player& player, const ReportRangeRequest& range, bool system) {
  std::vector<Ref<ReportWrapperWithId>> kind;
  for (auto it = player.Reports.rbegin(); it != player.Reports.rend(); ++it) {
    if (*it && (*it)->Report && ReportStore::IsSystem((*it)->Report->ReportKind) == system) kind.push_back(*it);
  }
  const auto start = static_cast<std::size_t>(std::max(range.StartOffset, 0));
  const auto limit = static_cast<std::size_t>(std::max(range.Limit, 0));
  ReportContainer page;
  for (std::size_t i = start; i < kind.size() && i < start + limit; ++i) page.Reports.push_back(kind[i]);
  page.HasMore = start + limit < kind.size();
  return page;
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Reports) {
  table.On<rpc::GetReports>(
      [](CallContext& call, const ReportRangeRequest& range) { return Page(call.CurrentPlayer(), range, false); });
  table.On<rpc::GetSystemReports>(
      [](CallContext& call, const ReportRangeRequest& range) { return Page(call.CurrentPlayer(), range, true); });
  table.On<rpc::GetReport>([](CallContext& call, const ReportId& id) {
    const auto& reports = call.CurrentPlayer().Reports;
    const auto found = std::ranges::find_if(reports, [&](const auto& stored) { return stored->ReportId == id.Id; });
    return found == reports.end() ? ReportWrapperWithId{} : **found;
  });
}

}  // namespace orbisk::sandbox
