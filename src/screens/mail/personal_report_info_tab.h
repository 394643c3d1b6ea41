// PersonalReportInfoTab: one battle report as a stack of blocks. A fixed table maps the report's kind to one of
// fifteen layouts, and most layouts order their blocks by the side from which the player sees the battle (the
// attacker's or the defender's). The stack is made again at every activation and every step; it is never updated
// in place.
//
// Opened by a row of the mail's battle reports with the report as its data (the player's own: marked read when
// unread, deletable) or with a `ClansmenReport` (an alliance member's: never marked, not deletable). Previous and
// next step through the list the view was opened from; delete asks the server and goes back at once. On the PC the
// mail's battle-report list holds the view beside it and shows a report through ShowReport.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "model/reports/personal_report_blocks_titles.h"
#include "model/reports/report_wrapper_ex.h"
#include "protocol/messages.h"
#include "protocol/reports_shop/report_outcomes.h"
#include "protocol/reports_shop/report_sides.h"
#include "screens/mail/personal_report_blocks.h"
#include "screens/mail/personal_report_troops.h"
#include "state/reports_manager.h"
#include "ui/tab.h"
#include "ui/widgets/game/report_side_info.h"

namespace orbisk {

class PersonalReportInfoTab : public Tab {
 public:
  // The data that opens an alliance member's report.
  struct ClansmenReport {
    Ref<ReportWrapperWithId> report;
  };

  static void Describe(engine::Members<PersonalReportInfoTab>& members);

  PersonalReportInfoTab() = default;
  // A copy has its templates only.
  PersonalReportInfoTab(const PersonalReportInfoTab& other);

  engine::Handle<engine::SceneObject> _content;
  engine::Handle<PersonalReportGeneralInfo> _generalInfo;
  engine::Handle<PersonalReportTopPanel> _topPanel;
  engine::Handle<PersonalReportUserInfo> _userInfo;
  engine::Handle<PersonalReportMonsterInfo> _monsterInfo;
  engine::Handle<PersonalReportLocationInfo> _locationInfo;
  engine::Handle<PersonalReportAHInfo> _ahInfo;
  engine::Handle<PersonalReportNpcInfo> _npcInfo;
  engine::Handle<PersonalReportResources> _rewardInfoHorizontal;
  engine::Handle<PersonalReportResources> _rewardInfoVertical;
  engine::Handle<PersonalReportLossTroops> _lossTroops;
  engine::Handle<PersonalReportLossTroops> _lossTroopsShort;
  engine::Handle<PersonalReportHeroInfo> _heroInfo;
  engine::Handle<PersonalReportHeroInfoShort> _heroInfoShort;
  engine::Handle<engine::SceneObject> _heroAbsent;
  engine::Handle<PersonalReportMonsterBattleInfo> _battleInfo;
  engine::Handle<PersonalReportArmyInfo> _armyInfo;
  engine::Handle<engine::SceneObject> _armyAbsent;
  engine::Handle<engine::SceneObject> _spiesAbsent;
  engine::Handle<PersonalReportHorizontalBlock> _horizontalBlockWithTitle;
  engine::Handle<PersonalReportHorizontalBlock> _horizontalBlock;
  engine::Handle<PersonalReportReinfocementInfo> _reinforcementInfo;
  engine::Handle<PersonalReportMarchMismatch> _marchMismatch;
  engine::Handle<engine::SceneObject> _horizontalSeparator;

  // The player's own report from the mail list.
  static void Open(const Ref<ReportWrapperWithId>& report);
  // An alliance member's report.
  static void OpenClansmenReport(const Ref<ReportWrapperWithId>& report);
  // Shows `report` in place, with no window opened: the mail window beside its list.
  void ShowReport(const Ref<ReportWrapperWithId>& report);
  // `callback` hears every report set up, for as long as both the game and `lifetime` last.
  void ListenReportSetup(const Lifetime& lifetime, std::function<void(const Ref<ReportWrapperWithId>&)> callback);

  const ReportsManager::Reports& Items() const;
  int CurrentIndex() const;
  bool CanDelete() const { return _reportType == ReportsManager::ReportType::normal; }
  bool CanMoveBack() const { return CurrentIndex() > 0; }
  bool CanMoveNext() const { return CurrentIndex() < static_cast<int>(Items().size()) - 1; }
  bool ShowMarchMismatch = false;
  std::string Title() const;
  const Ref<ReportWrapperWithId>& ActiveReport() const noexcept { return _report; }
  // What leaving a deleted report does; the window's back when empty. The PC's list steps to another report instead.
  std::function<void(const Ref<ReportWrapperWithId>&)> LeaveAction;

  void MoveNext();
  void MoveBack();
  void Remove();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  // Takes the report of an opening's data; false when the data holds none.
  bool TakeOpening(const std::any& data);
  void Store(const Ref<ReportWrapperWithId>& report, ReportsManager::ReportType type);
  void MarkAsReadIfUnread();
  void Setup();
  void FillReportData();
  void NotifyReportSetup();
  // The stack scrolled back to its top.
  void ShowFromTop();
  const ReportWrapperEx& Reports();

