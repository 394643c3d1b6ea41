/*
 * Shows one system report by cloning panel templates into a content container and filling them
 * according to the report's kind. Activation and stepping both end in Setup, which clears the old
 * content, opens a lifetime for the new, marks the report read, adds the panels, sets the title
 * and tells the listeners. Stepping looks the shown report up in the report manager's system
 * cache, so its position follows that list. The invitation buttons send their answer to the
 * server, and three small components fill the hall, duel and role panels.
 */
#include "screens/mail/system_report_info_tab.h"

#include <algorithm>
#include <array>

#include "core/catch.h"
#include "core/errors.h"
#include "core/text_format.h"
#include "core/time_zone.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/enum_term.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_location_ex.h"
#include "model/players/alliance_ex.h"
#include "model/players/alliance_member_role_ex.h"
#include "screens/mail/mail_items.h"
#include "screens/mail/personal_report_blocks.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "state/report_viewer_of.h"
#include "state/reports_manager.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/generic_window.h"
#include "ui/ok_content.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/generic_alliance_info_widget.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/report_side_info.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Kind = ReportKind;

// The gold of a highlighted name or value.
constexpr std::string_view kHighlight = "#F1E2B4FF";

RichText Highlighted(const RichText& text) { return RichText::Colored(text, kHighlight); }
RichText Highlighted(std::string_view text) { return Highlighted(RichText::Plain(text)); }

std::string NameOf(const Ref<UserInfoCropped>& user) { return user ? user->UserName.Value() : std::string(); }

// Null both for a report that is no invitation and for an invitation without an alliance; the
// accept and decline methods take null as nothing to answer.
Ref<AllianceInfo> InviterOf(const ReportWrapper& report) {
  return report.AllianceInvitationReport ? report.AllianceInvitationReport->InviterAlliance : nullptr;
}

}  // namespace

// ---- SystemReportAHInfo

void SystemReportAHInfo::Describe(engine::Members<SystemReportAHInfo>& members) {
  using Self = SystemReportAHInfo;
  // Registered names are strings, so renaming a member leaves them as they are; whatever looks one
  // up by name depends on this exact spelling.
  members.Field("_allinceBunner", &Self::_allinceBunner)
      .Property("ImageBackgroud", &Self::ImageBackgroud)
      .Property("HallName", &Self::HallName)
      .Property("AllianceName", &Self::AllianceName)
      .Property("AllianceBanner", &Self::AllianceBanner)
      .ForCode()
      .Property("Location", &Self::Location)
      .Property("Message", [](const Self& self) { return self.Message().Markup(); })
      .Action("ShowInfo", &Self::ShowInfo)
      .Action("GoToLocation", &Self::GoToLocation);
}

// The banner is a component and is filled by hand, while the other values are bound getters that
// read _info and _message. Both fields are therefore stored before the final rebind, which would
// otherwise show the previous hall.
void SystemReportAHInfo::Init(const Ref<AllianceHallInfoCropped>& info, const RichText& message) {
  _info = info;
  _message = message;
  // A hall that nobody rules has no banner to show.
  const Ref<AllianceInfoCropped> ruler = info ? info->AllianceInfoCropped : nullptr;
  if (_allinceBunner) {
    _allinceBunner->Object().SetActive(ruler != nullptr);
    if (ruler) {
      _allinceBunner->SetBanner(ruler->AllianceBanner);
      _allinceBunner->SetBannerClickable(ruler->AllianceId);
    }
  }
  MakeBindReadyAndRebindAll();
}

// Like the other getters here, it gives an empty value while there is no hall, so binding before
// Init or with a null hall is allowed.
IconPreloader::Sprite SystemReportAHInfo::ImageBackgroud() const {
  return _info ? WidgetServices::Icons().LoadBackground(*_info) : nullptr;
}

std::string SystemReportAHInfo::HallName() const { return _info ? LocalizationExt::GetLocalizedName(_info) : ""; }

std::string SystemReportAHInfo::AllianceName() const {
  return _info ? AllianceEx::GetNameWithTag(_info->AllianceInfoCropped) : std::string();
}

Ref<orbisk::AllianceBanner> SystemReportAHInfo::AllianceBanner() const {
  return _info && _info->AllianceInfoCropped ? _info->AllianceInfoCropped->AllianceBanner : nullptr;
}

std::string SystemReportAHInfo::Location() const {
  return _info ? KingdomLocationEx::ToTagString(_info->Location) : std::string();
}

// Both actions do nothing unless the hall carries what they need: an id for its window here, a
// location for the jump below.
void SystemReportAHInfo::ShowInfo() {
  if (_info && _info->HallId) WidgetServices::OpenTab(WindowId::AllianceHallInfo, 0, _info);
}

void SystemReportAHInfo::GoToLocation() {
  if (_info && _info->Location) KingdomLocationWidget::Open(_info->Location);
}

// ---- SystemReportDuelInfo

void SystemReportDuelInfo::Describe(engine::Members<SystemReportDuelInfo>& members) {
  using Self = SystemReportDuelInfo;
  members.Field("_attackerInfoPanel", &Self::_attackerInfoPanel)
      .Field("_defenderInfoPanel", &Self::_defenderInfoPanel)
      .Field("_npcInfoPanel", &Self::_npcInfoPanel)
      .Field("_generalInfoPanel", &Self::_generalInfoPanel);
}

