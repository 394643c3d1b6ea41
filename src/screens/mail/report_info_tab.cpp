/*
 * Shows one battle report in a tab and lets the player step through or delete the reports in the
 * manager's personal cache. `_report` is the state nearly everything hangs on: the getters derive
 * texts, captions, army and rewards from it on demand and give an empty or neutral value when
 * there is none. A new report arrives through activation data, a move or the ReportWithId
 * property. Activation and moves then run Setup, which drops the cached viewer, marks the report
 * read, closes the details and rebinds. Getters that depend on who is looking go through
 * Reports(), which rebuilds the viewer on first use after that.
 */
#include "screens/mail/report_info_tab.h"

#include <algorithm>

#include "core/text_format.h"
#include "core/time_zone.h"
#include "engine/templates/component_members.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_location_ex.h"
#include "screens/mail/mail_items.h"
#include "state/player_state.h"
#include "state/report_viewer_of.h"
#include "state/reports_manager.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Kind = ReportKind;

}  // namespace

// The strings here are the names bindings look up, so renaming one means changing its users too;
// "DetailInfoOpen" is also raised by that name further down. IconType is exposed as an int through
// a lambda, while C++ callers get the enum.
void ReportInfoTab::Describe(engine::Members<ReportInfoTab>& members) {
  using Self = ReportInfoTab;
  members.Base<Tab>()
      .Property("Report", &Self::Report)
      .Property("ReportWithId", &Self::ReportWithId, &Self::SetReportWithId)
      .ForCode()
      .Property("Time_hh_mm", &Self::Time_hh_mm)
      .Property("Time_dd_mm_yyyy", &Self::Time_dd_mm_yyyy)
      .Property("Message", &Self::Message)
      .Property("IconType", [](const Self& self) { return static_cast<int>(self.IconType()); })
      .ForCode()
      .Property("Location", &Self::Location)
      .Property("ResultCaption", &Self::ResultCaption)
      .Property("IsSuccessful", &Self::IsSuccessful)
      .Property("IsWinnerMeOrSameAlliance", &Self::IsWinnerMeOrSameAlliance)
      .ForCode()
      .Property("MismatchReason", &Self::MismatchReason)
      .Property("ArmyCaption", &Self::ArmyCaption)
      .Property("HasArmy", &Self::HasArmy)
      .Property("Army", &Self::Army)
      .Property("RewardsCaption", &Self::RewardsCaption)
      .Property("HasRewards", &Self::HasRewards)
      .Property("Rewards", &Self::Rewards)
      .Property("ReportType", &Self::ReportType)
      .Property("HasDefenderSide", &Self::HasDefenderSide)
      .Action("TroopCountText", &Self::TroopCountText)
      .Property("TotalItemsCount", &Self::TotalItemsCount)
      .ForCode()
      .Property("CurrentIndex", &Self::CurrentIndex)
      .ForCode()
      .Property("CanMoveBack", &Self::CanMoveBack)
      .Property("CanMoveNext", &Self::CanMoveNext)
      .Property("DetailInfoOpen", &Self::DetailInfoOpen)
      .Action("MoveNext", &Self::MoveNext)
      .Action("MoveBack", &Self::MoveBack)
      .Action("Remove", &Self::Remove)
      .Action("ShowDetailInfo", &Self::ShowDetailInfo)
      .Action("HideDetailInfo", &Self::HideDetailInfo)
      .Action("SetupItem", &Self::SetupItem)
      .Action("SetupTroop", &Self::SetupTroop);
}

// The report is both stored and passed as the tab's data; ActivateCore takes it from the data
// again if it finds one there.
void ReportInfoTab::Open(const Ref<ReportWrapperWithId>& report) {
  _report = report;
  WidgetServices::OpenTab(WindowId::ReportInfo, 0, report);
}

// Only swaps the report and rebinds. Marking as read, the window title, the viewer reset and
// closing the details belong to Setup, which is not run here.
void ReportInfoTab::SetReportWithId(const Ref<ReportWrapperWithId>& report) {
  if (Same(report, _report)) return;
  _report = report;
  RebindAll();
}

// Data that holds no report leaves `_report` as it was, so the tab can be activated again without
// losing what it showed.
void ReportInfoTab::ActivateCore(const std::any& data) {
  if (auto report = ReportOf(data)) _report = std::move(report);
  // A report shorter than the view starts at its top.
  for (const auto& view : Object().GetComponentsInChildren<engine::ui::ScrollView>(engine::Inactive::Include)) {
    // Views without a rect as content have no pivot to set and are skipped. Only the pivot's y
    // changes, to 1; x is kept.
    if (!view->content || !view->content->IsRect()) continue;
    auto& rect = view->content->Transform();
    rect.SetPivot({rect.Pivot().x, 1});
  }
  Setup();
  // A new report can change the cached list and so the current index and total, which is why
  // everything is rebound though `_report` stays the same.
  State().ReportsManager().ListenNewReportAdded(Activation(),
                                                [this](std::uint64_t, ReportsManager::ReportType) { RebindAll(); });
  MakeBindReadyAndRebindAll();
}

