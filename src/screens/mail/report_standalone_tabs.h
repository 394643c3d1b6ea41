// The PC's report lists: the phone's list with the report shown beside it, in a view (`_reportTab`) that the list's
// template holds. The list highlights the row of the report shown and keeps that report across activations; the
// first load without one shows the newest. When the view steps to another report (newer, older), the list follows
// it. Deleting the report shown steps to the next newer one, or hides the view at the top of the list or when the
// report is not in it; the deleted report is not shown again while it waits for the server, and once the list comes
// back without it the newest is shown.
//
// ReportsStandaloneTab serves any view that shows a report (ShowReport, ActiveReport, ListenReportSetup, LeaveAction).
#pragma once

#include <algorithm>
#include <any>
#include <climits>
#include <cstddef>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "screens/mail/personal_report_info_tab.h"
#include "screens/mail/report_list_tabs.h"
#include "screens/mail/system_report_info_tab.h"
#include "state/player_state.h"
#include "state/reports_manager.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"

namespace orbisk {

template <class List, class View>
class ReportsStandaloneTab : public List {
 public:
  // The row index of a report that is not in the list.
  static constexpr int kNotListed = INT_MAX;

  static void Describe(engine::Members<ReportsStandaloneTab>& members) {
    members.template Base<List>()
        .Field("_reportTab", &ReportsStandaloneTab::_reportTab)
        .Action("RemoveCurrentReport", &ReportsStandaloneTab::RemoveCurrentReport)
        .ForCode();
  }

  engine::Handle<View> _reportTab;

  const Ref<ReportWrapperWithId>& StoredReport() const noexcept { return _storedReport; }
  int CurrentActiveItemIndex() const noexcept { return _currentActiveItemIndex; }

  void ShowReport(const Ref<ReportWrapperWithId>& record) {
    if (_reportTab && record) _reportTab->ShowReport(record);
  }

  // Deletes the report shown, without waiting for the reply, and steps to the next newer one.
  void RemoveCurrentReport() {
    if (!_storedReport) return;
    const Ref<ReportWrapperWithId> removed = _storedReport;
    this->State().ReportsManager().DeleteReport(removed);
    StepAwayFrom(removed);
  }

  void Remove() override {
    if (this->_checkedList.empty()) return;
    std::vector<std::uint64_t> ids;
    for (const auto& report : this->_checkedList) ids.push_back(report->ReportId);
    this->State()
        .ReportsManager()
        .DeleteReports(ids, this->ListType())
        ->Then(this->Activation(), [this](const Ref<BoolAck>& ack) {
          if (!ack || !ack->Result) return;
          std::erase_if(this->_items, [this](const std::any& entry) { return this->ItemIsChecked(ReportOf(entry)); });
          if (Ref<ReportWrapperWithId> first = FirstRecord()) {
            ShowReport(first);
          } else {
            HideView();
          }
          this->_checkedList.clear();
          this->RebindAll();
          if (this->_infiniteScroll) this->_infiniteScroll->RefreshContent();
        });
  }

 protected:
  ReportsStandaloneTab() = default;
  ReportsStandaloneTab(const ReportsStandaloneTab& other) : List(other), _reportTab(other._reportTab) {}

  void ActivateCore(const std::any& data) override {
    if (_reportTab) {
      GenericWindow* window = this->ParentWindow();
      engine::SceneObject* place = _reportTab->Object().Parent().Get();
      if (window && place) _reportTab->Activate(*window, *place);
      _reportTab->Object().SetActive(false);
      _reportTab->LeaveAction = [this](const Ref<ReportWrapperWithId>& report) { StepAwayFrom(report); };
      _reportTab->ListenReportSetup(this->Activation(),
                                    [this](const Ref<ReportWrapperWithId>& record) { RefreshReportList(record); });
      if (_storedReport) ShowReport(_storedReport);
    }
    List::ActivateCore(data);
  }

  void OpenReport(const Ref<ReportWrapperWithId>& report) override { ShowReport(report); }

  void ItemsRefilled() override {
    _currentActiveItemIndex = 0;
    if (_storedReport) _currentActiveItemIndex = CalculateActiveItemIndex();
  }

  bool IsActiveIndex(int index) const override { return index == _currentActiveItemIndex; }

  void ItemInitialized(AMailItem& item, int index) override {
    item.AddClick([this, row = engine::HandleOf(item)] {
      if (row) OnReportItemClick(*row);
    });
    const auto* reportRow = dynamic_cast<AReportItem*>(&item);
    if (index != _currentActiveItemIndex || !reportRow || !reportRow->Report() || !_reportTab) return;
    // A report left for good stays listed until the server's answer; it is not shown again meanwhile.
    if (Same(reportRow->Report(), _left)) return;
    if (!Same(_reportTab->ActiveReport(), reportRow->Report()) || !_reportTab->Object().ActiveSelf())
      item.OpenDetailInfo();
  }

