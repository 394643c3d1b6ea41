// The second kind of the mail's report lists: every loaded report of the report manager's cache, keyed by its report
// id, in a recycling list, with a load-more row at the end while more exist (AMailTab). The next
// page is asked for from the number of reports cached, so deletions never make it skip any. Check mode deletes or
// marks read the checked reports with one request each. A battle report opens in its own view; a system report always
// in its window, on a PC too.
#pragma once

#include <any>
#include <cstdint>
#include <optional>

#include "model/icons/icon_preloader.h"
#include "model/reports/report_wrapper_ex.h"
#include "screens/mail/a_mail_tab.h"
#include "state/reports_manager.h"

namespace orbisk {

class Mails_ReportsTab : public AMailTab<std::uint64_t> {
 public:
  static void Describe(engine::Members<Mails_ReportsTab>& members);

  Mails_ReportsTab() = default;
  Mails_ReportsTab(const Mails_ReportsTab& other) : AMailTab(other) {}

  Collection Items() const override;
  bool ShowLoading() const { return _loading && Cache().empty(); }
  bool NoMessages() const { return !_loading && Cache().empty(); }
  uint32_t GetNotificationsCount() const override;
  // The cached report of that id, or none.
  Ref<ReportWrapperWithId> GetReportById(std::uint64_t id) const;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void PrepareRow(AMailItem& item, const std::any& record, bool isNew) override;
  std::uint64_t GetKey(const std::any& data) const override;
  bool IsRead(const std::any& data) const override;
  void RemoveItem(const std::uint64_t& key) override;
  void MarkAsRead(const std::uint64_t& key) override;
  using AMailTab::MarkAsRead;
  void LoadNextPage() override;

  virtual ReportsManager::ReportType ListType() const { return ReportsManager::ReportType::normal; }
  const ReportsManager::Reports& Cache() const;
  void OnUnreadReportChanged();
  void OnReportsChanged(std::uint64_t reportId, ReportsManager::ReportType type);

 private:
  void UpdateControlPanel();

  std::optional<IconPreloader> _icons;
  ReportViewer _viewer;
  bool _loading = false;
  // Counts the openings of the window: a page of an earlier one is dropped.
  std::uint64_t _opening = 0;
};

class Mails_SystemReportsTab final : public Mails_ReportsTab {
 public:
  static void Describe(engine::Members<Mails_SystemReportsTab>& members) { members.Base<Mails_ReportsTab>(); }

  uint32_t GetNotificationsCount() const override;
  // Opens the system report's window, on every platform.
  static void ShowDetailInfo(const Ref<ReportWrapperWithId>& report);

 protected:
  ReportsManager::ReportType ListType() const override { return ReportsManager::ReportType::system; }
  void PrepareRow(AMailItem& item, const std::any& record, bool isNew) override;
};

}  // namespace orbisk