// Must run after `_report` is set. The viewer is reset first because IconType() for the window
// title already goes through Reports() and would otherwise read the viewer built earlier.
void ReportInfoTab::Setup() {
  _viewer.reset();
  if (_report && !_report->IsRead) State().ReportsManager().MarkAsRead(_report);
  if (!Game::IsPCVersion()) {
    if (GenericWindow* window = ParentWindow(); window && _report)
      window->SetLocalizedTitle(ReportWrapperEx::GetLocalizedString(IconType()));
  }
  _detailInfoOpen = false;
  RebindAll();
}

// Builds the viewer once and keeps it until Setup resets it, so a rebind with many getters shares
// one. The icons must be in place before the viewer, which receives a pointer to them; they are
// replaced only together with it. Without loaded game data the viewer gets null for it.
ReportWrapperEx ReportInfoTab::Reports() const {
  if (!_viewer) {
    _icons.emplace(WidgetServices::Icons());
    _viewer = ReportViewerOf(State(), Game::HasData() ? &Game::Data() : nullptr, &*_icons);
  }
  return ReportWrapperEx(*_viewer);
}

// ---- Texts.

std::string ReportInfoTab::Time_hh_mm() const {
  // UtcTicks is turned into the system's time zone, so hour and date can differ from UTC: 23:30
  // UTC reads 01:30 on the next day at UTC+2. The date getter below uses the same zone, which
  // keeps the two consistent.
  const auto report = Report();
  return report ? DataFormatEx::ToHourMinutString(report->UtcTicks, SystemTimeZone::Instance()) : std::string();
}

std::string ReportInfoTab::Time_dd_mm_yyyy() const {
  const auto report = Report();
  return report ? DataFormatEx::ToDayMonthYearString(report->UtcTicks, SystemTimeZone::Instance()) : std::string();
}

std::string ReportInfoTab::Message() const {
  const auto report = Report();
  return report ? Reports().GetMessage(*report) : std::string();
}

ReportIconType ReportInfoTab::IconType() const {
  const auto report = Report();
  return report ? Reports().GetIconType(*report) : ReportIconType::None;
}

std::string ReportInfoTab::Location() const {
  const auto report = Report();
  return report ? KingdomLocationEx::ToShortString(Reports().GetLocation(*report, false)) : std::string();
}

// Falls back to FieldReportKind without a report, so a caller that must tell the two apart checks
// Report() first, as the caption getters do.
ReportKind ReportInfoTab::ReportType() const {
  const auto report = Report();
  return report ? static_cast<Kind>(report->ReportKind) : Kind::FieldReportKind;
}

// Picks the winning side, then asks whether the player or their clan is on it. If the defender
// won, initiatorWon is false and the question is put for the other side, so a defending player
// gets true. Any result other than AttackerWon is treated this way.
bool ReportInfoTab::IsWinnerMeOrSameAlliance() const {
  const auto report = Report();
  if (!report) return false;
  const bool initiatorWon = ReportWrapperEx::GetBattleResult(*report) == BattleResult::AttackerWon;
  return Reports().IsMeOrSameClan(*report, initiatorWon);
}

std::string ReportInfoTab::ResultCaption() const {
  if (!Report()) return {};
  // The listed kinds have a fixed outcome whoever the player is; the remaining ones depend on the
  // winning side.
  switch (ReportType()) {
    case Kind::MonsterReportKind:
    case Kind::ResourceGatheringReportKind:
    case Kind::ReinforcementReportKind:
    case Kind::TradeReportKind: return LocalizationTerms::Get("Success");
    case Kind::MarchPurposeMismatchKind: return LocalizationTerms::Get("Failure");
    default: return LocalizationTerms::Get(IsWinnerMeOrSameAlliance() ? "Success" : "Failure");
  }
}

std::string ReportInfoTab::RewardsCaption() const {
  if (!Report()) return {};
  switch (ReportType()) {
    case Kind::TradeReportKind: return LocalizationTerms::Get("Received");
    case Kind::EspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind: return LocalizationTerms::Get("Resources");
    default: return LocalizationTerms::Get(IsWinnerMeOrSameAlliance() ? "Loot" : "Loss");
  }
}

std::string ReportInfoTab::ArmyCaption() const {
  if (!Report()) return {};
  switch (ReportType()) {
    case Kind::ReinforcementReportKind: return LocalizationTerms::Get("Reinforcement");
    case Kind::EspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind: return LocalizationTerms::Get("ArmyProvider_Name");
    default: return {};
  }
}