 private:
  int CalculateActiveItemIndex() const {
    for (std::size_t i = 0; i < this->_items.size(); ++i) {
      const auto record = ReportOf(this->_items[i]);
      if (record && record->ReportId == _storedReport->ReportId) return static_cast<int>(i);
    }
    return kNotListed;
  }

  Ref<ReportWrapperWithId> FirstRecord() const {
    for (const auto& entry : this->_items) {
      if (auto record = ReportOf(entry)) return record;
    }
    return nullptr;
  }

  std::vector<engine::Handle<AMailItem>> Rows() const {
    std::vector<engine::Handle<AMailItem>> rows;
    if (!this->_infiniteScroll || !this->_infiniteScroll->content) return rows;
    for (const auto& child : this->_infiniteScroll->content->Children()) {
      if (auto row = child->template GetComponent<AMailItem>()) rows.push_back(row);
    }
    return rows;
  }

  void OnReportItemClick(AMailItem& row) {
    const auto rows = Rows();
    if (rows.empty()) {
      row.SetIsActive(true);
      row.RebindAll();
    }
    for (const auto& each : rows) {
      each->SetIsActive(each.Get() == &row);
      each->RebindAll();
    }
    const auto* reportRow = dynamic_cast<const AReportItem*>(&row);
    _storedReport = reportRow ? reportRow->Report() : nullptr;
    const auto found = std::ranges::find_if(
        this->_items, [this](const std::any& entry) { return Same(ReportOf(entry), _storedReport); });
    _currentActiveItemIndex = found == this->_items.end() ? kNotListed : static_cast<int>(found - this->_items.begin());
  }

  // The view shows `record`: its row is highlighted, and the list keeps it as the report shown even while its row
  // is scrolled away, so that a reload does not take the view back to the report before.
  void RefreshReportList(const Ref<ReportWrapperWithId>& record) {
    for (const auto& row : Rows()) {
      const auto* reportRow = dynamic_cast<const AReportItem*>(row.Get());
      if (reportRow && Same(reportRow->Report(), record)) {
        OnReportItemClick(*row);
        return;
      }
    }
    for (const auto& row : Rows()) {
      row->SetIsActive(false);
      row->RebindAll();
    }
    _storedReport = record;
    _currentActiveItemIndex = record ? CalculateActiveItemIndex() : kNotListed;
  }

  // The report shown is gone: the next newer one is shown, or the view hides at the top of the list and when the
  // report was not in it.
  void StepAwayFrom(const Ref<ReportWrapperWithId>& report) {
    _left = report;
    if (_currentActiveItemIndex < 1 || _currentActiveItemIndex == kNotListed ||
        _currentActiveItemIndex > static_cast<int>(this->_items.size())) {
      HideView();
    } else {
      --_currentActiveItemIndex;
      _storedReport = ReportOf(this->_items[static_cast<std::size_t>(_currentActiveItemIndex)]);
      ShowReport(_storedReport);
    }
    this->RebindAll();
  }

  void HideView() {
    _storedReport = nullptr;
    _currentActiveItemIndex = 0;
    if (_reportTab) _reportTab->Object().SetActive(false);
  }

  int _currentActiveItemIndex = 0;
  Ref<ReportWrapperWithId> _storedReport;
  // The report last deleted or declined from the view.
  Ref<ReportWrapperWithId> _left;
};

class MailsReportsStandaloneTab final : public ReportsStandaloneTab<MailsReportsTab, PersonalReportInfoTab> {
 public:
  static void Describe(engine::Members<MailsReportsStandaloneTab>& members) {
    members.Base<ReportsStandaloneTab<MailsReportsTab, PersonalReportInfoTab>>();
  }

  MailsReportsStandaloneTab() = default;
  MailsReportsStandaloneTab(const MailsReportsStandaloneTab& other) : ReportsStandaloneTab(other) {}
};

class MailsSystemReportsStandaloneTab final : public ReportsStandaloneTab<MailsSystemReportsTab, SystemReportInfoTab> {
 public:
  static void Describe(engine::Members<MailsSystemReportsStandaloneTab>& members) {
    members.Base<ReportsStandaloneTab<MailsSystemReportsTab, SystemReportInfoTab>>();
  }

  MailsSystemReportsStandaloneTab() = default;
  MailsSystemReportsStandaloneTab(const MailsSystemReportsStandaloneTab& other) : ReportsStandaloneTab(other) {}
};

}  // namespace orbisk