// A null attacker or defender means that the satellite city itself stands on that side. Its panel
// then takes the place of the missing user's. A satellite that broke free, for example, comes with
// no attacker: the city panel is labelled as attacker, the attacker panel is hidden and the
// defender panel shows the player.
void SystemReportDuelInfo::Init(const ReportWrapperEx& reports, const Ref<ReportWrapper>& report,
                                const Ref<UserInfoCropped>& attackerInfo, const Ref<UserInfoCropped>& defenderInfo,
                                std::int32_t level, const Ref<KingdomLocation>& location) {
  const auto& me = State().StartUserInfo();
  // Compared by user id, and false when either id is missing. The defender panel gets the
  // negation, which relies on the player being one of the two sides, as in each AddDuel call of
  // this tab.
  const bool attackerIsPlayer =
      attackerInfo && attackerInfo->UserId && me && me->UserId && attackerInfo->UserId->Id == me->UserId->Id;
  if (_npcInfoPanel) {
    const bool shown = !attackerInfo || !defenderInfo;
    _npcInfoPanel->Object().SetActive(shown);
    // The city takes the side that has no user: an attacker present makes it the defender,
    // otherwise it is the attacker. With both present the panel is still initialised, but stays
    // hidden.
    const std::string state =
        ButtleStateEx::GetLocalization(attackerInfo ? ButtleState::Defender : ButtleState::Attacker);
    _npcInfoPanel->Init(KingdomCellObjectType::SatelliteCity, level, location ? *location : KingdomLocation{},
                        !attackerInfo, state, true);
  }
  if (_attackerInfoPanel) {
    _attackerInfoPanel->Object().SetActive(attackerInfo != nullptr);
    if (attackerInfo)
      _attackerInfoPanel->Init(attackerInfo, attackerIsPlayer, ButtleStateEx::GetLocalization(ButtleState::Attacker));
  }
  if (_defenderInfoPanel) {
    _defenderInfoPanel->Object().SetActive(defenderInfo != nullptr);
    if (defenderInfo)
      _defenderInfoPanel->Init(defenderInfo, !attackerIsPlayer, ButtleStateEx::GetLocalization(ButtleState::Defender));
  }
  if (_generalInfoPanel && report) _generalInfoPanel->Init(reports, *report, false);
  RebindAll();
}

// ---- SystemReportRolesInfo

void SystemReportRolesInfo::Describe(engine::Members<SystemReportRolesInfo>& members) {
  members.Field("_itemsContainer", &SystemReportRolesInfo::_itemsContainer)
      .Field("_itemTemplate", &SystemReportRolesInfo::_itemTemplate);
}

// The template may sit among the container's own children, so it is told apart by address and
// kept; FillItems needs it for cloning.
void SystemReportRolesInfo::ClearContainer() {
  if (!_itemsContainer) return;
  for (const auto& child : _itemsContainer->Children()) {
    if (_itemTemplate && child.Get() == &_itemTemplate->Object()) continue;
    child->Destroy();
  }
}

// Appends one row per role without removing earlier ones, so ClearContainer has to come first when
// the container is reused.
void SystemReportRolesInfo::FillItems(const std::vector<std::int32_t>& roles) {
  if (!_itemsContainer || !_itemTemplate) return;
  const IconPreloader icons = WidgetServices::Icons();
  for (const std::int32_t number : roles) {
    const auto role = static_cast<AllianceMemberRole>(number);
    // This role gets no row: three numbers with this one among them give two rows.
    if (role == AllianceMemberRole::WarmongerRole) continue;
    auto copy = engine::SceneCloner::Clone(_itemTemplate->Object(), _itemsContainer);
    auto row = copy->GetComponent<GenericBindableWidget>();
    row->SetValue("RoleIcon", AllianceMemberRoleEx::LoadIcon(icons, role));
    row->SetValue("RoleName", AllianceMemberRoleEx::GetLocalizedName(role));
    row->SetValue("RoleDesc", AllianceMemberRoleEx::GetLocalizedDesc(role));
    // Values are set before the row is activated and bound, so its first bind already finds the
    // icon and both texts.
    copy->SetActive(true);
    row->MakeBindReadyAndRebindAll();
  }
}

// ---- SystemReportInfoTab

