// ReportInfoTab: the report information view of one battle report (window ReportInfo). It holds the report, steps
// through the cached battle reports, marks the report read, deletes it, and opens and closes its detail section;
// its blocks (report_info_blocks.h) take the report from its Report member through report binders.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_kinds.h"
#include "model/icons/icon_preloader.h"
#include "model/reports/report_wrapper_ex.h"
#include "protocol/messages.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/tab.h"

namespace orbisk {

class ReportInfoTab : public Tab {
 public:
  static void Describe(engine::Members<ReportInfoTab>& members);

  ReportInfoTab() = default;
  ReportInfoTab(const ReportInfoTab& other) : Tab(other) {}

  // Keeps the report and opens the window on this tab.
  void Open(const Ref<ReportWrapperWithId>& report);

  Ref<ReportWrapper> Report() const { return _report ? _report->Report : nullptr; }
  const Ref<ReportWrapperWithId>& ReportWithId() const noexcept { return _report; }
  // Another report rebinds the view.
  void SetReportWithId(const Ref<ReportWrapperWithId>& report);

  std::string Time_hh_mm() const;
  std::string Time_dd_mm_yyyy() const;
  std::string Message() const;
  ReportIconType IconType() const;
  std::string Location() const;
  std::string ResultCaption() const;
  bool IsWinnerMeOrSameAlliance() const;
  bool IsSuccessful() const { return IsWinnerMeOrSameAlliance(); }
  std::string MismatchReason() const;
  std::string ArmyCaption() const;
  bool HasArmy() const { return !Army().IsEmpty(); }
  Collection Army() const;
  std::string RewardsCaption() const;
  bool HasRewards() const;
  Collection Rewards() const;
  ReportKind ReportType() const;
  // Whether the report has a second side to show beside the player's: a monster hunt has only the monster, shown in
  // its own block, and its report names the player on both sides.
  bool HasDefenderSide() const { return ReportType() != ReportKind::MonsterReportKind; }
  // The term `localeId` with the army's troop count; empty without a report or an army.
  std::string TroopCountText(const std::string& localeId) const;

  // The cached battle reports, newest first, and where the shown one stands in them.
  const std::vector<Ref<ReportWrapperWithId>>& Items() const;
  int TotalItemsCount() const { return _report ? static_cast<int>(Items().size()) : 0; }
  int CurrentIndex() const;
  bool CanMoveBack() const { return CurrentIndex() > 0; }
  bool CanMoveNext() const { return CurrentIndex() < TotalItemsCount() - 1; }
  bool DetailInfoOpen() const noexcept { return _detailInfoOpen; }

  void MoveNext();
  void MoveBack();
  void Remove();
  void ShowDetailInfo();
  void HideDetailInfo();

  void SetupItem(const CollectionRow& row);
  void SetupTroop(const CollectionRow& row);

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void Setup();
  ReportWrapperEx Reports() const;

  bool _detailInfoOpen = false;
  Ref<ReportWrapperWithId> _report;
  mutable std::optional<IconPreloader> _icons;
  mutable std::optional<ReportViewer> _viewer;
};

}  // namespace orbisk
