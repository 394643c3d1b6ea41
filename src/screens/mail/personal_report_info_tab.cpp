#include "screens/mail/personal_report_info_tab.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "core/catch.h"
#include "core/numeric.h"
#include "core/time_between.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "model/items/empty_records.h"
#include "model/localization/localization_terms.h"
#include "protocol/reports_shop/report_sides.h"
#include "protocol/reports_shop/report_wrappers.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "state/report_viewer_of.h"
#include "ui/generic_window.h"
#include "ui/screen_ids.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Titles = PersonalReportBlocksTitles;
using Self = PersonalReportInfoTab;

bool HasItems(const Ref<LootBag>& bag) { return !LootBagEx::IsEmpty(bag); }

std::string AttackLabel() { return ButtleStateEx::GetLocalization(ButtleState::Attacker); }
std::string DefenceLabel() { return ButtleStateEx::GetLocalization(ButtleState::Defender); }

Ref<UserReportInfo> UserOf(const Ref<ReportInfoContainer>& side) { return side ? side->UserReportInfo : nullptr; }
Ref<UserInfoCropped> PlayerOf(const Ref<ReportInfoContainer>& side) {
  const auto user = UserOf(side);
  return user ? user->UserInfo : nullptr;
}

void ClearChildren(const engine::Handle<engine::SceneObject>& parent) {
  if (!parent) return;
  for (const auto& child : parent->Children()) {
    if (!child) continue;
    child->SetActive(false);
    child->Destroy();
  }
}

template <class T>
engine::Handle<T> MakeUnder(const engine::Handle<T>& source, const engine::Handle<engine::SceneObject>& parent) {
  if (!source || !parent) return {};
  auto copy = engine::SceneCloner::Clone(source->Object(), parent);
  if (!copy) return {};
  copy->SetActive(true);
  return copy->template GetComponent<T>();
}

void CopyUnder(const engine::Handle<engine::SceneObject>& source, const engine::Handle<engine::SceneObject>& parent) {
  if (!source || !parent) return;
  if (auto copy = engine::SceneCloner::Clone(*source, parent)) copy->SetActive(true);
}

// The seconds of a timer, rounded to the nearest (a half to the even one).
std::int32_t TimerSeconds(const Ref<TimerInfo>& timer) {
  if (!timer) return 0;
  return SaturatingCast<std::int32_t>(RoundHalfEven(TimeBetween(timer->StartTime, timer->FinishTime).TotalSeconds()));
}

engine::Handle<UIManager> Ui() {
  return engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
}

}  // namespace

PersonalReportInfoTab::PersonalReportInfoTab(const PersonalReportInfoTab& other)
    : Tab(other),
      _content(other._content),
      _generalInfo(other._generalInfo),
      _topPanel(other._topPanel),
      _userInfo(other._userInfo),
      _monsterInfo(other._monsterInfo),
      _locationInfo(other._locationInfo),
      _ahInfo(other._ahInfo),
      _npcInfo(other._npcInfo),
      _rewardInfoHorizontal(other._rewardInfoHorizontal),
      _rewardInfoVertical(other._rewardInfoVertical),
      _lossTroops(other._lossTroops),
      _lossTroopsShort(other._lossTroopsShort),
      _heroInfo(other._heroInfo),
      _heroInfoShort(other._heroInfoShort),
      _heroAbsent(other._heroAbsent),
      _battleInfo(other._battleInfo),
      _armyInfo(other._armyInfo),
      _armyAbsent(other._armyAbsent),
      _spiesAbsent(other._spiesAbsent),
      _horizontalBlockWithTitle(other._horizontalBlockWithTitle),
      _horizontalBlock(other._horizontalBlock),
      _reinforcementInfo(other._reinforcementInfo),
      _marchMismatch(other._marchMismatch),
      _horizontalSeparator(other._horizontalSeparator) {}

