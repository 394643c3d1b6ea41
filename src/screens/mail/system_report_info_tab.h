// SystemReportInfoTab: one system report (event and ladder results, welcome gifts, chat bans, alliance invitations,
// messages and membership changes, alliance-hall and satellite changes, the chief's membership notices). Its content
// is made afresh for every report: the panels that the report's kind calls for, copied from the templates the tab
// holds, and the date panel last. Setting a report up marks it read, titles the window (on the phone), and then tells
// the listeners of ListenReportSetup, which the PC's list uses to follow the report shown beside it.
//
// On the phone the tab is the window of its own (SystemReportInfo); on the PC the mail's system-report list holds it
// beside the list and shows a report through ShowReport.
//
// Texts that carry a name or a message of another player or alliance are built as rich text from terms: the name is
// escaped, so it never counts as markup. A reply that comes back for a report no longer shown is dropped.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "model/reports/report_wrapper_ex.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection_binder.h"
#include "ui/tab.h"

namespace orbisk {

class GenericAllianceBannerWidget;
class GenericAllianceInfoWidget;
class GenericBindableWidget;
class PersonalReportGeneralInfo;
class PersonalReportNpcInfo;
class PersonalReportUserInfo;
class UserInfoWidget;

// An alliance hall that changed hands: its picture, name, ruling alliance with banner, place and the report's text.
class SystemReportAHInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<SystemReportAHInfo>& members);

  // Set in the template; may be absent.
  engine::Handle<GenericAllianceBannerWidget> _allinceBunner;

  void Init(const Ref<AllianceHallInfoCropped>& info, const RichText& message);

  IconPreloader::Sprite ImageBackgroud() const;
  std::string HallName() const;
  std::string AllianceName() const;
  Ref<orbisk::AllianceBanner> AllianceBanner() const;
  std::string Location() const;
  const RichText& Message() const noexcept { return _message; }

  void ShowInfo();
  void GoToLocation();

 private:
  Ref<AllianceHallInfoCropped> _info;
  RichText _message;
};

// The two sides of a satellite that changed hands: the player, the other lord, or the satellite itself when one side
// is nobody; above them the report's general line (where, as a link to the go-to popup, and when).
class SystemReportDuelInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<SystemReportDuelInfo>& members);

  engine::Handle<PersonalReportUserInfo> _attackerInfoPanel;
  engine::Handle<PersonalReportUserInfo> _defenderInfoPanel;
  engine::Handle<PersonalReportNpcInfo> _npcInfoPanel;
  engine::Handle<PersonalReportGeneralInfo> _generalInfoPanel;

  // No attacker: the satellite broke free. The satellite's block shows only while one side is nobody.
  void Init(const ReportWrapperEx& reports, const Ref<ReportWrapper>& report, const Ref<UserInfoCropped>& attackerInfo,
            const Ref<UserInfoCropped>& defenderInfo, std::int32_t level, const Ref<KingdomLocation>& location);

 protected:
  bool ReadsPlayerState() const override { return true; }
};

// The roles an alliance member holds, a row each.
class SystemReportRolesInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<SystemReportRolesInfo>& members);

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<GenericBindableWidget> _itemTemplate;

  void ClearContainer();
  // A row per role in order, the warmonger's left out.
  void FillItems(const std::vector<std::int32_t>& roles);
};

class SystemReportInfoTab : public Tab {
 public:
  using ReportListener = std::function<void(const Ref<ReportWrapperWithId>&)>;

  static void Describe(engine::Members<SystemReportInfoTab>& members);

  SystemReportInfoTab() = default;
  SystemReportInfoTab(const SystemReportInfoTab& other) : Tab(other) {}

