/*
 * Fills two tabs of report rows straight from the report manager's caches and asks the manager for
 * further pages. Activation subscribes to the manager's changes and, on a first opening, empties
 * the cache and requests page one; an accepted page, a new report of the tab's type or an unread
 * change then refills the list from the cache. The system variant inherits this flow and alters
 * the report type, the unread count and what a row opens.
 */
#include "screens/mail/second_report_lists.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "state/player_state.h"
#include "state/report_viewer_of.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void Mails_ReportsTab::Describe(engine::Members<Mails_ReportsTab>& members) {
  using Self = Mails_ReportsTab;
  members.Base<AMailTab<std::uint64_t>>()
      .Property("ShowLoading", &Self::ShowLoading)
      .Property("NoMessages", &Self::NoMessages);
}

// Chosen through the virtual ListType, so the inherited code works on the system cache without the
// derived tab overriding this.
const ReportsManager::Reports& Mails_ReportsTab::Cache() const {
  const auto& reports = State().ReportsManager();
  return ListType() == ReportsManager::ReportType::system ? reports.SystemReportsCache()
                                                          : reports.PersonalReportsCache();
}

Collection Mails_ReportsTab::Items() const { return Collection::Of(Cache()); }

uint32_t Mails_ReportsTab::GetNotificationsCount() const {
  return Game::HasState() ? Game::State().ReportsManager().UnreadReports() : 0;
}

uint32_t Mails_SystemReportsTab::GetNotificationsCount() const {
  return Game::HasState() ? Game::State().ReportsManager().UnreadSystemReports() : 0;
}

Ref<ReportWrapperWithId> Mails_ReportsTab::GetReportById(std::uint64_t id) const {
  const auto& cache = Cache();
  const auto found = std::ranges::find_if(cache, [id](const auto& report) { return report && report->ReportId == id; });
  return found == cache.end() ? nullptr : *found;
}

void Mails_ReportsTab::ActivateCore(const std::any& data) {
  // Built once and kept, so the pointer the viewer gets names the same preloader at every
  // activation.
  if (!_icons) _icons.emplace(WidgetServices::Icons());
  _viewer = ReportViewerOf(State(), &Game::Data(), &*_icons);
  auto& reports = State().ReportsManager();
  reports.ListenUnreadReportsChanged(Activation(), [this] { OnUnreadReportChanged(); });
  reports.ListenNewReportAdded(
      Activation(), [this](std::uint64_t id, ReportsManager::ReportType type) { OnReportsChanged(id, type); });
  const bool first = IsFirstTimeOpened();
  // The count goes up before the cache is emptied: a page requested during opening 1 comes back to
  // find 2 and is dropped.
  if (first) {
    ++_opening;
    reports.ClearCache(ListType());
    _currentPage = 1;
    InitLoader();
  }
  AMailTab::ActivateCore(data);
  // Runs after the base activation and with the cache emptied above, so the first request has
  // offset 0. The flag is cleared last; the local copy ties this half to the one above.
  if (first) {
    LoadNextPage();
    SetFirstTimeOpened(false);
  }
}

void Mails_ReportsTab::PrepareRow(AMailItem& item, const std::any& record, bool isNew) {
  (void)record;
  (void)isNew;
  // Done for recycled rows as well as new ones; assigning OpenReport replaces the former handler,
  // so repeats do not pile up.
  if (auto* row = dynamic_cast<AReportItem*>(&item)) {
    row->SetViewer(&_viewer);
    row->OpenReport = [](const Ref<ReportWrapperWithId>& report) {
      WidgetServices::OpenTab(WindowId::PersonalReportInfo, 0, report);
    };
  }
}

std::uint64_t Mails_ReportsTab::GetKey(const std::any& data) const {
  const auto report = ReportOf(data);
  return report ? report->ReportId : 0;
}

bool Mails_ReportsTab::IsRead(const std::any& data) const {
  const auto report = ReportOf(data);
  return report && report->IsRead;
}

void Mails_ReportsTab::LoadNextPage() {
  _loading = true;
  // The first page on its way shows the list's own loading state, not the load-more row's.
  SetLoaderLoading(!Cache().empty());
  RaisePropertyChanged("ShowLoading");
  RaisePropertyChanged("NoMessages");
  // From the reports cached: deletions since the last page make it skip none.
  const auto offset = static_cast<std::int32_t>(Cache().size());
  // With 20 reports cached and 3 of them deleted, the offset is 17, not 20.
  auto task = State().ReportsManager().LoadReports(ListType(), offset, ItemsPerPage());
  if (!task) return;
  const std::uint64_t opening = _opening;
  // A refused page calls nothing: the loader row keeps loading and the page is not counted.
  task->Then(Activation(), [this, opening](const Ref<ReportContainer>& page) {
    // The reports are not taken from the page here: Refill reads them from the cache, after
    // _loading is cleared so that an empty result counts as no messages.
    if (opening != _opening || !page) return;
    _loading = false;
    SetLoaderState(page->HasMore);
    Refill();
    ++_currentPage;
  });
}

void Mails_ReportsTab::OnUnreadReportChanged() { Refill(); }

void Mails_ReportsTab::OnReportsChanged(std::uint64_t, ReportsManager::ReportType type) {
  if (type == ListType()) Refill();
}

void Mails_ReportsTab::UpdateControlPanel() {
  _showControlPanel = CheckedAny();
  RaisePropertyChanged("ShowControlPanel");
}

void Mails_ReportsTab::RemoveItem(const std::uint64_t& key) {
  const auto report = GetReportById(key);
  if (!report) return;
  // A refusal is shown by the manager; the row stays.
  State().ReportsManager().DeleteReport(report)->Then(Activation(),
                                                      [this](const Ref<BoolAck>&) { UpdateControlPanel(); });
}

void Mails_ReportsTab::MarkAsRead(const std::uint64_t& key) {
  const auto report = GetReportById(key);
  if (!report) return;
  State().ReportsManager().MarkAsRead(report)->Then(Activation(),
                                                    [this](const Ref<BoolAck>&) { UpdateControlPanel(); });
}

// ---- System reports

void Mails_SystemReportsTab::PrepareRow(AMailItem& item, const std::any& record, bool isNew) {
  Mails_ReportsTab::PrepareRow(item, record, isNew);
  if (!isNew) return;
  // The row's own handler is moved into the new one and runs first. Wrapping is limited to new
  // rows; on a recycled row it would nest again and open the window once per reuse.
  if (auto* row = dynamic_cast<SystemReportItem*>(&item))
    row->OpenAction = [previous = std::move(row->OpenAction)](const Ref<ReportWrapperWithId>& report) {
      if (previous) previous(report);
      ShowDetailInfo(report);
    };
}

void Mails_SystemReportsTab::ShowDetailInfo(const Ref<ReportWrapperWithId>& report) {
  WidgetServices::OpenTab(WindowId::SystemReportInfo, 0, report);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Mails_ReportsTab)
ORBISK_REGISTER_COMPONENT(orbisk::Mails_SystemReportsTab)