void PersonalReportInfoTab::Describe(engine::Members<PersonalReportInfoTab>& members) {
  members.Base<Tab>()
      .Field("_content", &Self::_content)
      .Field("_generalInfo", &Self::_generalInfo)
      .Field("_topPanel", &Self::_topPanel)
      .Field("_userInfo", &Self::_userInfo)
      .Field("_monsterInfo", &Self::_monsterInfo)
      .Field("_locationInfo", &Self::_locationInfo)
      .Field("_ahInfo", &Self::_ahInfo)
      .Field("_npcInfo", &Self::_npcInfo)
      .Field("_rewardInfoHorizontal", &Self::_rewardInfoHorizontal)
      .Field("_rewardInfoVertical", &Self::_rewardInfoVertical)
      .Field("_lossTroops", &Self::_lossTroops)
      .Field("_lossTroopsShort", &Self::_lossTroopsShort)
      .Field("_heroInfo", &Self::_heroInfo)
      .Field("_heroInfoShort", &Self::_heroInfoShort)
      .Field("_heroAbsent", &Self::_heroAbsent)
      .Field("_battleInfo", &Self::_battleInfo)
      .Field("_armyInfo", &Self::_armyInfo)
      .Field("_armyAbsent", &Self::_armyAbsent)
      .Field("_spiesAbsent", &Self::_spiesAbsent)
      .Field("_horizontalBlockWithTitle", &Self::_horizontalBlockWithTitle)
      .Field("_horizontalBlock", &Self::_horizontalBlock)
      .Field("_reinforcementInfo", &Self::_reinforcementInfo)
      .Field("_marchMismatch", &Self::_marchMismatch)
      .Field("_horizontalSeparator", &Self::_horizontalSeparator)
      .Property("CurrentIndex", &Self::CurrentIndex)
      .ForCode()
      .Property("CanDelete", &Self::CanDelete)
      .Property("CanMoveBack", &Self::CanMoveBack)
      .Property("CanMoveNext", &Self::CanMoveNext)
      .Property("ShowMarchMismatch", &Self::ShowMarchMismatch)
      .ForCode()
      .Property("Title", &Self::Title)
      .ForCode()
      .Property("ActiveReport", &Self::ActiveReport)
      .ForCode()
      .Action("MoveNext", &Self::MoveNext)
      .Action("MoveBack", &Self::MoveBack)
      .Action("Remove", &Self::Remove);
}

// ---- Opening

void PersonalReportInfoTab::Open(const Ref<ReportWrapperWithId>& report) {
  WidgetServices::OpenTab(WindowId::PersonalReportInfo, 0, report);
}

void PersonalReportInfoTab::OpenClansmenReport(const Ref<ReportWrapperWithId>& report) {
  WidgetServices::OpenTab(WindowId::PersonalReportInfo, 0, ClansmenReport{report});
}

void PersonalReportInfoTab::Store(const Ref<ReportWrapperWithId>& report, ReportsManager::ReportType type) {
  _report = report;
  _reportType = type;
  const auto& me = State().StartUserInfo();
  _myUserId = me ? me->UserId : nullptr;
  if (!_icons) _icons.emplace(WidgetServices::Icons());
  _viewer = ReportViewerOf(State(), &Game::Data(), &*_icons);
  _reports.emplace(_viewer);
}

bool PersonalReportInfoTab::TakeOpening(const std::any& data) {
  if (const auto* report = std::any_cast<Ref<ReportWrapperWithId>>(&data); report && *report) {
    Store(*report, ReportsManager::ReportType::normal);
    MarkAsReadIfUnread();
    return true;
  }
  if (const auto* clansmen = std::any_cast<ClansmenReport>(&data); clansmen && clansmen->report) {
    Store(clansmen->report, ReportsManager::ReportType::alliance);
    return true;
  }
  return false;
}

void PersonalReportInfoTab::ShowReport(const Ref<ReportWrapperWithId>& report) {
  if (!report) return;
  Object().SetActive(true);
  Store(report, ReportsManager::ReportType::normal);
  MarkAsReadIfUnread();
  Setup();
}

void PersonalReportInfoTab::ActivateCore(const std::any& data) {
  // A fresh opening brings its report; a return to the tab shows the one stored.
  if (HistoryMovingForward()) TakeOpening(data);
  if (!_report) return;
  if (!_reports) Store(_report, _reportType);
  Setup();
  State().ReportsManager().ListenNewReportAdded(Activation(),
                                                [this](std::uint64_t, ReportsManager::ReportType) { RebindAll(); });
}

void PersonalReportInfoTab::ListenReportSetup(const Lifetime& lifetime,
                                              std::function<void(const Ref<ReportWrapperWithId>&)> callback) {
  if (lifetime.IsTerminated() || Game::Lifetime().IsTerminated()) return;
  _reportSetupListeners.emplace_back(lifetime, std::move(callback));
}

void PersonalReportInfoTab::MarkAsReadIfUnread() {
  if (_report && !_report->IsRead && _reportType == ReportsManager::ReportType::normal) {
    State().ReportsManager().MarkAsRead(_report);
  }
}

// ---- What the template reads

const ReportsManager::Reports& PersonalReportInfoTab::Items() const {
  const auto& reports = State().ReportsManager();
  return _reportType != ReportsManager::ReportType::normal ? reports.AllianceReportsCache()
                                                           : reports.PersonalReportsCache();
}