void SystemReportInfoTab::Describe(engine::Members<SystemReportInfoTab>& members) {
  using Self = SystemReportInfoTab;
  // Rich texts are registered through lambdas that hand out their markup string, and the report
  // kind as a plain int.
  members.Base<Tab>()
      .Field("_datePanel", &Self::_datePanel)
      .Field("_infoPanel", &Self::_infoPanel)
      .Field("_userInfoPanel", &Self::_userInfoPanel)
      .Field("_enemieInfoAndSatellitePanel", &Self::_enemieInfoAndSatellitePanel)
      .Field("_allianceInfoPanel", &Self::_allianceInfoPanel)
      .Field("_allianceInfoPanelFull", &Self::_allianceInfoPanelFull)
      .Field("_allianceWallMessagePanel", &Self::_allianceWallMessagePanel)
      .Field("_allianceMessagePanel", &Self::_allianceMessagePanel)
      .Field("_allianceInvitationPanel", &Self::_allianceInvitationPanel)
      .Field("_allianceRankUpPanel", &Self::_allianceRankUpPanel)
      .Field("_rewardPanel", &Self::_rewardPanel)
      .Field("_allianceHallPanel", &Self::_allianceHallPanel)
      .Field("_allianceRolesPanel", &Self::_allianceRolesPanel)
      .Field("_contentContainer", &Self::_contentContainer)
      .Property("_time", &Self::_time)
      .ForCode()
      .Property("_date", &Self::_date)
      .ForCode()
      .Property("_icon", &Self::_icon)
      .ForCode()
      .Property("ReportType", [](const Self& self) { return static_cast<int>(self.ReportType()); })
      .ForCode()
      .Property("TextDescription", [](const Self& self) { return self.TextDescription().Markup(); })
      .ForCode()
      .Property("MessageDescriptionText", [](const Self& self) { return self.MessageDescriptionText().Markup(); })
      .ForCode()
      .Property("MessageText", &Self::MessageText)
      .ForCode()
      .Property("SubjectText", &Self::SubjectText)
      .ForCode()
      .Property("BackIsOn", &Self::BackIsOn)
      .ForCode()
      .Property("CurrentIndex", &Self::CurrentIndex)
      .ForCode()
      .Property("CanMoveBack", &Self::CanMoveBack)
      .Property("CanMoveNext", &Self::CanMoveNext)
      .Action("MoveNext", &Self::MoveNext)
      .Action("MoveBack", &Self::MoveBack)
      .Action("Remove", &Self::Remove)
      .Action("OpenAllianceWallTab", &Self::OpenAllianceWallTab)
      .ForCode()
      .Action("AcceptAllianceInvitation", &Self::AcceptAllianceInvitation)
      .ForCode()
      .Action("RejectAllianceInvitation", &Self::RejectAllianceInvitation)
      .ForCode();
}

// The report is stored here as well as passed on: ActivateCore keeps the stored one when its data
// holds no report.
void SystemReportInfoTab::Open(const Ref<ReportWrapperWithId>& report) {
  _report = report;
  WidgetServices::OpenTab(WindowId::SystemReportInfo, 0, report);
}

// Shows a report in place, without opening a window. The data is empty on purpose, so ActivateCore
// falls back on the report stored just before.
void SystemReportInfoTab::ShowReport(const Ref<ReportWrapperWithId>& report) {
  _report = report;
  Object().SetActive(true);
  ActivateCore({});
}

// There is no call to unsubscribe: a listener lasts as long as its lifetime, and its entry is
// dropped at the next notification after that has ended.
void SystemReportInfoTab::ListenReportSetup(const Lifetime& lifetime, ReportListener listener) {
  _reportSetupListeners.emplace_back(lifetime, std::move(listener));
}

// Data without a report leaves the current one in place, and with neither nothing is bound or
// built. The tab's own bindings are made ready first because Setup ends by rebinding them.
void SystemReportInfoTab::ActivateCore(const std::any& data) {
  if (auto report = ReportOf(data)) _report = std::move(report);
  if (!_report) return;
  _backIsOn = false;
  MakeBindReadyAndRebindAll();
  Setup();
}

// Builds the viewer on first use after each Setup, which resets it. The const_cast is there
// because const getters used by the bindings come through here. The icons are made before the
// viewer, which is given a pointer to them; by the time they are replaced, the viewer that had the
// old pointer is gone.
ReportWrapperEx SystemReportInfoTab::Reports() const {
  if (!_viewer) {
    auto& self = const_cast<SystemReportInfoTab&>(*this);
    self._icons.emplace(WidgetServices::Icons());
    self._viewer = ReportViewerOf(State(), Game::HasData() ? &Game::Data() : nullptr, &*self._icons);
  }
  return ReportWrapperEx(*_viewer);
}

// Ends the lifetime of the shown content before removing its panels, so a reply still under way
// for the old report cannot add a card to the next one. Callers that build new content must define
// _showing again afterwards, as Setup does.
void SystemReportInfoTab::ClearContent() {
  _showing.reset();
  if (!_contentContainer) return;
  // A report shorter than the view starts at its top.
  auto& rect = _contentContainer->Transform();
  rect.SetPivot({rect.Pivot().x, 1});
  // The list is held in a local because the loop detaches each child from the container. Detaching
  // as well as destroying leaves the container without old panels before new ones are cloned into
  // it.
  const auto children = _contentContainer->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    (*it)->SetActive(false);
    (*it)->Destroy();
    (*it)->SetParent({});
  }
}

// Clones a panel template into the content container and returns the component on the clone, never
// the template's own. Activating and binding the clone is left to the caller. A template that is
// not assigned throws, which stops the rest of Setup.
template <class T>
T& SystemReportInfoTab::InstantiateTemplate(const engine::Handle<T>& original) {
  if (!original) throw InvalidOperationError(LogName() + " lacks a panel template");
  auto copy = engine::SceneCloner::Clone(original->Object(), _contentContainer);
  return *copy->template GetComponent<T>();
}

