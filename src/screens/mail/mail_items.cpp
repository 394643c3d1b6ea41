/*
 * Sets up recycled mail rows and derives their texts and icons from the current record each time a
 * binding reads them. Init takes over the check and highlight, lets the virtual Setup store the
 * record, and rebinds; the click listeners are dropped last, so the list has to add its own after
 * Init. Report rows also need a viewer for most of what they show, and answer with neutral values
 * until both it and a report are there. A tap runs the row's own open handler and then the click
 * listeners, unless a system row has an action that replaces both.
 */
#include "screens/mail/mail_items.h"

#include <utility>

#include "core/text_format.h"
#include "core/time_zone.h"
#include "engine/motion/tweens.h"
#include "engine/templates/component_members.h"
#include "engine/ui/image.h"
#include "model/format/data_format_ex.h"
#include "model/localization/enum_term.h"
#include "model/localization/localization_terms.h"
#include "model/reports/report_wrapper_ex.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

constexpr float kHighlightAlpha = 0.3f;
constexpr float kHighlightSeconds = 0.5f;

}  // namespace

// An entry that holds another type gives null, not an exception; the rows treat that as having no
// report.
Ref<ReportWrapperWithId> ReportOf(const std::any& entry) {
  const auto* report = std::any_cast<Ref<ReportWrapperWithId>>(&entry);
  return report ? *report : nullptr;
}

// ---- AMailItem

void AMailItem::Describe(engine::Members<AMailItem>& members) {
  members.Field("_animationImage", &AMailItem::_animationImage)
      .Property("Checked", &AMailItem::Checked, &AMailItem::SetChecked)
      .Property("IsActive", [](const AMailItem& self) { return self.IsActive(); })
      .ForCode()
      .Property("IsRead", [](const AMailItem& self) { return self.IsRead(); })
      .Property("Time_hh_mm", [](const AMailItem& self) { return self.Time_hh_mm(); })
      .Property("Time_dd_mm_yyyy", [](const AMailItem& self) { return self.Time_dd_mm_yyyy(); })
      .Action("OpenDetailInfo", &AMailItem::OpenDetailInfo);
}

void AMailItem::SetChecked(bool value) {
  // Setting the same value again does nothing, which stops a binding that writes back what it has
  // just read from calling the handler once more.
  if (value == _checked) return;
  _checked = value;
  RaisePropertyChanged("Checked");
  OnCheckedChanged(value);
}

void AMailItem::SetIsActive(bool active) {
  _isActive = active;
  if (!active || !_animationImage) return;
  // An earlier fade may still be running on a reused row; left alive, two tweens would write the
  // same alpha.
  engine::Tweens::Kill(_animationImage);
  _animationImage->SetColor(engine::Color{1, 1, 1, 0});
  // Fades the highlight from alpha 0 to 0.3 within half a second. The lambdas hold their own
  // handle and test it at each step, because the image can be destroyed before the fade ends.
  engine::Tweens::Float(
      _animationImage, [image = _animationImage] { return image ? image->GetColor().a : 0.0f; },
      [image = _animationImage](float alpha) {
        if (image) image->SetColor(image->GetColor().WithAlpha(alpha));
      },
      kHighlightAlpha, kHighlightSeconds);
}

void AMailItem::Init(const std::any& data, bool isChecked, bool isActive) {
  // Written directly and not through SetChecked: the handler may still be the one for the row's
  // earlier record, and calling it would change that record's check.
  _checked = isChecked;
  SetIsActive(isActive);
  Setup(data);
  MakeBindReadyAndRebindAll();
  // Drops the listeners of the earlier record. Anything added before Init is lost here too.
  _click.clear();
}

// Overrides must store their record before calling this, since the rebind reads the properties at
// once.
void AMailItem::Setup(const std::any& data) {
  (void)data;
  MakeBindReadyAndRebindAll();
}

void AMailItem::OpenDetailInfo() {
  // A listener may set the row up for another record; the walk goes over those there when it began.
  const auto listeners = _click;
  for (const auto& listener : listeners) listener();
}

// ---- AReportItem

std::string AReportItem::Time_hh_mm() const {
  if (!_report || !_report->Report) return {};
  return DataFormatEx::ToHourMinutString(_report->Report->UtcTicks, SystemTimeZone::Instance());
}

std::string AReportItem::Time_dd_mm_yyyy() const {
  if (!_report || !_report->Report) return {};
  return DataFormatEx::ToDayMonthYearString(_report->Report->UtcTicks, SystemTimeZone::Instance());
}

