/*
 * Writes a player's reports about alliances: one for each usable invitation of a new player, one
 * on joining and one on leaving. Each function builds a wrapper with its kind and time, fills the
 * one part that belongs to the kind and hands it to ReportStore::Add with the caller's outbox.
 */
#include "sandbox/first_reports.h"

#include "sandbox/report_store.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox::FirstReports {
namespace {

ReportWrapper Report(ReportKind kind, DateTime now) {
  ReportWrapper report;
  report.ReportKind = static_cast<std::int32_t>(kind);
  report.UtcTicks = now.Ticks();
  return report;
}

}  // namespace

void WriteNewPlayer(SandboxWorld& world, Player& player, Outbox& pushes) {
  auto& alliances = world.Alliances();
  for (const auto& invite : alliances.InvitationsOf(StarterCity::Kingdom, player.Account.Id, world.Now())) {
    // An invitation that is null, names no alliance or names one that Find does not know is passed
    // over, and the others still get their reports.
    const auto* alliance = invite && invite->AllianceId ? alliances.Find(*invite->AllianceId) : nullptr;
    if (!alliance) continue;
    ReportWrapper report = Report(ReportKind::AllianceInvitationReportKind, world.Now());
    report.AllianceInvitationReport = MakeRef<AllianceInvitationReport>();
    report.AllianceInvitationReport->InviterAlliance = MakeRef<AllianceInfo>(*alliance->Info);
    ReportStore::Add(player, report, pushes);
  }
}

void WriteJoined(Player& player, const Ref<AllianceInfo>& alliance, DateTime now, Outbox& pushes) {
  if (!alliance) return;
  ReportWrapper report = Report(ReportKind::AllianceJoinedReportKind, now);
  report.AllianceJoinedReport = MakeRef<AllianceJoinedReport>();
  // A new AllianceInfo is made from the given one, so later changes to that object's own fields do
  // not alter the report.
  report.AllianceJoinedReport->AllianceInfo = MakeRef<AllianceInfo>(*alliance);
  ReportStore::Add(player, report, pushes);
}

void WriteLeft(Player& player, const Ref<AllianceInfo>& alliance, DateTime now, Outbox& pushes) {
  if (!alliance) return;
  ReportWrapper report = Report(ReportKind::AllianceLeftReportKind, now);
  report.AllianceLeftReport = MakeRef<AllianceLeftReport>();
  report.AllianceLeftReport->FormerAlliance = MakeRef<AllianceInfo>(*alliance);
  ReportStore::Add(player, report, pushes);
}

}  // namespace orbisk::sandbox::FirstReports