// Rebuilds everything for the current _report, which must not be null; ActivateCore and ShowAt see
// to that. The order matters: the viewer and old content go first, then the new lifetime is
// defined, since AddHall ties its request to it.
void SystemReportInfoTab::Setup() {
  _viewer.reset();
  ClearContent();
  // While the tab is active the content ends with that activation at the latest; when Setup runs
  // on an inactive tab, the tab's existence is the limit instead.
  _showing.emplace(Lifetimes::Define(IsActive() ? Activation() : Existence(), "SystemReport"));
  // Skipped for a report already read, so stepping back to it sends no second request.
  if (!_report->IsRead) State().ReportsManager().MarkAsRead(_report);
  // The general title comes before AddPanels because a membership report replaces it there; set
  // later, it would overwrite that title.
  _title = LocalizationTerms::Get("Report_info");
  if (_report->Report) AddPanels(*_report->Report);
  // This panel is made for every kind, even when the wrapper has no report inside; date and time
  // are then empty strings.
  auto& date = InstantiateTemplate(_datePanel);
  date.SetValue("Icon", _icon());
  date.SetValue("Date", _date());
  date.SetValue("Time", _time());
  date.Object().SetActive(true);
  date.MakeBindReadyAndRebindAll();
  if (!Game::IsPCVersion()) {
    if (GenericWindow* window = ParentWindow()) window->SetLocalizedTitle(_title);
  }
  RebindAll();
  // Comes last, so listeners find the panels, the title and the bindings already in place.
  NotifyReportSetup();
}

// Calls the listeners whose lifetime still runs, in the order they were added, after dropping the
// ended ones.
void SystemReportInfoTab::NotifyReportSetup() {
  std::erase_if(_reportSetupListeners, [](const auto& entry) { return entry.first.IsTerminated(); });
  if (Game::Lifetime().IsTerminated()) return;
  // Iterates over a copy, since a listener may call ListenReportSetup and make the original vector
  // reallocate under the loop.
  const auto listeners = _reportSetupListeners;
  for (const auto& [lifetime, listener] : listeners) {
    // Checked again although ended entries were erased above: an earlier listener in this same
    // round may have ended a later one's lifetime.
    if (lifetime.IsTerminated()) continue;
    Catch::Error(listener, _report, "Exception while firing event SystemReportInfoTab->NotifyReportSetup: {0}");
  }
}

// Sets the value, activates, then binds, so that the first bind already has the text. Most panels
// below follow the same order.
void SystemReportInfoTab::AddText(const RichText& text) {
  auto& panel = InstantiateTemplate(_infoPanel);
  panel.SetValue("Text", text.Markup());
  panel.Object().SetActive(true);
  panel.MakeBindReadyAndRebindAll();
}

// A null loot still gives a panel, with its texts and an empty collection. Callers that want no
// panel without loot check for it themselves, as the welcome back case does.
void SystemReportInfoTab::AddReward(const Ref<LootBag>& loot, const RichText& description, const std::string& title) {
  auto& panel = InstantiateTemplate(_rewardPanel);
  panel.SetValue("Reward", loot ? Collection::Of(loot->Items) : Collection());
  panel.SetValue("RewardDescription", description.Markup());
  panel.SetValue("Title", title);
  // The search includes inactive objects because the clone is activated only further down. The
  // setup is added before the panel is bound, so that the rows made by that bind pass through
  // SetupRewardItem.
  if (auto binder = panel.Object().GetComponentInChildren<CollectionBinder>(engine::Inactive::Include))
    binder->AddSetup([this](const CollectionRow& row) { SetupRewardItem(row); });
  panel.Object().SetActive(true);
  panel.MakeBindReadyAndRebindAll();
}

// The pointer form of any_cast gives null on another type instead of throwing, so a row with a
// foreign element, a null item or no card component is left as it is.
void SystemReportInfoTab::SetupRewardItem(const CollectionRow& row) {
  const auto* item = std::any_cast<Ref<InventoryItem>>(&row.element);
  auto card = row.row ? row.row->GetComponent<GenericItemWidget>() : nullptr;
  if (!item || !*item || !card) return;
  card->Init(**item, false);
  card->MakeBindReadyAndRebindAll();
}

// Shared by event goals and ladder wins, for persons and alliances alike: a text panel with the
// report's name and the highlighted goal on the next line, then the loot under the goal as its
// title.
void SystemReportInfoTab::AddEventReward(std::int32_t goalKind, const Ref<LootBag>& loot) {
  const std::string goal = LocalizationExt::GetLocalizedName(static_cast<LadderGoalKind>(goalKind));
  AddText(RichText::Format("{0}\n{1}", RichText::Plain(ReportWrapperEx::GetLocalizedString(ReportType())),
                           Highlighted(goal)));
  AddReward(loot, TextDescription(), goal);
}

// Without a widget it clones a user panel of its own; with one it fills a widget that is already
// part of another panel, as the members' message does.
void SystemReportInfoTab::FillUserInfo(const Ref<UserInfoCropped>& user, UserInfoWidget* widget) {
  if (!widget) {
    widget = &InstantiateTemplate(_userInfoPanel);
    widget->Object().SetActive(true);
  }
  widget->Init(user);
}