  // The panel templates and the container of the content, set in the template.
  engine::Handle<GenericBindableWidget> _datePanel;
  engine::Handle<GenericBindableWidget> _infoPanel;
  engine::Handle<UserInfoWidget> _userInfoPanel;
  engine::Handle<SystemReportDuelInfo> _enemieInfoAndSatellitePanel;
  engine::Handle<GenericAllianceInfoWidget> _allianceInfoPanel;
  engine::Handle<GenericAllianceInfoWidget> _allianceInfoPanelFull;
  engine::Handle<GenericBindableWidget> _allianceWallMessagePanel;
  engine::Handle<GenericBindableWidget> _allianceMessagePanel;
  engine::Handle<GenericBindableWidget> _allianceInvitationPanel;
  engine::Handle<GenericBindableWidget> _allianceRankUpPanel;
  engine::Handle<GenericBindableWidget> _rewardPanel;
  engine::Handle<SystemReportAHInfo> _allianceHallPanel;
  engine::Handle<SystemReportRolesInfo> _allianceRolesPanel;
  engine::Handle<engine::SceneObject> _contentContainer;

  // Keeps the report and opens the window on this tab.
  void Open(const Ref<ReportWrapperWithId>& report);
  // Shows the report in place (the PC's list holds the tab beside it).
  void ShowReport(const Ref<ReportWrapperWithId>& report);
  // Told after each report is set up, until `lifetime` (or the game) ends.
  void ListenReportSetup(const Lifetime& lifetime, ReportListener listener);
  const Ref<ReportWrapperWithId>& ActiveReport() const noexcept { return _report; }
  // What leaving a report that is gone (deleted, declined) does; the window's back when empty. The PC's list steps to
  // another report instead.
  std::function<void(const Ref<ReportWrapperWithId>&)> LeaveAction;

  std::string _time() const;
  std::string _date() const;
  IconPreloader::Sprite _icon() const;
  ReportKind ReportType() const;
  RichText TextDescription() const;
  RichText MessageDescriptionText() const;
  // The subject and body of an alliance members' message, as written: plain text.
  std::string MessageText() const;
  std::string SubjectText() const;
  bool BackIsOn() const noexcept { return _backIsOn; }

  // The cached system reports, newest first, and where the shown one stands in them (-1 when it is not there).
  const std::vector<Ref<ReportWrapperWithId>>& Items() const;
  int CurrentIndex() const;
  bool CanMoveBack() const { return CurrentIndex() > 0; }
  bool CanMoveNext() const;
  void MoveNext();
  void MoveBack();
  void Remove();

  void OpenAllianceWallTab();
  void AcceptAllianceInvitation();
  void RejectAllianceInvitation();

  void SetupRewardItem(const CollectionRow& row);

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void Setup();
  void ClearContent();
  template <class T>
  T& InstantiateTemplate(const engine::Handle<T>& original);
  void AddPanels(ReportWrapper& report);
  void AddText(const RichText& text);
  void AddReward(const Ref<LootBag>& loot, const RichText& description, const std::string& title);
  void AddEventReward(std::int32_t goalKind, const Ref<LootBag>& loot);
  void FillUserInfo(const Ref<UserInfoCropped>& user, UserInfoWidget* widget = nullptr);
  void FillAllianceInfo(const Ref<AllianceInfo>& alliance, bool withDescription, bool showLeader,
                        GenericAllianceInfoWidget* widget = nullptr);
  void AddHall(const AllianceHallOwnerChangedReport& changed, const RichText& description);
  void AddDuel(const Ref<UserInfoCropped>& attacker, const Ref<UserInfoCropped>& defender, std::int32_t level,
               const Ref<KingdomLocation>& location);
  void AcceptInvitation();
  void DeclineInvitation();
  void ShowAt(int index);
  void Leave(const Ref<ReportWrapperWithId>& report);
  void NotifyReportSetup();
  ReportWrapperEx Reports() const;

  Ref<ReportWrapperWithId> _report;
  bool _backIsOn = false;
  std::string _title;
  std::vector<std::pair<Lifetime, ReportListener>> _reportSetupListeners;
  // Ends when the content is made again: what a reply of the report shown adds hangs on it.
  std::optional<LifetimeDefinition> _showing;
  std::optional<IconPreloader> _icons;
  std::optional<ReportViewer> _viewer;
};

}  // namespace orbisk
