/*
 * Keeps the report that Init hands over and answers the layout's questions about it. Init drops
 * the cached viewer before it rebinds, so the first binder that goes through Reports() builds a
 * new one and the later ones share it.
 */
#include "ui/widgets/game/a_report_content.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "state/report_viewer_of.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void AReportContent::Describe(engine::Members<AReportContent>& members) {
  members.Property("ReportType", [](const AReportContent& self) { return static_cast<int>(self.ReportType()); })
      .ForCode();
}

void AReportContent::Init(const Ref<ReportWrapper>& report) {
  _report = report;
  // The accessors are made again for each report: the player's record in them is the one signed in now.
  _viewer.reset();
  MakeBindReadyAndRebindAll();
}

ReportKind AReportContent::ReportType() const {
  return _report ? static_cast<ReportKind>(_report->ReportKind) : ReportKind::FieldReportKind;
}

ReportWrapperEx AReportContent::Reports() const {
  if (!_viewer) {
    // The icons live in a member so that the address given to ReportViewerOf stays valid after
    // this call.
    _icons.emplace(WidgetServices::Icons());
    _viewer = ReportViewerOf(State(), Game::HasData() ? &Game::Data() : nullptr, &*_icons);
  }
  return ReportWrapperEx(*_viewer);
}

void AReportSideContent::Describe(engine::Members<AReportSideContent>& members) {
  members.Base<AReportContent>()
      .Property("type", &AReportSideContent::_type)
      .Property("IsInitiator", &AReportSideContent::IsInitiator)
      .ForCode();
}

bool AReportSideContent::IsInitiator() const {
  if (!_report) return false;
  const bool left = _type == ReportContentType::Left;
  switch (static_cast<ReportKind>(_report->ReportKind)) {
    case ReportKind::MonsterReportKind:
    case ReportKind::ReinforcementReportKind:
    case ReportKind::TradeReportKind: return left;
    // Both answers must agree: with a player who is not on the initiator's side, Left gives true
    // == false, so false, and Right gives false == false, so true.
    default: return left == Reports().IsMeOrSameClan(*_report, true);
  }
}

}  // namespace orbisk
