// The mail window's first two tabs: the player's battle reports and system reports, newest first, 20 more at each
// press of the load-more row. The list shows the report manager's cache as it stands after each reply; a next page is
// asked for from the number of reports cached, so reports deleted meanwhile do not make it skip others. Any change of
// the reports or of their counts asks again for everything loaded so far, so a pushed report comes on top.
//
// Check mode: checking a row shows the bottom panel with the count, check all, mark as read and delete; the checked
// reports are kept by the tab (the rows are recycled). A refused request leaves the checks and the list as they
// were; the report manager shows the server's error.
//
// The tabs empty their cache at the first activation of every opening of the window; switching tabs or coming back
// from a report keeps the pages and the checks.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "model/reports/report_wrapper_ex.h"
#include "protocol/messages.h"
#include "screens/mail/mail_items.h"
#include "screens/mail/mails_items_manager.h"
#include "state/reports_manager.h"
#include "ui/lists/infinity_pager_tab.h"

namespace orbisk {

class MailsReportsTab : public AInfinityPagerTab<AMailItem>, public IMailsItemsManager {
 public:
  // The height of every row, the loader's too.
  static constexpr float kRowHeight = 170;

  static void Describe(engine::Members<MailsReportsTab>& members);

  MailsReportsTab() = default;
  MailsReportsTab(const MailsReportsTab& other) : AInfinityPagerTab(other) {}

  // ---- Check mode.
  bool ShowBottomPanel() const noexcept override { return _showBottomPanel; }
  void SetShowBottomPanel(bool show) override;
  bool CheckAll() const override;
  void SetCheckAll(bool value) override;
  int CountInList() const override;
  std::string CheckedCount() const override { return std::to_string(_checkedList.size()); }
  bool CanMarkAsRead() const override;
  bool CanRemove() const override { return !_checkedList.empty(); }
  void OnCheckChange(const Ref<ReportWrapperWithId>& target, bool isChecked) override;
  bool ItemIsChecked(const Ref<ReportWrapperWithId>& target) const override;
  void SetCheckedAll(bool all) override;
  void MarkAsRead() override;
  void Remove() override;
  void Cancel() override;

  // The first page on its way, and a list with nothing in it.
  bool ShowLoading() const { return _isLoading && _items.empty(); }
  bool NoMessages() const { return !_isLoading && _items.empty(); }

  uint32_t GetNotificationsCount() const override;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  // The next page, from the number of reports cached.
  void RequestData() override;
  void InitItem(AMailItem& item, int index) override;
  void InitLoader(PageLoader& loader) override;

  virtual ReportsManager::ReportType ListType() const { return ReportsManager::ReportType::normal; }
  // Opens the report's own window.
  virtual void OpenReport(const Ref<ReportWrapperWithId>& report);
  // The list refilled from the cache; the loader row last while more exist.
  virtual void ApplyCache(bool hasMore);
  // Called once the entries are refilled, before the rows are set up again.
  virtual void ItemsRefilled() {}
  // Whether the row at `index` is highlighted (the PC's report beside the list).
  virtual bool IsActiveIndex(int index) const {
    (void)index;
    return false;
  }
  // A row set up for a report.
  virtual void ItemInitialized(AMailItem& item, int index) {
    (void)item;
    (void)index;
  }

  const ReportsManager::Reports& Cache() const;
  std::vector<Ref<ReportWrapperWithId>> _checkedList;

 private:
  // Everything loaded so far asked for again.
  void Reload();
  void Load(std::int32_t offset, std::int32_t limit);

  bool _showBottomPanel = false;
  std::optional<IconPreloader> _icons;
  ReportViewer _viewer;
  // Counts the openings of the window: a reply of an earlier one is dropped.
  std::uint64_t _opening = 0;
};

class MailsSystemReportsTab : public MailsReportsTab {
 public:
  static void Describe(engine::Members<MailsSystemReportsTab>& members) { members.Base<MailsReportsTab>(); }

  uint32_t GetNotificationsCount() const override;

 protected:
  ReportsManager::ReportType ListType() const override { return ReportsManager::ReportType::system; }
  void OpenReport(const Ref<ReportWrapperWithId>& report) override;
};

}  // namespace orbisk