// Empty unless the report carries a mismatch part, whatever its kind says.
std::string ReportInfoTab::MismatchReason() const {
  const auto report = Report();
  if (!report || !report->PurposeMismatchReport) return {};
  return ReportWrapperEx::GetLocalizedString(static_cast<PurposeMismatchCause>(report->PurposeMismatchReport->Cause));
}

// ---- Army and rewards.

Collection ReportInfoTab::Army() const {
  const auto report = Report();
  const Ref<ArmyState> army = report ? Reports().GetArmy(*report) : nullptr;
  return army && !army->Troops.empty() ? Collection::Of(army->Troops) : Collection();
}

// Sums the amounts over all troop types and puts the total into the localized pattern: 120 and 30
// give 150. Null entries are skipped. No army gives an empty text, but an army without troops
// gives the pattern with 0.
std::string ReportInfoTab::TroopCountText(const std::string& localeId) const {
  const auto report = Report();
  const Ref<ArmyState> army = report ? Reports().GetArmy(*report) : nullptr;
  if (!army) return {};
  std::uint64_t count = 0;
  for (const auto& troop : army->Troops)
    if (troop) count += troop->Amount;
  return Format(LocalizationTerms::Get(localeId), count);
}

bool ReportInfoTab::HasRewards() const {
  const auto report = Report();
  return report && !ReportWrapperEx::GetRewards(*report).empty();
}

// Null items and those with a count of 0 get no row: counts 5, 0 and 2 give two rows.
Collection ReportInfoTab::Rewards() const {
  const auto report = Report();
  if (!report) return Collection();
  std::vector<Ref<InventoryItem>> shown;
  for (const auto& item : ReportWrapperEx::GetRewards(*report))
    if (item && item->Count != 0) shown.push_back(item);
  return shown.empty() ? Collection() : Collection::Of(shown);
}

// The pointer form of any_cast yields null for an element of another type instead of throwing, so
// a foreign row is left untouched.
void ReportInfoTab::SetupItem(const CollectionRow& row) {
  const auto* item = std::any_cast<Ref<InventoryItem>>(&row.element);
  auto card = row.row ? row.row->GetComponent<GenericItemWidget>() : nullptr;
  if (!item || !*item || !card) return;
  // The player's side lost what it did not win.
  const bool negative = ReportType() != Kind::TradeReportKind && !IsWinnerMeOrSameAlliance();
  card->Init(**item, negative);
  card->MakeBindReadyAndRebindAll();
}

void ReportInfoTab::SetupTroop(const CollectionRow& row) {
  const auto* troop = std::any_cast<Ref<Troop>>(&row.element);
  auto item = row.row ? row.row->GetComponent<TroopItem>() : nullptr;
  if (troop && *troop && item) item->Initialize(**troop, true);
}

// ---- Navigation.

const std::vector<Ref<ReportWrapperWithId>>& ReportInfoTab::Items() const {
  // A reference to the manager's own list, not a copy. Indexes into it hold only until the list
  // changes, so the moves work out the current one afresh each time.
  return State().ReportsManager().PersonalReportsCache();
}

// Matches by ReportId, so a different object for the same report is still found. No report gives
// -1; a report not in the list gives the list's size, for example 3 with three items.
int ReportInfoTab::CurrentIndex() const {
  if (!_report) return -1;
  const auto& items = Items();
  const auto found = std::ranges::find_if(
      items, [this](const Ref<ReportWrapperWithId>& item) { return item && item->ReportId == _report->ReportId; });
  return static_cast<int>(found - items.begin());
}

void ReportInfoTab::MoveNext() {
  const int next = CurrentIndex() + 1;
  // From -1, when no report is set, the next index is 0 and the first item opens. At the last item
  // the move does nothing.
  if (next < 0 || next >= TotalItemsCount()) return;
  _report = Items()[static_cast<std::size_t>(next)];
  Setup();
}

void ReportInfoTab::MoveBack() {
  const int back = CurrentIndex() - 1;
  if (back < 0 || back >= TotalItemsCount()) return;
  _report = Items()[static_cast<std::size_t>(back)];
  Setup();
}

// Deletes the report, then takes the window manager one step back; without a parent window or
// manager the tab stays as it is.
void ReportInfoTab::Remove() {
  if (!_report) return;
  State().ReportsManager().DeleteReport(_report);
  if (GenericWindow* window = ParentWindow(); window && window->Manager()) window->Manager()->Back();
}

// Raises just this one property, since nothing else shown depends on the flag and a full rebind is
// not needed.
void ReportInfoTab::ShowDetailInfo() {
  _detailInfoOpen = true;
  RaisePropertyChanged("DetailInfoOpen");
}

void ReportInfoTab::HideDetailInfo() {
  _detailInfoOpen = false;
  RaisePropertyChanged("DetailInfoOpen");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ReportInfoTab)