  // Common steps of the layouts.
  void FillGeneral(bool initiator);
  void FillTopPanel();
  bool CanFillFirst(const Ref<UserInfoCropped>& user) const;
  void FillInfo(const Ref<ReportInfoContainer>& container, bool winner, const std::string& label);
  void FillUserInfo(const Ref<UserInfoCropped>& user, bool winner, const std::string& label);
  void FillNPCInfo(const ReportWrapper* report, KingdomCellObjectType type, std::int32_t level,
                   const Ref<KingdomLocation>& location, bool winner, const std::string& label);
  void FillHeroShortPanel(const Ref<UserReportInfo>& first, const Ref<UserReportInfo>& second, bool isWin);
  engine::Handle<PersonalReportHorizontalBlock> FillTitledRow(const std::string& header);
  void FillResourcesHorizontal(const Ref<LootBag>& loot, PersonalReportBlocksTitles title,
                               PersonalReportResourceType type = PersonalReportResourceType::Empty,
                               std::int32_t time = 0);
  void FillResourcesVertical(const Ref<LootBag>& loot, PersonalReportBlocksTitles title);
  void FillResourcesWithTax(const Ref<LootBag>& loot, PersonalReportBlocksTitles title, std::int32_t tax,
                            const Ref<LootBag>& taxBag, bool canFillTax);
  struct Armies {
    Ref<ArmyState> survivedAttacker;
    Ref<ArmyState> survivedDefender;
    Ref<ArmyDelta> attackerLosses;
    Ref<ArmyDelta> defenderLosses;
  };
  void FillAttackerLosses(const Armies& armies, bool attackerWon, bool spies);
  void FillDefenderLosses(const Armies& armies, bool attackerWon, bool spies);
  void FillLossTroopsShort(const Ref<ArmyState>& army, const Ref<ArmyDelta>& losses,
                           const engine::Handle<engine::SceneObject>& parent, bool showTotal, bool spies);
  void FillLossTroops(const Ref<ArmyState>& army, const Ref<ArmyDelta>& losses,
                      const engine::Handle<engine::SceneObject>& parent);
  void FillArmyInfo(const Ref<ArmyState>& army, const Ref<ArmyDelta>& losses);

  struct Battle {
    Ref<ReportInfoContainer> attacker;
    Ref<ReportInfoContainer> defender;
    bool attackerWon = false;
    Ref<LootBag> loot;
    Armies armies;
    Ref<LootBag> pvpReward;
  };
  // The sides of a fight at a city or an alliance hall, and whether the attacker won; the rest is the report's own.
  template <ICityBattleReport R>
  static Battle CityBattle(R& report) {
    return {ReportSides::AttackerInfo(report),
            ReportSides::DefenderInfo(report),
            ReportOutcomes::AttackerWon(report),
            nullptr,
            {},
            nullptr};
  }
  void FillAttackerSiegeReport(const Battle& battle);
  void FillDefenderSiegeReport(const Battle& battle);
  void FillSiegeView(const Battle& battle, bool attackersView);
  void FillHeroFieldResourcesReport(const Ref<LootBag>& saved, Ref<LootBag> pvpReward, bool isAttacker);
  void FillAttackerEspionageReport(const Battle& battle, const Ref<ArmyState>& defenderArmy, std::int32_t timer);
  void FillDefenderEspionageReport(const Battle& battle);

  // The layouts.
  void FillFieldBattle(ReportWrapper& report);
  void FillSiege(ReportWrapper& report);
  void FillMonster(ReportWrapper& report);
  void FillGathering(ReportWrapper& report);
  void FillReinforcement(ReportWrapper& report);
  void FillTrade(ReportWrapper& report);
  void FillMarchMismatch(ReportWrapper& report);
  void FillJointAttack(ReportWrapper& report);
  void FillEspionage(ReportWrapper& report);
  void FillNpcSiege(ReportWrapper& report);
  void FillNpcEspionage(ReportWrapper& report);
  void FillRuinEspionage(ReportWrapper& report);
  void FillRuinSiege(ReportWrapper& report);
  void FillSatelliteBattle(ReportWrapper& report);
  void FillCitadelJointAttack(ReportWrapper& report);

  Ref<ReportWrapperWithId> _report;
  Ref<UserId> _myUserId;
  ReportsManager::ReportType _reportType = ReportsManager::ReportType::normal;
  std::vector<std::pair<Lifetime, std::function<void(const Ref<ReportWrapperWithId>&)>>> _reportSetupListeners;
  std::optional<IconPreloader> _icons;
  ReportViewer _viewer;
  std::optional<ReportWrapperEx> _reports;
};

}  // namespace orbisk
