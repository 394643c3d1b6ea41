/*
 * Fills recycled rows with alliance battle reports and pages through them by way of the reports
 * manager's cache. Activation prepares the icon loader and the viewer before any page is asked
 * for, because the rows set up later read their pictures through them. A request asks for one
 * page, but its reply rebuilds the list from the whole alliance cache; a reply that is not applied
 * puts the former entries back. A row first decides which side belongs to the player's alliance
 * and takes the names, the enemy's picture and the arrows from that one answer.
 */
#include "screens/mail/alliance_members_battles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/errors.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/players/alliance_ex.h"
#include "screens/mail/personal_report_info_tab.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "state/report_viewer_of.h"
#include "state/reports_manager.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/kit_button.h"
#include "ui/widgets/panel.h"

namespace orbisk {
namespace {

// As tall as the row's template: its four lines of text inside its padding.
constexpr float kRowHeight = 256;

void SetText(const engine::Handle<Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The outcome colours as a template writes them, "#RRGGBBAA".
engine::Color ColorOf(const std::string& text) {
  // Text that does not parse throws instead of falling back to a default, so a bad colour in a
  // template shows up when the property is set.
  if (auto color = engine::Color::Parse(text)) return *color;
  throw ArgumentError("'" + text + "' is not a colour");
}

std::string HexOf(engine::Color color) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  return text;
}

std::string NameOf(const Ref<UserReportInfo>& side) {
  return side && side->UserInfo ? std::string(side->UserInfo->UserName.Value()) : std::string();
}

}  // namespace

// ---- A row

Alliance_ClansmenBattleItem::Alliance_ClansmenBattleItem(const Alliance_ClansmenBattleItem& other)
    : BindableBehaviour(other),
      _imageStatusIcon(other._imageStatusIcon),
      _textName(other._textName),
      _textBattleStatus(other._textBattleStatus),
      _textEnemyName(other._textEnemyName),
      _textEnemyAllianceName(other._textEnemyAllianceName),
      _enemyAllianceBanner(other._enemyAllianceBanner),
      _textTime(other._textTime),
      _textDate(other._textDate),
      _imageEnemyAvatar(other._imageEnemyAvatar),
      _imageArrowAttack(other._imageArrowAttack),
      _imageArrowDefence(other._imageArrowDefence),
      _buttonOpen(other._buttonOpen),
      _colorSuccess(other._colorSuccess),
      _colorFailed(other._colorFailed) {}

void Alliance_ClansmenBattleItem::Describe(engine::Members<Alliance_ClansmenBattleItem>& members) {
  using Self = Alliance_ClansmenBattleItem;
  members.Field("_imageStatusIcon", &Self::_imageStatusIcon)
      .Field("_textName", &Self::_textName)
      .Field("_textBattleStatus", &Self::_textBattleStatus)
      .Field("_textEnemyName", &Self::_textEnemyName)
      .Field("_textEnemyAllianceName", &Self::_textEnemyAllianceName)
      .Field("_enemyAllianceBanner", &Self::_enemyAllianceBanner)
      .Field("_textTime", &Self::_textTime)
      .Field("_textDate", &Self::_textDate)
      .Field("_imageEnemyAvatar", &Self::_imageEnemyAvatar)
      .Field("_imageArrowAttack", &Self::_imageArrowAttack)
      .Field("_imageArrowDefence", &Self::_imageArrowDefence)
      .Field("_buttonOpen", &Self::_buttonOpen)
      .Property(
          "_colorSuccess", [](const Self& self) { return HexOf(self._colorSuccess); },
          [](Self& self, const std::string& text) { self._colorSuccess = ColorOf(text); })
      .Property(
          "_colorFailed", [](const Self& self) { return HexOf(self._colorFailed); },
          [](Self& self, const std::string& text) { self._colorFailed = ColorOf(text); });
}

void Alliance_ClansmenBattleItem::Init(const Ref<ReportWrapperWithId>& report, const ReportViewer& viewer) {
  // Only the inner report is kept for display; the tap below captures the wrapper, which also
  // carries the id.
  _report = report ? report->Report : nullptr;
  if (_buttonOpen) {
    // A recycled row still has the listener of its earlier report. Without this removal one tap
    // would open both reports.
    _buttonOpen->onClick.RemoveAllListeners();
    _buttonOpen->onClick.AddListener(Existence(), [report] { PersonalReportInfoTab::OpenClansmenReport(report); });
  }
  Fill(viewer);
}

void Alliance_ClansmenBattleItem::Fill(const ReportViewer& viewer) {
  // Without a report the labels, pictures and arrows stay as they were, though the button has
  // already been given its new listener.
  if (!_report) return;
  ReportWrapperEx reports(viewer);
  const Ref<UserReportInfo> attacker = reports.GetAttackerUserInfo(*_report);
  // True when the attacker is in the player's alliance. An attacker without a player's record
  // counts as not ours, so the row then shows the member as the defender.
  const bool attacked =
      attacker && attacker->UserInfo && State().AlliancesManager().IsMyAlliance(attacker->UserInfo->AllianceInfo);

  const ReportIconType icon = reports.GetIconType(*_report);
  if (_imageStatusIcon && viewer.Icons) _imageStatusIcon->SetPicture(viewer.Icons->LoadIcon(icon));
  if (_textBattleStatus) {
    _textBattleStatus->SetText(ReportWrapperEx::GetLocalizedString(icon));
    _textBattleStatus->SetColor(reports.IsSuccess(*_report) ? _colorSuccess : _colorFailed);
  }

  // A side without a player's record (a hall, an NPC) has no name and no picture.
  const Ref<UserReportInfo> member = reports.GetUserInfo(*_report, attacked);
  // The flag picks the side, true for the attacker. If our member attacked, member is read with
  // true and enemy with false; if he defended, the two swap.
  const Ref<UserReportInfo> enemy = reports.GetUserInfo(*_report, !attacked);
  SetText(_textName, NameOf(member));
  SetText(_textEnemyName, NameOf(enemy));
  // The picture is set even when there is none to show, so a recycled row does not keep the avatar
  // of an earlier enemy.
  if (_imageEnemyAvatar)
    _imageEnemyAvatar->SetPicture(
        enemy && enemy->UserInfo && viewer.Icons ? viewer.Icons->LoadAvatar(*enemy->UserInfo, false) : nullptr);

  // A recycled row shows no banner of an earlier enemy.
  const Ref<AllianceInfoCropped> alliance = enemy && enemy->UserInfo ? enemy->UserInfo->AllianceInfo : nullptr;
  SetText(_textEnemyAllianceName, alliance ? AllianceEx::GetNameWithTag(alliance) : std::string());
  if (_enemyAllianceBanner) {
    if (alliance) _enemyAllianceBanner->SetBanner(alliance->AllianceBanner);
    // The banner is filled before it is shown; with no alliance it is hidden and its old content
    // does not matter.
    _enemyAllianceBanner->Object().SetActive(static_cast<bool>(alliance));
  }

  if (_imageArrowAttack) _imageArrowAttack->SetActive(attacked);
  if (_imageArrowDefence) _imageArrowDefence->SetActive(!attacked);
  // Both texts use the same ticks and the player state's time zone, so hour and date cannot
  // disagree around midnight.
  SetText(_textTime, DataFormatEx::ToHourMinutString(_report->UtcTicks, State().TimeZone()));
  SetText(_textDate, DataFormatEx::ToDayMonthYearString(_report->UtcTicks, State().TimeZone()));
}

// ---- The list

void Alliance_ClansmensBattlesTab::Describe(engine::Members<Alliance_ClansmensBattlesTab>& members) {
  using Self = Alliance_ClansmensBattlesTab;
  members.Base<AInfinityPagerTab<Alliance_ClansmenBattleItem>>()
      .Property("_haveReports", &Self::_haveReports)
      .ForCode()
      .Property("ShowLoading", &Self::ShowLoading)
      .Property("NoReports", &Self::NoReports);
}

void Alliance_ClansmensBattlesTab::ActivateCore(const std::any& data) {
  // Created once and kept across activations. The viewer holds a pointer to it, so it must stay in
  // place for as long as the viewer is used; replacing it would leave the rows' viewer pointing at
  // a destroyed loader.
  if (!_icons) _icons.emplace(WidgetServices::Icons());
  // Must come before any paging, since InitItem hands this viewer to the rows.
  _viewer = ReportViewerOf(State(), &Game::Data(), &*_icons);
  if (HistoryMovingForward()) {
    // Opened anew: page 1 of an empty cache. The base's activation would ask for it a second time.
    State().ReportsManager().ClearCache(ReportsManager::ReportType::alliance);
    StartPaging();
    MakeBindReadyAndRebindAll();
    return;
  }
  // Coming back keeps the manager's cache and leaves the rest to the base.
  AInfinityPagerTab::ActivateCore(data);
}

void Alliance_ClansmensBattlesTab::RequestData() {
  const PageRequest request = PageToRequest();
  auto task = State().ReportsManager().LoadReports(ReportsManager::ReportType::alliance, request.start, request.limit);
  if (!task) return;
  // A refused page changes nothing: the list keeps what it shows, and the loader row waits for another tap.
  task->Then(
      Activation(),
      [this, request](const Ref<ReportContainer>& page) {
        // An empty reply is dropped before the entries are touched.
        if (!page) return;
        std::vector<std::any> entries;
        // Taken from the cache and not from the reply: with 20 reports cached and 20 new ones
        // arriving, the list is built from all 40.
        for (const auto& report : State().ReportsManager().AllianceReportsCache()) entries.emplace_back(report);
        // Every reply shows the whole cache, which the manager keeps without doubles and newest first.
        std::vector<std::any> shown = std::move(_items);
        // A moved-from vector has no promised content, so it is cleared to be surely empty before
        // ApplyPage fills it. Otherwise the cached reports could land behind copies of themselves.
        _items.clear();
        if (!ApplyPage(request, entries, *page)) {
          // Put back without a rebind, as the bound properties have the same entries to read as
          // before.
          _items = std::move(shown);
          return;
        }
        RebindAll();
      },
      [this](const auto&) {
        // After a failed first page this turns ShowLoading off and NoReports on, since both depend
        // on the flag while the list is empty. The rebind below is what makes the screen read them
        // again.
        _isLoading = false;
        if (_loader) _loader->SetLoadingState(false);
        RebindAll();
      });
}

void Alliance_ClansmensBattlesTab::InitItem(Alliance_ClansmenBattleItem& item, int index) {
  item.Transform().SetSizeDelta({0, kRowHeight});
  item.Object().SetActive(true);
  // The pointer form of any_cast gives null for an entry of another type instead of throwing, and
  // the row is then set up without a report.
  const auto* report = std::any_cast<Ref<ReportWrapperWithId>>(&EntryAt(index));
  item.Init(report ? *report : nullptr, _viewer);
}

void Alliance_ClansmensBattlesTab::InitLoader(PageLoader& loader) {
  AInfinityPagerTab::InitLoader(loader);
  // Sized after the base's set-up so that this height stands, and the loader takes as much room as
  // a battle row.
  loader.Transform().SetSizeDelta({0, kRowHeight});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Alliance_ClansmenBattleItem)
ORBISK_REGISTER_COMPONENT(orbisk::Alliance_ClansmensBattlesTab)