int PersonalReportInfoTab::CurrentIndex() const {
  if (!_report) return -1;
  const auto& items = Items();
  const auto found = std::ranges::find_if(items, [this](const auto& entry) { return Same(entry, _report); });
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

std::string PersonalReportInfoTab::Title() const {
  if (!_report || !_report->Report || !_reports) return {};
  return ReportWrapperEx::GetLocalizedString(_reports->GetIconType(*_report->Report));
}

void PersonalReportInfoTab::MoveNext() {
  if (!CanMoveNext()) return;
  _report = Items()[static_cast<std::size_t>(CurrentIndex() + 1)];
  Setup();
}

void PersonalReportInfoTab::MoveBack() {
  if (!CanMoveBack()) return;
  _report = Items()[static_cast<std::size_t>(CurrentIndex() - 1)];
  Setup();
}

void PersonalReportInfoTab::Remove() {
  if (!_report || !CanDelete()) return;
  auto ui = Ui();
  if (ui && ui->IsInputBlocked()) return;
  const Ref<ReportWrapperWithId> removed = _report;
  State().ReportsManager().DeleteReport(removed);
  if (LeaveAction) {
    LeaveAction(removed);
  } else if (ui) {
    ui->Back();
  }
}

// ---- Setup

void PersonalReportInfoTab::Setup() {
  ClearChildren(_content);
  MarkAsReadIfUnread();
  if (!Game::IsPCVersion()) {
    if (GenericWindow* window = ParentWindow()) window->SetLocalizedTitle(LocalizationTerms::Get("Report_info"));
  }
  FillReportData();
  RebindAll();
  ShowFromTop();
  NotifyReportSetup();
}

void PersonalReportInfoTab::NotifyReportSetup() {
  std::erase_if(_reportSetupListeners,
                [](const auto& entry) { return entry.first.IsTerminated() || Game::Lifetime().IsTerminated(); });
  const auto listeners = _reportSetupListeners;
  for (const auto& [lifetime, callback] : listeners) {
    Catch::Error([&] { callback(_report); },
                 "Exception while firing event PersonalReportInfoTab->NotifyReportSetup: {0}");
  }
}

const ReportWrapperEx& PersonalReportInfoTab::Reports() { return *_reports; }

void PersonalReportInfoTab::ShowFromTop() {
  if (!_content) return;
  const auto scroll = _content->GetComponentInParent<engine::ui::ScrollView>(engine::Inactive::Include);
  if (!scroll || !scroll->content) return;
  // The stack hangs from the view's top, also while it is shorter than the view.
  auto& stack = scroll->content->Transform();
  stack.SetAnchorMin({0, 1});
  stack.SetAnchorMax({1, 1});
  stack.SetPivot({0.5f, 1});
  engine::ui::LayoutRebuilder::ForceRebuild(scroll->content);
  scroll->StopMovement();
  stack.SetAnchoredPosition({0, 0});
}

void PersonalReportInfoTab::FillReportData() {
  if (!_report || !_report->Report) return;
  using Layout = void (Self::*)(ReportWrapper&);
  // By kind − 1; kind 5 has no layout.
  static constexpr std::array<Layout, 22> kLayouts = {
      &Self::FillFieldBattle,
      &Self::FillSiege,
      &Self::FillMonster,
      &Self::FillGathering,
      nullptr,
      &Self::FillReinforcement,
      &Self::FillTrade,
      &Self::FillMarchMismatch,
      &Self::FillJointAttack,
      &Self::FillEspionage,
      &Self::FillTrade,
      &Self::FillSiege,
      &Self::FillJointAttack,
      &Self::FillEspionage,
      &Self::FillNpcSiege,
      &Self::FillNpcEspionage,
      &Self::FillRuinEspionage,
      &Self::FillRuinSiege,
      &Self::FillSatelliteBattle,
      &Self::FillCitadelJointAttack,
      &Self::FillRuinSiege,
      &Self::FillEspionage,
  };
  const auto kind = _report->Report->ReportKind;
  const bool known = kind >= 1 && kind <= static_cast<std::int32_t>(kLayouts.size());
  const Layout layout = known ? kLayouts[static_cast<std::size_t>(kind - 1)] : nullptr;
  if (layout) {
    (this->*layout)(*_report->Report);
    return;
  }
  // A kind with no layout shows its own time and nothing of the report shown before it.
  FillGeneral(true);
  FillTopPanel();
}

// ---- Common steps

void PersonalReportInfoTab::FillGeneral(bool initiator) {
  if (_generalInfo) _generalInfo->Init(Reports(), *_report->Report, initiator);
}

void PersonalReportInfoTab::FillTopPanel() {
  const bool mismatch = _report->Report->ReportKind == static_cast<std::int32_t>(ReportKind::MarchPurposeMismatchKind);
  if (_marchMismatch) _marchMismatch->Object().SetActive(mismatch);
  if (_topPanel) {
    _topPanel->ClearContainer();
    _topPanel->Init(Reports(), *_report->Report);
  }
  ShowMarchMismatch = mismatch;
  RaisePropertyChanged("ShowMarchMismatch");
}

bool PersonalReportInfoTab::CanFillFirst(const Ref<UserInfoCropped>& user) const {
  if (!user) return false;
  if (user->UserId && _myUserId && user->UserId->Id == _myUserId->Id) return true;
  if (_reportType == ReportsManager::ReportType::alliance) {
    return user->AllianceInfo && State().AlliancesManager().IsMyAlliance(user->AllianceInfo->AllianceId);
  }
  return false;
}

void PersonalReportInfoTab::FillInfo(const Ref<ReportInfoContainer>& container, bool winner, const std::string& label) {
  if (!container) return;
  if (container->UserReportInfo) {
    FillUserInfo(container->UserReportInfo->UserInfo, winner, label);
  } else if (container->AHInfoCropped && _topPanel) {
    if (auto hall = MakeUnder(_ahInfo, _topPanel->Container())) hall->Init(container->AHInfoCropped, winner, label);
  }
}

void PersonalReportInfoTab::FillUserInfo(const Ref<UserInfoCropped>& user, bool winner, const std::string& label) {
  if (!_topPanel) return;
  if (auto block = MakeUnder(_userInfo, _topPanel->Container())) block->Init(user, winner, label);
}

void PersonalReportInfoTab::FillNPCInfo(const ReportWrapper* report, KingdomCellObjectType type, std::int32_t level,
                                        const Ref<KingdomLocation>& location, bool winner, const std::string& label) {
  if (!_topPanel) return;
  if (auto block = MakeUnder(_npcInfo, _topPanel->Container())) {
    block->Init(Reports(), report, type, level, location ? *location : KingdomLocation{}, winner, label, false);
  }
}

engine::Handle<PersonalReportHorizontalBlock> PersonalReportInfoTab::FillTitledRow(const std::string& header) {
  auto row = MakeUnder(_horizontalBlockWithTitle, _content);
  if (row) row->Init(header);
  return row;
}

void PersonalReportInfoTab::FillHeroShortPanel(const Ref<UserReportInfo>& first, const Ref<UserReportInfo>& second,
                                               bool isWin) {
  auto row = FillTitledRow(LocalizationTerms::Get("Hero"));
  if (!row) return;
  auto known = [](const Ref<UserReportInfo>& side) {
    return side && !(side->UserInfo && side->UserInfo->UserId && side->UserInfo->UserId->Id == -1);
  };
  const bool pvp = first && second && known(first) && known(second);
  auto fill = [&](const Ref<UserReportInfo>& side, bool win) {
    if (side && side->HeroInfo) {
      if (auto hero = MakeUnder(_heroInfoShort, row->Container())) hero->Init(side, win, pvp);
    } else {
      CopyUnder(_heroAbsent, row->Container());
    }
  };
  fill(first, isWin);
  fill(second, !isWin);
}

void PersonalReportInfoTab::FillResourcesHorizontal(const Ref<LootBag>& loot, Titles title,
                                                    PersonalReportResourceType type, std::int32_t time) {
  if (!loot) return;
  if (auto block = MakeUnder(_rewardInfoHorizontal, _content)) block->Init(loot, title, 0, nullptr, false, type, time);
}

void PersonalReportInfoTab::FillResourcesVertical(const Ref<LootBag>& loot, Titles title) {
  FillResourcesWithTax(loot, title, 0, nullptr, false);
}

void PersonalReportInfoTab::FillResourcesWithTax(const Ref<LootBag>& loot, Titles title, std::int32_t tax,
                                                 const Ref<LootBag>& taxBag, bool canFillTax) {
  if (!loot) return;
  if (auto block = MakeUnder(_rewardInfoVertical, _content)) {
    block->Init(loot, title, tax, taxBag, canFillTax, PersonalReportResourceType::Empty, 0);
  }
}

void PersonalReportInfoTab::FillLossTroopsShort(const Ref<ArmyState>& army, const Ref<ArmyDelta>& losses,
                                                const engine::Handle<engine::SceneObject>& parent, bool showTotal,
                                                bool spies) {
  if (ArmyStateEx::IsEmptyArmy(army) && ArmyDeltaEx::WithoutLooses(losses) && showTotal) {
    CopyUnder(spies ? _spiesAbsent : _armyAbsent, parent);
    return;
  }
  if (auto panel = MakeUnder(_lossTroopsShort, parent)) panel->Init(army, losses, showTotal);
}

void PersonalReportInfoTab::FillLossTroops(const Ref<ArmyState>& army, const Ref<ArmyDelta>& losses,
                                           const engine::Handle<engine::SceneObject>& parent) {
  if (auto panel = MakeUnder(_lossTroops, parent)) panel->Init(army, losses, true);
}

void PersonalReportInfoTab::FillAttackerLosses(const Armies& armies, bool attackerWon, bool spies) {
  auto row = FillTitledRow(LocalizationTerms::Get("Losses"));
  if (!row) return;
  FillLossTroopsShort(armies.survivedAttacker, armies.attackerLosses, row->Container(), true, spies);
  FillLossTroopsShort(armies.survivedDefender, armies.defenderLosses, row->Container(), attackerWon, spies);
}

void PersonalReportInfoTab::FillDefenderLosses(const Armies& armies, bool attackerWon, bool spies) {
  auto row = FillTitledRow(LocalizationTerms::Get("Losses"));
  if (!row) return;
  FillLossTroopsShort(armies.survivedDefender, armies.defenderLosses, row->Container(), true, spies);
  FillLossTroopsShort(armies.survivedAttacker, armies.attackerLosses, row->Container(), !attackerWon, spies);
}

void PersonalReportInfoTab::FillArmyInfo(const Ref<ArmyState>& army, const Ref<ArmyDelta>& losses) {
  if (auto block = MakeUnder(_armyInfo, _content)) block->Init(army, losses);
}

// ---- The sides' views of a battle

void PersonalReportInfoTab::FillAttackerSiegeReport(const Battle& battle) {
  FillInfo(battle.attacker, battle.attackerWon, AttackLabel());
  FillInfo(battle.defender, !battle.attackerWon, DefenceLabel());
  FillHeroShortPanel(UserOf(battle.attacker), UserOf(battle.defender), battle.attackerWon);
  const bool loot = HasItems(battle.loot);
  const bool reward = HasItems(battle.pvpReward);
  if (battle.attackerWon) {
    if (loot && reward) {
      // The reward joins the loot in the cached record, so a later showing finds them merged.
      auto& items = battle.loot->Items;
      items.insert(items.end(), battle.pvpReward->Items.begin(), battle.pvpReward->Items.end());
      battle.pvpReward->Items.clear();
      FillResourcesHorizontal(battle.loot, Titles::Trophies);
    } else if (loot || reward) {
      FillResourcesHorizontal(loot ? battle.loot : battle.pvpReward, Titles::Trophies);
    }
  } else {
    if (reward) FillResourcesHorizontal(battle.pvpReward, Titles::Trophies);
    if (loot) FillResourcesHorizontal(battle.loot, Titles::Losses);
  }
  FillAttackerLosses(battle.armies, battle.attackerWon, false);
}

void PersonalReportInfoTab::FillSiegeView(const Battle& battle, bool attackersView) {
  if (attackersView) {
    FillAttackerSiegeReport(battle);
  } else {
    FillDefenderSiegeReport(battle);
  }
}

void PersonalReportInfoTab::FillDefenderSiegeReport(const Battle& battle) {
  FillInfo(battle.defender, !battle.attackerWon, DefenceLabel());
  FillInfo(battle.attacker, battle.attackerWon, AttackLabel());
  FillHeroShortPanel(UserOf(battle.defender), UserOf(battle.attacker), !battle.attackerWon);
  if (HasItems(battle.pvpReward)) FillResourcesHorizontal(battle.pvpReward, Titles::Trophies);
  if (HasItems(battle.loot)) {
    FillResourcesHorizontal(battle.loot, battle.attackerWon ? Titles::Losses : Titles::Trophies);
  }
  FillDefenderLosses(battle.armies, battle.attackerWon, false);
}

void PersonalReportInfoTab::FillHeroFieldResourcesReport(const Ref<LootBag>& saved, Ref<LootBag> pvpReward,
                                                         bool isAttacker) {
  auto type = PersonalReportResourceType::Empty;
  if (saved) {
    if (HasItems(saved)) {
      if (HasItems(pvpReward)) {
        saved->Items.insert(saved->Items.end(), pvpReward->Items.begin(), pvpReward->Items.end());
        pvpReward->Items.clear();
      }
      pvpReward = saved;
      type = isAttacker ? PersonalReportResourceType::Rob : PersonalReportResourceType::Save;
    }
  }
  if (HasItems(pvpReward)) FillResourcesHorizontal(pvpReward, Titles::Trophies, type, 0);
}

void PersonalReportInfoTab::FillAttackerEspionageReport(const Battle& battle, const Ref<ArmyState>& defenderArmy,
                                                        std::int32_t timer) {
  FillInfo(battle.attacker, battle.attackerWon, AttackLabel());
  FillInfo(battle.defender, !battle.attackerWon, DefenceLabel());
  if (HasItems(battle.pvpReward)) FillResourcesHorizontal(battle.pvpReward, Titles::Trophies);
  if (battle.attackerWon) {
    if (HasItems(battle.loot)) {
      FillResourcesHorizontal(battle.loot, Titles::Result,
                              timer != 0 ? PersonalReportResourceType::Rob : PersonalReportResourceType::Empty, timer);
    }
    FillArmyInfo(defenderArmy, battle.armies.defenderLosses);
  }
  FillAttackerLosses(battle.armies, battle.attackerWon, false);
}

void PersonalReportInfoTab::FillDefenderEspionageReport(const Battle& battle) {
  FillInfo(battle.defender, !battle.attackerWon, DefenceLabel());
  FillInfo(battle.attacker, battle.attackerWon, AttackLabel());
  if (HasItems(battle.pvpReward)) FillResourcesHorizontal(battle.pvpReward, Titles::Trophies);
  FillDefenderLosses(battle.armies, battle.attackerWon, false);
}

// ---- The layouts

void PersonalReportInfoTab::FillFieldBattle(ReportWrapper& report) {
  const auto field = ReportWrappers::SubReport<FieldBattleReport>(report);
  if (!field) return;
  const auto attacker = ReportSides::AttackerInfo(*field);
  const auto defender = ReportSides::DefenderInfo(*field);
  FillGeneral(false);
  FillTopPanel();
  const bool attackerWon = field->BattleResult == BattleResult::AttackerWon;
  const bool defenderWon = field->BattleResult == BattleResult::DefenderWon;
  const Armies armies{field->SurvivedAttackerArmy, field->SurvivedDefenderArmy, field->AttackerLosses,
                      field->DefenderLosses};
  if (CanFillFirst(PlayerOf(attacker))) {
    FillUserInfo(PlayerOf(attacker), attackerWon, AttackLabel());
    FillUserInfo(PlayerOf(defender), defenderWon, DefenceLabel());
    FillHeroShortPanel(UserOf(attacker), UserOf(defender), attackerWon);
    FillHeroFieldResourcesReport(field->SavedResources, field->PVPReward, true);
    auto row = FillTitledRow(LocalizationTerms::Get("Losses"));
    if (!row) return;
    FillLossTroopsShort(armies.survivedAttacker, armies.attackerLosses, row->Container(), true, false);
    FillLossTroopsShort(armies.survivedDefender, armies.defenderLosses, row->Container(), attackerWon, false);
  } else {
    FillUserInfo(PlayerOf(defender), !attackerWon, DefenceLabel());
    FillUserInfo(PlayerOf(attacker), !defenderWon, AttackLabel());
    FillHeroShortPanel(UserOf(defender), UserOf(attacker), defenderWon);
    FillHeroFieldResourcesReport(field->SavedResources, field->PVPReward, false);
    auto row = FillTitledRow(LocalizationTerms::Get("Losses"));
    if (!row) return;
    FillLossTroopsShort(armies.survivedDefender, armies.defenderLosses, row->Container(), true, false);
    FillLossTroopsShort(armies.survivedAttacker, armies.attackerLosses, row->Container(), defenderWon, false);
  }
}

void PersonalReportInfoTab::FillSiege(ReportWrapper& report) {
  const auto siege = ReportWrappers::SubReport<SiegeBattleReport>(report);
  if (!siege) return;
  Battle battle = CityBattle(*siege);
  battle.loot = siege->StolenLoot;
  battle.armies = {siege->SurvivedAttackerArmy, siege->SurvivedDefenderArmy, siege->AttackerLosses,
                   siege->DefenderLosses};
  battle.pvpReward = siege->PVPReward;
  FillGeneral(false);
  FillTopPanel();
  FillSiegeView(battle, CanFillFirst(PlayerOf(battle.attacker)));
}

void PersonalReportInfoTab::FillMonster(ReportWrapper& report) {
  const auto monster = ReportWrappers::SubReport<MonsterBattleReport>(report);
  if (!monster) return;
  const auto player = ReportSides::PlayerInfo(*monster);
  FillGeneral(true);
  FillTopPanel();
  FillUserInfo(PlayerOf(player), true, "");
  if (_topPanel) {
    if (auto block = MakeUnder(_monsterInfo, _topPanel->Container())) block->Init(Reports(), report);
  }
  if (monster->Rewards) FillResourcesVertical(monster->Rewards, Titles::Trophies);
  // The row is titled with the hero's name, or as the hero's row when the record names none; a hunt without a hero
  // shows the no-hero card beside its hits, where a blank hero block stood under an empty title.
  const auto hero = Reports().GetHeroInfo(report, true);
  const std::string name = hero && hero->NameInfo ? hero->NameInfo->Name.Value() : std::string();
  auto row = FillTitledRow(name.empty() ? LocalizationTerms::Get("Hero") : name);
  if (!row) return;
  if (!hero) {
    CopyUnder(_heroAbsent, row->Container());
  } else if (auto block = MakeUnder(_heroInfo, row->Container())) {
    block->Init(Reports(), report, State().BoostsBag().GetCurrentValue(BoostKind::HeroEnergyMaxValue));
  }
  CopyUnder(_horizontalSeparator, row->Container());
  if (auto block = MakeUnder(_battleInfo, row->Container())) block->Init(report);
}

void PersonalReportInfoTab::FillGathering(ReportWrapper& report) {
  const auto yield = ReportWrappers::SubReport<ResourceYieldReport>(report);
  if (!yield) return;
  FillGeneral(true);
  FillTopPanel();
  FillUserInfo(State().StartUserInfo(), true, "");
  if (_topPanel) {
    if (auto block = MakeUnder(_locationInfo, _topPanel->Container())) block->Init(report, yield->Destination);
  }
  // A march that brought nothing home (and paid no tax) has no trophies to show, rather than an empty block.
  const bool taxed = yield->TaxAppliable && HasItems(yield->CollectedTax);
  if (HasItems(yield->ResourceYield) || taxed) {
    FillResourcesWithTax(yield->ResourceYield, Titles::Trophies, yield->TaxPercent, yield->CollectedTax,
                         yield->TaxAppliable);
  }
  // Likewise a record that carries neither an army nor losses has no losses to tell of, rather than a panel of none
  // out of none.
  if (ArmyStateEx::IsEmptyArmy(yield->SurvivedArmy) && ArmyDeltaEx::WithoutLooses(yield->Losses)) return;
  if (auto row = FillTitledRow(LocalizationTerms::Get("Losses"))) {
    FillLossTroops(yield->SurvivedArmy, yield->Losses, row->Container());
  }
}

void PersonalReportInfoTab::FillReinforcement(ReportWrapper& report) {
  const auto reinforcement = ReportWrappers::SubReport<ReinforcementReport>(report);
  if (!reinforcement) return;
  const auto sender = ReportSides::SenderInfo(*reinforcement);
  const auto receiver = ReportSides::ReceiverInfo(*reinforcement);
  FillGeneral(false);
  FillTopPanel();
  // The lord who got the troops first, as the winner's side, then the one who sent them.
  FillUserInfo(PlayerOf(receiver), true, "");
  FillUserInfo(PlayerOf(sender), false, "");
  if (auto block = MakeUnder(_reinforcementInfo, _content)) {
    const auto user = UserOf(sender);
    block->Init(reinforcement->Reinforcement, user ? user->HeroInfo : nullptr);
  }
}

void PersonalReportInfoTab::FillTrade(ReportWrapper& report) {
  const auto trade = ReportWrappers::SubReport<TradeConvoyReport>(report);
  if (!trade) return;
  const auto sender = ReportSides::SenderInfo(*trade);
  const auto receiver = ReportSides::ReceiverInfo(*trade);
  FillGeneral(true);
  FillTopPanel();
  FillInfo(sender, false, "");
  FillUserInfo(PlayerOf(receiver), true, "");
  FillResourcesHorizontal(trade->ReceivedResources, Titles::Received);
}

void PersonalReportInfoTab::FillMarchMismatch(ReportWrapper& report) {
  FillGeneral(true);
  FillTopPanel();
  if (_marchMismatch) _marchMismatch->Init(ReportWrappers::SubReport<MarchPurposeMismatchReport>(report));
}

void PersonalReportInfoTab::FillJointAttack(ReportWrapper& report) {
  const auto joint = ReportWrappers::SubReport<JointAttackReport>(report);
  if (!joint) return;
  Battle battle = CityBattle(*joint);
  battle.armies = {joint->TotalSurvivedAttackerArmy, joint->SurvivedDefenderArmy, joint->TotalAttackerLosses,
                   joint->DefenderLosses};
  battle.pvpReward = joint->PVPReward;
  FillGeneral(false);
  FillTopPanel();
  FillSiegeView(battle, CanFillFirst(PlayerOf(battle.attacker)) || Reports().IsMeOrSameAlliance(battle.attacker));
}

void PersonalReportInfoTab::FillEspionage(ReportWrapper& report) {
  Ref<EspionageReport> espionage = ReportWrappers::SubReport<EspionageReport>(report);
  if (!espionage) {
    const auto deposit = ReportWrappers::SubReport<EspionageResourceDepositReport>(report);
    espionage = deposit ? deposit->ReportBase : nullptr;
  }
  if (!espionage) return;
  Battle battle = CityBattle(*espionage);
  const bool attackerWon = battle.attackerWon;
  battle.loot = espionage->DefenderResources;
  battle.armies = {espionage->SurvivedAttackerSpies, espionage->SurvivedDefenderSpies, espionage->AttackerLosses,
                   espionage->DefenderLosses};
  battle.pvpReward = espionage->PVPReward;
  const auto timer = TimerSeconds(espionage->TimerInfo);
  FillGeneral(false);
  FillTopPanel();
  if (CanFillFirst(PlayerOf(battle.attacker))) {
    FillHeroShortPanel(UserOf(battle.attacker), UserOf(battle.defender), attackerWon);
    FillAttackerEspionageReport(battle, espionage->DefenderArmy, timer);
  } else {
    FillHeroShortPanel(UserOf(battle.defender), UserOf(battle.attacker), !attackerWon);
    FillDefenderEspionageReport(battle);
  }
}

void PersonalReportInfoTab::FillNpcSiege(ReportWrapper& report) {
  const auto siege = ReportWrappers::SubReport<NPCSiegeBattleReport>(report);
  if (!siege) return;
  const bool won = siege->BattleResult == BattleResult::AttackerWon;
  FillGeneral(false);
  FillTopPanel();
  FillInfo(siege->AttackerInfo, won, AttackLabel());
  FillNPCInfo(&report, static_cast<KingdomCellObjectType>(siege->NPCType), siege->NPCLevel, siege->NPCLocation, !won,
              DefenceLabel());
  if (HasItems(siege->StolenLoot)) FillResourcesHorizontal(siege->StolenLoot, won ? Titles::Trophies : Titles::Losses);
  FillHeroShortPanel(UserOf(siege->AttackerInfo), nullptr, true);
  FillAttackerLosses(
      {siege->SurvivedAttackerArmy, siege->SurvivedDefenderArmy, siege->AttackerLosses, siege->DefenderLosses}, won,
      false);
}

void PersonalReportInfoTab::FillNpcEspionage(ReportWrapper& report) {
  const auto espionage = ReportWrappers::SubReport<NPCEspionageBattleReport>(report);
  if (!espionage) return;
  const bool won = espionage->BattleResult == BattleResult::AttackerWon;
  FillGeneral(false);
  FillTopPanel();
  FillInfo(espionage->AttackerInfo, won, "");
  FillNPCInfo(&report, static_cast<KingdomCellObjectType>(espionage->NPCType), espionage->NPCLevel,
              espionage->NPCLocation, !won, "");
  if (won) {
    if (HasItems(espionage->StolenLoot)) FillResourcesHorizontal(espionage->StolenLoot, Titles::Result);
    FillArmyInfo(espionage->DefenderArmy, espionage->DefenderLosses);
  }
  FillAttackerLosses({espionage->SurvivedAttackerSpies, espionage->SurvivedDefenderSpies, espionage->AttackerLosses,
                      espionage->DefenderLosses},
                     won, true);
}

void PersonalReportInfoTab::FillRuinEspionage(ReportWrapper& report) {
  const auto espionage = ReportWrappers::SubReport<RuinEspionageBattleReport>(report);
  if (!espionage) return;
  const bool won = espionage->BattleResult == BattleResult::AttackerWon;
  FillGeneral(false);
  FillTopPanel();
  FillInfo(espionage->AttackerInfo, won, AttackLabel());
  FillNPCInfo(&report, KingdomCellObjectType::PassiveRuins, espionage->RuinLevel, espionage->RuinLocation, !won,
              DefenceLabel());
  if (won) {
    if (HasItems(espionage->DefenderResources)) FillResourcesHorizontal(espionage->DefenderResources, Titles::Result);
    FillArmyInfo(espionage->DefenderArmy, espionage->DefenderLosses);
  }
  FillAttackerLosses({espionage->SurvivedAttackerSpies, espionage->SurvivedDefenderSpies, espionage->AttackerLosses,
                      espionage->DefenderLosses},
                     won, true);
}

void PersonalReportInfoTab::FillRuinSiege(ReportWrapper& report) {
  // Kind 21 may come in either field; the kind's own first.
  auto siege = ReportWrappers::SubReport<RuinSiegeBattleReport>(report);
  if (!siege) siege = report.RuinSiegeBattleReport ? report.RuinSiegeBattleReport : report.NpcRuinSiegeReport;
  if (!siege) return;
  const bool won = siege->BattleResult == BattleResult::AttackerWon;
  FillGeneral(false);
  FillTopPanel();
  FillInfo(siege->AttackerInfo, won, AttackLabel());
  FillNPCInfo(&report, KingdomCellObjectType::PassiveRuins, siege->RuinLevel, siege->RuinLocation, !won,
              DefenceLabel());
  if (HasItems(siege->StolenLoot)) FillResourcesHorizontal(siege->StolenLoot, won ? Titles::Trophies : Titles::Losses);
  FillHeroShortPanel(UserOf(siege->AttackerInfo), nullptr, true);
  FillAttackerLosses(
      {siege->SurvivedAttackerArmy, siege->SurvivedDefenderArmy, siege->AttackerLosses, siege->DefenderLosses}, won,
      false);
}

void PersonalReportInfoTab::FillSatelliteBattle(ReportWrapper& report) {
  const auto satellite = ReportWrappers::SubReport<SatelliteBattleReport>(report);
  if (!satellite) return;
  Battle battle{satellite->AttackerInfo,
                satellite->DefenderInfo,
                satellite->BattleResult == BattleResult::AttackerWon,
                nullptr,
                {satellite->SurvivedAttackerArmy, satellite->SurvivedDefenderArmy, satellite->AttackerLosses,
                 satellite->DefenderLosses},
                satellite->PVPReward};
  FillGeneral(true);
  FillTopPanel();
  FillSiegeView(battle, CanFillFirst(PlayerOf(battle.attacker)));
}

void PersonalReportInfoTab::FillCitadelJointAttack(ReportWrapper& report) {
  const auto joint = report.NpcCitadelJointAttackReport;
  if (!joint) return;
  const bool won = joint->BattleResult == BattleResult::AttackerWon;
  FillGeneral(false);
  FillTopPanel();
  FillInfo(ReportSides::AttackerInfo(*joint), won, AttackLabel());
  FillNPCInfo(&report, KingdomCellObjectType::NpcCitadel, 1, Reports().GetLocation(report, false), !won,
              DefenceLabel());
  FillAttackerLosses({joint->TotalSurvivedAttackerArmy, joint->SurvivedDefenderArmy, joint->TotalAttackerLosses,
                      joint->DefenderLosses},
                     won, false);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportInfoTab)