// A null alliance returns before anything is cloned, so no empty card appears. A widget passed in
// by the caller is then left untouched, and the caller has to decide whether it stays visible.
void SystemReportInfoTab::FillAllianceInfo(const Ref<AllianceInfo>& alliance, bool withDescription, bool showLeader,
                                           GenericAllianceInfoWidget* widget) {
  if (!alliance) return;
  if (!widget) widget = &InstantiateTemplate(_allianceInfoPanel);
  widget->Initialize(alliance, withDescription, showLeader);
  widget->Object().SetActive(true);
}

// Shows the hall, then the card of the alliance that rules it. An alliance delivered with the
// report is used directly; otherwise the ruler's id is sent to the server and the card is added
// when the reply comes, after the panels already there.
void SystemReportInfoTab::AddHall(const AllianceHallOwnerChangedReport& changed, const RichText& description) {
  auto& hall = InstantiateTemplate(_allianceHallPanel);
  hall.Init(changed.CurrentAHInfo, description);
  hall.Object().SetActive(true);
  if (changed.FullInfo) {
    FillAllianceInfo(changed.FullInfo, false, false);
    return;
  }
  // A hall that nobody rules has no alliance to ask for.
  const auto& info = changed.CurrentAHInfo;
  const Ref<AllianceInfoCropped> ruler = info ? info->AllianceInfoCropped : nullptr;
  if (!ruler || !ruler->AllianceId) return;
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // The card joins the content only while this report's content is shown.
  rpc->GetAllianceInfo(ruler->AllianceId)->Then(_showing->Lifetime(), [this](const Ref<AllianceInfo>& alliance) {
    if (alliance && alliance->AllianceId) FillAllianceInfo(alliance, false, false);
  });
}

// Called from AddPanels, so _report->Report is known to exist. Passing null for a user puts the
// satellite city on that side, and the level and location describe that city.
void SystemReportInfoTab::AddDuel(const Ref<UserInfoCropped>& attacker, const Ref<UserInfoCropped>& defender,
                                  std::int32_t level, const Ref<KingdomLocation>& location) {
  auto& duel = InstantiateTemplate(_enemieInfoAndSatellitePanel);
  duel.Object().SetActive(true);
  duel.Init(Reports(), _report->Report, attacker, defender, level, location);
  duel.MakeBindReadyAndRebindAll();
}

