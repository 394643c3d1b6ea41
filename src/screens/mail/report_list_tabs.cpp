/*
 * Fills the mail window's report lists from the report manager's cache and runs their check mode.
 * Activation, the load-more row and change notices all go through Load, whose reply leads to
 * ApplyCache; that rebuilds the entries from the whole cache instead of appending the page, prunes
 * the checks and refreshes the scroll. InitItem ties each row back to OnCheckChange and
 * OpenReport. The system list shares this flow and differs in its list type, unread count and
 * report window.
 */
#include "screens/mail/report_list_tabs.h"

#include <algorithm>
#include <utility>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "screens/mail/personal_report_info_tab.h"
#include "state/player_state.h"
#include "state/report_viewer_of.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// Whether `reports` holds the report of `target`'s id.
auto FindReport(const std::vector<Ref<ReportWrapperWithId>>& reports, const Ref<ReportWrapperWithId>& target) {
  // Matches by id, not by pointer, so a report held as another object is still found. A null on
  // either side matches nothing, so the loader row never counts as checked.
  return std::ranges::find_if(reports, [&](const Ref<ReportWrapperWithId>& report) {
    return report && target && report->ReportId == target->ReportId;
  });
}

}  // namespace

void MailsReportsTab::Describe(engine::Members<MailsReportsTab>& members) {
  using Self = MailsReportsTab;
  members.Base<AInfinityPagerTab<AMailItem>>()
      .Property("ShowBottomPanel", &Self::ShowBottomPanel, &Self::SetShowBottomPanel)
      .Property("CheckAll", &Self::CheckAll, &Self::SetCheckAll)
      .Property("CountInList", &Self::CountInList)
      .ForCode()
      .Property("CheckedCount", &Self::CheckedCount)
      .Property("CanMarkAsRead", &Self::CanMarkAsRead)
      .Property("CanRemove", &Self::CanRemove)
      .Property("ShowLoading", &Self::ShowLoading)
      .Property("NoMessages", &Self::NoMessages)
      .Action("MarkAsRead", &Self::MarkAsRead)
      .Action("Remove", &Self::Remove)
      .Action("Cancel", &Self::Cancel);
}

const ReportsManager::Reports& MailsReportsTab::Cache() const {
  const auto& reports = State().ReportsManager();
  return ListType() == ReportsManager::ReportType::system ? reports.SystemReportsCache()
                                                          : reports.PersonalReportsCache();
}

uint32_t MailsReportsTab::GetNotificationsCount() const {
  return Game::HasState() ? Game::State().ReportsManager().UnreadReports() : 0;
}

uint32_t MailsSystemReportsTab::GetNotificationsCount() const {
  return Game::HasState() ? Game::State().ReportsManager().UnreadSystemReports() : 0;
}

void MailsReportsTab::ActivateCore(const std::any& data) {
  // The viewer takes a pointer to the preloader, so the preloader must exist first; later
  // activations reuse it.
  if (!_icons) _icons.emplace(WidgetServices::Icons());
  _viewer = ReportViewerOf(State(), &Game::Data(), &*_icons);
  if (IsFirstTimeOpened()) {
    // Raised before the new request, so a reply still under way from an earlier opening fails the
    // comparison in Load and cannot fill the emptied list.
    ++_opening;
    _showBottomPanel = false;
    State().ReportsManager().ClearCache(ListType());
    _checkedList.clear();
    _currentPage = 1;
    _items.clear();
    _isLoading = true;
    if (_infiniteScroll) _infiniteScroll->RebuildContent();
    RequestData();
    SetFirstTimeOpened(false);
  } else if (_isLoading) {
    // The reply of the page asked for went with the last activation.
    RequestData();
  } else {
    // Coming back: a report deleted or read meanwhile (in the report's own view) shows as the cache holds it.
    ApplyCache(!_items.empty() && !ReportOf(_items.back()));
  }
  // Both listeners belong to the current activation, like the replies in Load, so every activation
  // registers them again.
  auto reload = [this] { Reload(); };
  State().ReportsManager().ListenUnreadReportsChanged(Activation(), reload);
  State().ReportsManager().ListenNewReportAdded(Activation(),
                                                [this](std::uint64_t, ReportsManager::ReportType) { Reload(); });
  AInfinityPagerTab::ActivateCore(data);
}

void MailsReportsTab::RequestData() { Load(static_cast<std::int32_t>(Cache().size()), _itemsPerPage); }

// With 60 reports cached this asks for 60 from offset 0; with none cached the lower bound still
// asks for one page.
void MailsReportsTab::Reload() { Load(0, std::max(_itemsPerPage, static_cast<int>(Cache().size()))); }

void MailsReportsTab::Load(std::int32_t offset, std::int32_t limit) {
  auto task = State().ReportsManager().LoadReports(ListType(), offset, limit);
  if (!task) return;
  const std::uint64_t opening = _opening;
  task->Then(
      Activation(),
      [this, opening](const Ref<ReportContainer>& page) {
        if (opening != _opening || !page) return;
        ApplyCache(page->HasMore);
      },
      [this, opening](const auto&) {
        // A failed load leaves the entries alone and just ends the loading state, so the view does
        // not keep showing a load under way.
        if (opening != _opening) return;
        _isLoading = false;
        if (_loader) _loader->SetLoadingState(false);
        RebindAll();
      });
}

