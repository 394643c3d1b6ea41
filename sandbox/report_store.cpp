/*
 * Keeps reports in the player's own list and derives the unread counts from it afresh, so there is
 * no tally to hold in step.
 */
#include "sandbox/report_store.h"

#include "sandbox/methods.h"

namespace orbisk::sandbox::ReportStore {

bool IsSystem(std::int32_t kind) { return kind > 999; }

ReportStats UnreadCounts(const Player& player) {
  ReportStats stats;
  for (const auto& stored : player.Reports) {
    if (!stored || stored->IsRead || !stored->Report) continue;
    if (IsSystem(stored->Report->ReportKind)) {
      ++stats.UnreadSystemReports;
    } else {
      ++stats.UnreadReports;
    }
  }
  return stats;
}

std::uint64_t Add(Player& player, const ReportWrapper& report, Outbox& pushes) {
  auto stored = MakeRef<ReportWrapperWithId>();
  stored->Report = MakeRef<ReportWrapper>(report);
  // Counted up before use: after a last id of 7 this report gets 8.
  stored->ReportId = ++player.LastReportId;
  stored->IsRead = false;
  player.Reports.push_back(stored);
  ReportAcquiredNotification acquired;
  acquired.ReportKind = report.ReportKind;
  acquired.ReportId = stored->ReportId;
  // Counted after the push_back, so the announced numbers already include this report.
  acquired.ReportStats = MakeRef<ReportStats>(UnreadCounts(player));
  pushes.Push<push::ReportAcquired>(acquired);
  return stored->ReportId;
}

}  // namespace orbisk::sandbox::ReportStore