// Picks the panels by the report's kind, while the details sit in a separate member per kind that
// may be null. Each case therefore checks its own member: without it the text may still appear,
// but not the cards built from the details. A kind with no case gets no panels here and shows only
// the date panel from Setup.
void SystemReportInfoTab::AddPanels(ReportWrapper& report) {
  const RichText description = TextDescription();
  switch (static_cast<Kind>(report.ReportKind)) {
    case Kind::PersonalEventGoalReportKind:
    case Kind::AllianceEventGoalReportKind:
      if (const auto& goal = report.LadderEventReport) AddEventReward(goal->EventGoalKind, goal->AcquiredReward);
      break;
    case Kind::PersonalLadderWinReportKind:
    case Kind::AllianceLadderWinReportKind:
      if (const auto& win = report.LadderWinReport) AddEventReward(win->EventGoalKind, win->LadderReward);
      break;
    case Kind::WelcomeBackReportKind:
      AddText(Highlighted(ReportWrapperEx::GetLocalizedString(ReportType())));
      if (report.WelcomeBackReport && report.WelcomeBackReport->ReceivedLoot)
        AddReward(report.WelcomeBackReport->ReceivedLoot, description, {});
      break;
    case Kind::ChatBanReportKind: {
      const std::int64_t until = report.ChatRoleBanReport ? report.ChatRoleBanReport->RevertTime : 0;
      // The end of the ban is written in the device's time zone and coloured before it is put into
      // the translated sentence.
      const RichText time = LocalizationExt::GetColoredText(
          DataFormatEx::ToDateTimeString(until, SystemTimeZone::Instance()), engine::Color::White());
      AddText(RichText::Format(RichText::Term("ChatBanReportKind_Desc1"), time));
      break;
    }
    case Kind::AllianceInvitationReportKind: {
      const Ref<AllianceInfo> inviter = InviterOf(report);
      auto& panel = InstantiateTemplate(_allianceInvitationPanel);
      panel.SetValue("Text", AllianceEx::GetNameWithTag(inviter));
      // These buttons use AcceptInvitation and DeclineInvitation, which also take care of the
      // view, not the similarly named actions registered in Describe.
      panel.SetValue("ButtonAcceptAction", std::function<void()>([this] { AcceptInvitation(); }));
      panel.SetValue("ButtonRejectAction", std::function<void()>([this] { DeclineInvitation(); }));
      panel.Object().SetActive(true);
      panel.MakeBindReadyAndRebindAll();
      if (inviter) {
        // The letter's accept and decline stand for the card's join, so the card brings no buttons of its own.
        auto& card = InstantiateTemplate(_allianceInfoPanel);
        // Set before FillAllianceInfo initialises the card. This is why the card is cloned here
        // and passed in, rather than left for FillAllianceInfo to clone.
        card.showButtons = false;
        FillAllianceInfo(inviter, true, false, &card);
      }
      break;
    }
    case Kind::AllianceJoinedReportKind:
      AddText(description);
      if (report.AllianceJoinedReport) FillAllianceInfo(report.AllianceJoinedReport->AllianceInfo, false, false);
      break;
    case Kind::AllianceMembersMessageReportKind: {
      const auto& message = report.AllianceMembersMessageReport;
      auto& panel = InstantiateTemplate(_allianceMessagePanel);
      panel.SetValue("Description", MessageDescriptionText().Markup());
      panel.SetValue("Title", SubjectText());
      panel.SetValue("Message", MessageText());
      panel.Object().SetActive(true);
      panel.MakeBindReadyAndRebindAll();
      // The sender goes into the user widget inside the message panel; a panel without such a
      // widget simply shows no sender.
      if (auto user = panel.Object().GetComponentInChildren<UserInfoWidget>(engine::Inactive::Include))
        FillUserInfo(message ? message->FromUser : nullptr, &*user);
      break;
    }
    case Kind::AllianceWallMessageReportKind: {
      auto& panel = InstantiateTemplate(_allianceWallMessagePanel);
      panel.SetValue("Text", MessageDescriptionText().Markup());
      panel.SetValue("OpenWallAction", std::function<void()>([this] { OpenAllianceWallTab(); }));
      panel.Object().SetActive(true);
      panel.MakeBindReadyAndRebindAll();
      if (report.AllianceWallMessageReport) FillUserInfo(report.AllianceWallMessageReport->FromUser);
      break;
    }
    case Kind::AllianceRankChangedReportKind: {
      // AddPanels sets this flag for rank changes alone. The change is raised at once because the
      // tab's own bindings were made before the panels.
      _backIsOn = true;
      RaisePropertyChanged("BackIsOn");
      const auto& changed = report.AllianceRankChangedReport;
      const AllianceMemberRank rank = changed ? changed->NewRank : AllianceMemberRank{};
      auto& panel = InstantiateTemplate(_allianceRankUpPanel);
      panel.SetValue("Text", description.Markup());
      panel.SetValue("RankName", AllianceEx::GetLocalizedNameSingle(rank));
      panel.SetValue("RankIcon", WidgetServices::Icons().LoadAllianceRankIconShine(rank));
      panel.Object().SetActive(true);
      panel.MakeBindReadyAndRebindAll();
      // Roles get a panel only if the report lists some; a plain change of rank goes straight on
      // to the alliance card.
      if (changed && !changed->AllianceMemberRoles.empty()) {
        auto& roles = InstantiateTemplate(_allianceRolesPanel);
        // A clone brings along whatever rows the template's container holds, so these are removed
        // before the report's roles are added.
        roles.ClearContainer();
        roles.FillItems(changed->AllianceMemberRoles);
        roles.Object().SetActive(true);
      }
      // The large card is made before the alliance is known, so without one an empty card stays in the content.
      auto& card = InstantiateTemplate(_allianceInfoPanelFull);
      // Taken from the current state, not from the report: an old rank report shows the alliance
      // the player belongs to now.
      const Ref<AllianceInfo> own = State().AlliancesManager().UserAllianceInfo();
      // An unfilled card shows nothing that is true: it stays, hidden, until there is an alliance to show.
      if (!own) card.Object().SetActive(false);
      FillAllianceInfo(own, true, true, &card);
      break;
    }
    case Kind::AllianceDisbandReportKind: AddText(description); break;
    case Kind::AllianceLeftReportKind:
      AddText(description);
      if (report.AllianceLeftReport) FillAllianceInfo(report.AllianceLeftReport->FormerAlliance, false, false);
      break;
    case Kind::AllianceExpelledFromReportKind: {
      const auto& expelled = report.AllianceExpelledFromReport;
      // Reuses the panel of the members' message, marked by IsAlliance. The reason is read from
      // this report's own member because MessageText looks only at a members' message.
      auto& panel = InstantiateTemplate(_allianceMessagePanel);
      panel.SetValue("Description", MessageDescriptionText().Markup());
      panel.SetValue("Title", LocalizationTerms::Get("Expelled_Reason"));
      panel.SetValue("Message", expelled ? expelled->Message.Value() : std::string());
      panel.SetValue("IsAlliance", true);
      panel.Object().SetActive(true);
      panel.MakeBindReadyAndRebindAll();
      if (auto card = panel.Object().GetComponentInChildren<GenericAllianceInfoWidget>(engine::Inactive::Include))
        FillAllianceInfo(expelled ? expelled->Alliance : nullptr, false, true, &*card);
      break;
    }
    case Kind::AllianceChiefChangedReportKind:
      AddText(description);
      if (report.AllianceChiefChangedReport) FillUserInfo(report.AllianceChiefChangedReport->NewChiefInfo);
      break;
    // Lost and conquered halls carry the same details and the same panels; only the description,
    // made from the report itself, tells them apart.
    case Kind::AllianceHallLostReportKind:
    case Kind::AllianceHallConqueredReportKind:
      if (report.AllianceHallOwnerChangedReport) AddHall(*report.AllianceHallOwnerChangedReport, description);
      break;
    case Kind::SatelliteCapturedByEnemyReportKind:
      AddText(description);
      // Here the player is the defender and the conqueror attacks.
      if (const auto& taken = report.SatelliteCapturedByEnemyReport)
        AddDuel(taken->ConquerorInfo, State().StartUserInfo(), taken->SatelliteLevel, taken->SatelliteLocation);
      break;
    case Kind::SatelliteBrokeFreeReportKind:
      AddText(description);
      // No user attacks in this case: the null makes the satellite city itself the attacker
      // against the player.
      if (const auto& free = report.SatelliteBrokeFreeReport)
        AddDuel(nullptr, State().StartUserInfo(), free->SatelliteLevel, free->SatelliteLocation);
      break;
    case Kind::SatelliteCapturedReportKind:
      AddText(description);
      // The player is the attacker. A satellite that had no previous owner gives a null defender,
      // so the city panel stands in as the defender.
      if (const auto& captured = report.SatelliteCapturedReport)
        AddDuel(State().StartUserInfo(), captured->PreviousOwner, captured->SatelliteLevel,
                captured->SatelliteLocation);
      break;
    case Kind::ChiefReportMembershipChanged:
      AddText(description);
      if (const auto& change = report.AllianceMembershipChangeReportForChief) {
        FillUserInfo(change->TargetUser);
        // Replaces the general title with one named after the action, its key being the prefix,
        // the action kind and the suffix. Setup passes the title to the window after this returns.
        _title = LocalizationTerms::Get(EnumTermKey("ChiefReport_", change->ActionKind, "_Name"));
      }
      break;
    default: break;
  }
}