// With 40 reports cached and more to come, the entries are 40 reports and a loader at index 40.
// ItemsRefilled runs before the scroll refresh because a derived list recomputes its active index
// there, and InitItem reads that index through IsActiveIndex.
void MailsReportsTab::ApplyCache(bool hasMore) {
  _isLoading = false;
  _items.clear();
  for (const auto& report : Cache()) _items.emplace_back(report);
  if (hasMore) _items.emplace_back(PageLoader::PageLoaderData{});
  ItemsRefilled();
  // A checked report that left the cache is no longer checked.
  std::erase_if(_checkedList, [this](const Ref<ReportWrapperWithId>& checked) {
    return FindReport(Cache(), checked) == Cache().end();
  });
  if (_loader) _loader->SetLoadingState(false);
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
  RebindAll();
}

void MailsReportsTab::InitItem(AMailItem& item, int index) {
  item.Transform().SetSizeDelta({0, kRowHeight});
  item.Object().SetActive(true);
  const Ref<ReportWrapperWithId> record = ReportOf(EntryAt(index));
  if (auto* row = dynamic_cast<AReportItem*>(&item)) {
    // Rows get the address of the tab's viewer, which ActivateCore assigns in place, so they see
    // the new one after a later activation.
    row->SetViewer(&_viewer);
    row->OpenReport = [this](const Ref<ReportWrapperWithId>& report) { OpenReport(report); };
  }
  item.Init(record, ItemIsChecked(record), IsActiveIndex(index));
  // The record is captured by value, so the callback keeps the report alive and stays tied to it
  // whatever index it has by then.
  item.OnCheckedChanged = [this, record](bool isChecked) { OnCheckChange(record, isChecked); };
  ItemInitialized(item, index);
}

void MailsReportsTab::InitLoader(PageLoader& loader) {
  AInfinityPagerTab::InitLoader(loader);
  loader.Transform().SetSizeDelta({0, kRowHeight});
}

void MailsReportsTab::OpenReport(const Ref<ReportWrapperWithId>& report) { PersonalReportInfoTab::Open(report); }

void MailsSystemReportsTab::OpenReport(const Ref<ReportWrapperWithId>& report) {
  WidgetServices::OpenTab(WindowId::SystemReportInfo, 0, report);
}

// ---- Check mode.

void MailsReportsTab::SetShowBottomPanel(bool show) {
  _showBottomPanel = show;
  RaisePropertyChanged("ShowBottomPanel");
}

int MailsReportsTab::CountInList() const {
  return static_cast<int>(std::ranges::count_if(_items, [](const std::any& entry) { return !IsLoaderEntry(entry); }));
}

// Comparing sizes is enough because ApplyCache drops checks that left the cache and OnCheckChange
// does not add an id twice. An empty list does not count as fully checked.
bool MailsReportsTab::CheckAll() const {
  const int count = CountInList();
  return count > 0 && static_cast<int>(_checkedList.size()) == count;
}

void MailsReportsTab::SetCheckAll(bool value) {
  if (value || !_checkedList.empty()) SetCheckedAll(value);
}

bool MailsReportsTab::CanMarkAsRead() const {
  return std::ranges::any_of(_checkedList, [](const auto& report) { return report && !report->IsRead; });
}

// The same report checked twice is stored once, and a null one changes no checks. Clearing the
// last check leaves the panel open; Cancel closes it.
void MailsReportsTab::OnCheckChange(const Ref<ReportWrapperWithId>& target, bool isChecked) {
  if (target) {
    const auto found = FindReport(_checkedList, target);
    if (isChecked && found == _checkedList.end()) _checkedList.push_back(target);
    if (!isChecked && found != _checkedList.end()) _checkedList.erase(found);
  }
  if (!_checkedList.empty()) _showBottomPanel = true;
  RaisePropertyChanged("ShowBottomPanel");
  RaisePropertyChanged("CheckedCount");
  RaisePropertyChanged("CanMarkAsRead");
  RaisePropertyChanged("CanRemove");
  RaisePropertyChanged("CheckAll");
}

bool MailsReportsTab::ItemIsChecked(const Ref<ReportWrapperWithId>& target) const {
  return FindReport(_checkedList, target) != _checkedList.end();
}

void MailsReportsTab::SetCheckedAll(bool all) {
  _checkedList.clear();
  if (all) {
    // Covers just the pages loaded so far; the loader entry yields no report and is skipped.
    for (const auto& entry : _items) {
      if (auto report = ReportOf(entry)) _checkedList.push_back(std::move(report));
    }
  }
  RebindAll();
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
}

void MailsReportsTab::MarkAsRead() {
  std::vector<std::uint64_t> ids;
  for (auto it = _checkedList.rbegin(); it != _checkedList.rend(); ++it) {
    // Reports already read are left out, and when that leaves no ids no request is sent.
    if (*it && !(*it)->IsRead) ids.push_back((*it)->ReportId);
  }
  if (ids.empty()) return;
  State().ReportsManager().MarkReportsAsRead(ids)->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) return;
    for (const auto& report : _checkedList) report->IsRead = true;
    _checkedList.clear();
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
    RebindAll();
  });
}

void MailsReportsTab::Remove() {
  if (_checkedList.empty()) return;
  std::vector<std::uint64_t> ids;
  for (const auto& report : _checkedList) ids.push_back(report->ReportId);
  State().ReportsManager().DeleteReports(ids, ListType())->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) return;
    // Needs the checks still in place to pick the entries, so they are cleared afterwards.
    std::erase_if(_items, [this](const std::any& entry) { return ItemIsChecked(ReportOf(entry)); });
    _checkedList.clear();
    RebindAll();
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
  });
}

void MailsReportsTab::Cancel() {
  _showBottomPanel = false;
  SetCheckAll(false);
  // Still needed when nothing was checked: SetCheckAll then does nothing, and the hidden panel
  // would not reach the bindings.
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MailsReportsTab)
ORBISK_REGISTER_COMPONENT(orbisk::MailsSystemReportsTab)