void AReportItem::Setup(const std::any& data) {
  // Stored first, so that the rebind in the base's Setup shows the new report and not the previous
  // one.
  _report = ReportOf(data);
  AMailItem::Setup(data);
}

// ---- ReportItem

void ReportItem::Describe(engine::Members<ReportItem>& members) {
  members.Base<AReportItem>()
      .Property("IconType", [](const ReportItem& self) { return static_cast<int>(self.IconType()); })
      .ForCode()
      .Property("Type", &ReportItem::Type)
      .Property("Icon", &ReportItem::Icon)
      .Property("Location", &ReportItem::Location)
      .Property("IsSuccess", &ReportItem::IsSuccess)
      .ForCode()
      .Property("Message", &ReportItem::Message);
}

ReportIconType ReportItem::IconType() const {
  // None stands for a row that is not ready, and Type and Icon build on this same answer.
  if (!_report || !_report->Report || !_viewer) return ReportIconType::None;
  return ReportWrapperEx(*_viewer).GetIconType(*_report->Report);
}

std::string ReportItem::Type() const { return ReportWrapperEx::GetLocalizedString(IconType()); }

IconPreloader::Sprite ReportItem::Icon() const {
  if (!_report || !_viewer || !_viewer->Icons) return nullptr;
  return _viewer->Icons->LoadIcon(IconType());
}

std::string ReportItem::Location() const {
  if (!_report || !_report->Report || !_viewer) return {};
  const Ref<KingdomLocation> place = ReportWrapperEx(*_viewer).GetLocation(*_report->Report, false);
  // A report may have no place; the text is then empty rather than a format filled with made-up
  // coordinates.
  if (!place) return {};
  return Format(LocalizationTerms::Get("Mail_Location"), place->X, place->Y);
}

bool ReportItem::IsSuccess() const {
  // A row without a report or viewer counts as a success, so it is not shown as a defeat before it
  // is set up.
  if (!_report || !_report->Report || !_viewer) return true;
  return ReportWrapperEx(*_viewer).IsSuccess(*_report->Report);
}

std::string ReportItem::Message() const {
  if (!_report || !_report->Report || !_viewer) return {};
  return ReportWrapperEx(*_viewer).GetMessage(*_report->Report);
}

void ReportItem::OpenDetailInfo() {
  // The handler needs a report, but the click listeners below run even without one.
  if (_report && OpenReport) OpenReport(_report);
  AMailItem::OpenDetailInfo();
}

// ---- SystemReportItem

void SystemReportItem::Describe(engine::Members<SystemReportItem>& members) {
  members.Base<AReportItem>()
      .Property("Type", &SystemReportItem::Type)
      .Property("Icon", &SystemReportItem::Icon)
      .Property("MessageText", [](const SystemReportItem& self) { return self.MessageText().Markup(); });
}

std::string SystemReportItem::Type() const {
  if (!_report || !_report->Report) return {};
  const auto kind = static_cast<ReportKind>(_report->Report->ReportKind);
  // This kind has no single title: the term key is built from the action between "ChiefReport_"
  // and "_Name", so a new action needs its own term.
  if (kind == ReportKind::ChiefReportMembershipChanged) {
    const auto& change = _report->Report->AllianceMembershipChangeReportForChief;
    if (!change) return {};
    return LocalizationTerms::Get(EnumTermKey("ChiefReport_", change->ActionKind, "_Name"));
  }
  return ReportWrapperEx::GetLocalizedString(kind);
}

IconPreloader::Sprite SystemReportItem::Icon() const {
  if (!_report || !_viewer) return nullptr;
  return ReportWrapperEx(*_viewer).GetSystemReportIcon(*_report);
}

RichText SystemReportItem::MessageText() const {
  if (!_report || !_viewer) return {};
  return ReportWrapperEx(*_viewer).GetLocalizedDescription(*_report, false);
}

void SystemReportItem::OpenDetailInfo() {
  // When set, this action takes the tap entirely: neither OpenReport nor the click listeners run,
  // even if the row has no report.
  if (OpenAction) {
    if (_report) OpenAction(_report);
    return;
  }
  // Unlike in ReportItem, a row without a report does not reach the click listeners either.
  if (!_report) return;
  if (OpenReport) OpenReport(_report);
  AMailItem::OpenDetailInfo();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ReportItem)
ORBISK_REGISTER_COMPONENT(orbisk::SystemReportItem)