// ---- Texts.

std::string SystemReportInfoTab::_time() const {
  // The time stored is UTC and is converted to the device's time zone, here and in the date below,
  // so a report from near midnight can show a neighbouring day.
  if (!_report || !_report->Report) return {};
  return DataFormatEx::ToHourMinutString(_report->Report->UtcTicks, SystemTimeZone::Instance());
}

std::string SystemReportInfoTab::_date() const {
  if (!_report || !_report->Report) return {};
  return DataFormatEx::ToDayMonthYearString(_report->Report->UtcTicks, SystemTimeZone::Instance());
}

IconPreloader::Sprite SystemReportInfoTab::_icon() const {
  return _report ? Reports().GetSystemReportIcon(*_report) : nullptr;
}

// Unspecified stands for no report, so the binding has a value to show before one is set.
ReportKind SystemReportInfoTab::ReportType() const {
  return _report && _report->Report ? static_cast<ReportKind>(_report->Report->ReportKind) : ReportKind::Unspecified;
}

RichText SystemReportInfoTab::TextDescription() const {
  return _report ? Reports().GetLocalizedDescription(*_report, true) : RichText();
}

// Only four kinds have this extra text; the rest give an empty one. Names are put on a line of
// their own by the newline added in front of them, and missing details leave the sentence with an
// empty name instead of failing.
RichText SystemReportInfoTab::MessageDescriptionText() const {
  if (!_report || !_report->Report) return {};
  const ReportWrapper& report = *_report->Report;
  switch (static_cast<Kind>(report.ReportKind)) {
    case Kind::AllianceInvitationReportKind:
      return RichText::Format(RichText::Term("AllianceInvitationReportKind_Desc1"),
                              RichText("\n") + RichText::Plain(AllianceEx::GetNameWithTag(InviterOf(report))));
    case Kind::AllianceMembersMessageReportKind: return RichText::Term("AllianceMembersMessageReportKind_Desc");
    case Kind::AllianceWallMessageReportKind: {
      const auto& wall = report.AllianceWallMessageReport;
      const RichText writer = Highlighted(NameOf(wall ? wall->FromUser : nullptr));
      return RichText::Format(RichText::Term("AllianceWallMessageReportKind_Desc1"),
                              RichText("\n") + writer + RichText("\n"));
    }
    case Kind::AllianceExpelledFromReportKind: {
      const auto& expelled = report.AllianceExpelledFromReport;
      return RichText::Term("AllianceExpelledFromReportKind_Name") + RichText("\n") +
             Highlighted(AllianceEx::GetNameWithTag(expelled ? expelled->Alliance : nullptr));
    }
    default: return {};
  }
}

// Decided by the presence of the members' message, not by the kind; without one this and the
// subject are empty.
std::string SystemReportInfoTab::MessageText() const {
  if (!_report || !_report->Report || !_report->Report->AllianceMembersMessageReport) return {};
  return _report->Report->AllianceMembersMessageReport->Body.Value();
}

std::string SystemReportInfoTab::SubjectText() const {
  if (!_report || !_report->Report || !_report->Report->AllianceMembersMessageReport) return {};
  return _report->Report->AllianceMembersMessageReport->Subject.Value();
}

// ---- Navigation and deletion.

const std::vector<Ref<ReportWrapperWithId>>& SystemReportInfoTab::Items() const {
  // This is the manager's own cache by reference, so positions shift as reports are added or
  // deleted and should be looked up again rather than stored.
  return State().ReportsManager().SystemReportsCache();
}

// Gives -1 when the shown report is not in the cache, for instance after its deletion or when it
// was opened from elsewhere before the list was loaded.
int SystemReportInfoTab::CurrentIndex() const {
  const auto& items = Items();
  const auto found = std::ranges::find_if(items, [this](const auto& item) { return Same(item, _report); });
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// The size is made signed before subtracting, so an empty cache gives -1 < -1, which is false,
// instead of wrapping round. With three reports, index 1 allows a step and index 2 does not. A
// report outside the cache has index -1, so the next step leads to the first entry.
bool SystemReportInfoTab::CanMoveNext() const { return CurrentIndex() < static_cast<int>(Items().size()) - 1; }

// Out of range indexes are ignored, so a step back from index 0 asks for -1 and changes nothing.
// The report is stored before Setup, which works on _report alone.
void SystemReportInfoTab::ShowAt(int index) {
  const auto& items = Items();
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  _report = items[static_cast<size_t>(index)];
  Setup();
}

void SystemReportInfoTab::MoveNext() { ShowAt(CurrentIndex() + 1); }
void SystemReportInfoTab::MoveBack() { ShowAt(CurrentIndex() - 1); }

// A host that sets LeaveAction decides itself what follows; otherwise the window manager goes back
// one step, if the tab sits in a managed window.
void SystemReportInfoTab::Leave(const Ref<ReportWrapperWithId>& report) {
  if (LeaveAction) {
    LeaveAction(report);
    return;
  }
  if (GenericWindow* window = ParentWindow(); window && window->Manager()) window->Manager()->Back();
}

void SystemReportInfoTab::Remove() {
  if (!_report) return;
  // A reference of its own, because the deletion or the leave action may change _report. The view
  // is left at once, without waiting for the server's reply.
  const Ref<ReportWrapperWithId> removed = _report;
  State().ReportsManager().DeleteReport(removed);
  Leave(removed);
}

// ---- The alliance's actions.

void SystemReportInfoTab::OpenAllianceWallTab() {
  WidgetServices::OpenTab(WindowId::AllianceMessageWall, 0, State().AlliancesManager().UserAllianceInfo());
}

void SystemReportInfoTab::AcceptInvitation() {
  const Ref<AllianceInfo> inviter = _report && _report->Report ? InviterOf(*_report->Report) : nullptr;
  if (!inviter) return;
  // A player who already has an alliance gets a popup naming it, and no request is sent; the
  // window stays open.
  if (const auto& own = State().AlliancesManager().UserAllianceInfo()) {
    const std::array<std::string, 1> name{AllianceEx::GetNameWithTag(own)};
    OkContent::Data data;
    data.content = FormatComposite(LocalizationTerms::Get("AlNowYouAreMember"), name);
    WidgetServices::OpenPopup(PopupId::OkDialogPopUp, data);
    return;
  }
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // The window is closed right after sending, so the reply is tied to the game's lifetime and the
  // callback captures nothing of the tab. It only reports a refusal.
  rpc->AcceptIncomingAllianceInvitation(inviter->AllianceId)->Then(Game::Lifetime(), [](const Ref<BoolAck>& ack) {
    if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
  });
  if (GenericWindow* window = ParentWindow(); window && window->Manager()) window->Manager()->Close(*window);
}

// Unlike accepting, this waits for the server: a refused or empty reply leaves both the report and
// the view as they are.
void SystemReportInfoTab::DeclineInvitation() {
  const Ref<ReportWrapperWithId> declined = _report;
  const Ref<AllianceInfo> inviter = declined && declined->Report ? InviterOf(*declined->Report) : nullptr;
  if (!inviter) return;
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // The declined report goes whatever is shown by the time the reply comes; the view steps back only while it
  // still shows that report.
  rpc->DeclineIncomingAllianceInvitation(inviter->AllianceId)
      ->Then(Game::Lifetime(), [this, declined, alive = Existence()](const Ref<BoolAck>& ack) {
        // The callback can outlive the player's state as well as this tab, since it is bound to
        // the game's lifetime. The state is checked before the deletion.
        if (!ack || !ack->Result || !Game::HasState()) return;
        Game::State().ReportsManager().DeleteReport(declined);
        // The lifetime is tested first: once the tab is gone, reading _report through the captured
        // pointer would touch freed memory.
        if (!alive.IsTerminated() && Same(_report, declined)) Leave(declined);
      });
}

// The registered action sends the same request as AcceptInvitation, but without the check for a
// current alliance and without closing the window.
void SystemReportInfoTab::AcceptAllianceInvitation() {
  const Ref<AllianceInfo> inviter = _report && _report->Report ? InviterOf(*_report->Report) : nullptr;
  auto* rpc = inviter ? WidgetServices::Rpc() : nullptr;
  if (!rpc) return;
  rpc->AcceptIncomingAllianceInvitation(inviter->AllianceId)->Then(Game::Lifetime(), [](const Ref<BoolAck>& ack) {
    if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
  });
}

// Sends the refusal and handles no reply, so the report and the view stay unchanged here;
// DeclineInvitation is the one that deletes and leaves.
void SystemReportInfoTab::RejectAllianceInvitation() {
  const Ref<AllianceInfo> inviter = _report && _report->Report ? InviterOf(*_report->Report) : nullptr;
  auto* rpc = inviter ? WidgetServices::Rpc() : nullptr;
  if (rpc) rpc->DeclineIncomingAllianceInvitation(inviter->AllianceId);
}

}  // namespace orbisk

// Registration stands outside the namespace, so each type is named in full.
ORBISK_REGISTER_COMPONENT(orbisk::SystemReportAHInfo)
ORBISK_REGISTER_COMPONENT(orbisk::SystemReportDuelInfo)
ORBISK_REGISTER_COMPONENT(orbisk::SystemReportRolesInfo)
ORBISK_REGISTER_COMPONENT(orbisk::SystemReportInfoTab)
