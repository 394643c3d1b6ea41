/*
 * Turns a report into values ready to show, one block at a time. An Init reads the report, works
 * out its strings, sprites and bar parts, stores them in the block and ends with
 * MakeBindReadyAndRebindAll; the getters then mostly hand back what was stored. The alliance
 * hall's block differs: it keeps the hall record and derives its name, picture and holders on each
 * read. The hero blocks share the experience helpers below, so both treat totals under a level's
 * start alike. Icons and game data come from WidgetServices and Game, which must be ready before
 * an Init that uses them runs.
 */
#include "screens/mail/personal_report_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/time_zone.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "model/map/kingdom_location_ex.h"
#include "model/players/alliance_ex.h"
#include "model/players/hero_info_ex.h"
#include "model/text/rich_text.h"
#include "protocol/reports_shop/report_sides.h"
#include "protocol/reports_shop/report_wrappers.h"
#include "state/player_state.h"
#include "state/pvp_ranking_manager.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// kLoss is the default loss colour of WithChange; kRankLoss replaces it only for ranking points.
constexpr const char* kGain = "#59C400FF";
constexpr const char* kLoss = "#BD543FFF";
constexpr const char* kRankLoss = "#C74E3D";

// "{0} (+{1})" or "{0} (-{1})" with the change in its colour, set apart from the figure it changes.
std::string WithChange(const std::string& value, const std::string& change, bool gain, const char* lossColor = kLoss) {
  // The sign comes from `gain` alone, so callers pass the change as a magnitude: "1,200" and "50"
  // with a gain read "1,200 (+50)", while a change of "-50" would read "(+-50)". The result is
  // markup with a colour in it, not plain text.
  return RichText::Format("{0} {1}", value,
                          RichText::Colored((gain ? "(+" : "(-") + change + ")", gain ? kGain : lossColor))
      .Markup();
}

// A whole of zero or less gives an empty bar instead of a division by zero. The result is not
// clamped: 150 of 100 is 1.5, so a caller that needs 0 to 1 must see to it.
float Part(double value, double whole) { return whole > 0 ? static_cast<float>(value / whole) : 0.0f; }

// The experience on the hero's level and its part of the way to the next; a total below the level's counts as none.
std::uint64_t XpOnLevel(const GameDataStorage& data, const HeroInfo& hero, std::uint64_t xp) {
  // Level 0 and a level without a descriptor leave the floor at 0.
  const auto level = hero.Level > 0 ? data.TryGetHeroDescriptorByLevel(hero.Level) : nullptr;
  // A negative total is raised to 0 before the cast; as an unsigned number it would become huge
  // and put every experience total below the floor.
  const auto floor = level ? static_cast<std::uint64_t>(std::max<std::int64_t>(level->TotalXP, 0)) : 0;
  // With a floor of 1000, totals of 900 and 1000 both give 0, and GetXpOnLevel is asked only from
  // 1001 up.
  return xp > floor ? HeroInfoEx::GetXpOnLevel(data, hero, xp) : 0;
}
// The clamp keeps the bar full when the total runs past the hero's level. Where GetXpToNextLevel
// gives 0, Part makes the bar empty rather than full.
float XpProgress(const GameDataStorage& data, const HeroInfo& hero, std::uint64_t xp) {
  return std::clamp(Part(static_cast<double>(XpOnLevel(data, hero, xp)),
                         static_cast<double>(HeroInfoEx::GetXpToNextLevel(data, hero))),
                    0.0f, 1.0f);
}

}  // namespace

std::string ReportDate(const ReportWrapper& report) {
  return DataFormatEx::ToDayMonthYearString(report.UtcTicks, SystemTimeZone::Instance());
}

std::string ReportTime(const ReportWrapper& report) {
  return DataFormatEx::ToHourMinutString(report.UtcTicks, SystemTimeZone::Instance());
}

// Without a location the text is empty and Open does nothing, so the blocks pass on a missing
// place without checking it.
std::string ReportLocationLink::Text() const { return _location ? KingdomLocationEx::ToShortString(_location) : ""; }

void ReportLocationLink::Open() const {
  if (_location) KingdomLocationWidget::Open(_location);
}

// ---- General line and top panel

void PersonalReportGeneralInfo::Describe(engine::Members<PersonalReportGeneralInfo>& members) {
  using Self = PersonalReportGeneralInfo;
  // The strings are separate from the C++ names: renaming a getter leaves the registered name as
  // it was.
  members.Property("ReportIcon", &Self::ReportIcon)
      .Property("Message", &Self::Message)
      .Property("Location", &Self::Location)
      .Property("Date", &Self::Date)
      .Property("Time", &Self::Time)
      .Action("OnLocationClick", &Self::OnLocationClick);
}

void PersonalReportGeneralInfo::Init(const ReportWrapperEx& reports, ReportWrapper& report, bool initiator) {
  const auto icon = reports.GetIconType(report);
  _icon = WidgetServices::Icons().LoadIcon(icon);
  // A report of no known outcome has no caption.
  _message = icon == ReportIconType::None ? std::string() : ReportWrapperEx::GetLocalizedString(icon);
  // Only the place depends on `initiator`; the icon, caption, date and time are the same for both
  // sides.
  _location.Set(reports.GetLocation(report, initiator));
  _date = ReportDate(report);
  _time = ReportTime(report);
  MakeBindReadyAndRebindAll();
}

void PersonalReportTopPanel::Describe(engine::Members<PersonalReportTopPanel>& members) {
  using Self = PersonalReportTopPanel;
  members.Field("_itemsContainer", &Self::_itemsContainer)
      .Property("Icon", &Self::Icon)
      .Property("Background", &Self::Background)
      .ForCode()
      .Property("IsSuccess", &Self::IsSuccess)
      .ForCode()
      .Property("IsAttack", &Self::IsAttack)
      .ForCode()
      .Property("Message", &Self::Message)
      .Property("Date", &Self::Date)
      .Property("Time", &Self::Time);
}

void PersonalReportTopPanel::Init(const ReportWrapperEx& reports, ReportWrapper& report) {
  _report = MakeRef<ReportWrapper>(report);
  _icon = WidgetServices::Icons().LoadIcon(reports.GetIconType(report));
  _background = reports.GetBackgroundImage(report);
  _isSuccess = reports.IsSuccess(report);
  // True when the report yields an attacker's user info. It says nothing about who won, which is
  // IsSuccess.
  _isAttack = reports.GetAttackerUserInfo(report) != nullptr;
  _message = reports.GetMessage(report);
  _date = ReportDate(report);
  _time = ReportTime(report);
  MakeBindReadyAndRebindAll();
}

// Empties the container but keeps the container itself. Each child is switched off before Destroy,
// so it is already inactive when its destruction is requested.
void PersonalReportTopPanel::ClearContainer() {
  if (!_itemsContainer) return;
  for (const auto& child : _itemsContainer->Children()) {
    if (!child) continue;
    child->SetActive(false);
    child->Destroy();
  }
}

// ---- Alliance hall

void PersonalReportAHInfo::Describe(engine::Members<PersonalReportAHInfo>& members) {
  using Self = PersonalReportAHInfo;
  members.Field("_allianceBanner", &Self::_allianceBanner)
      .Property("FlagColor", &Self::FlagColor)
      .Property("Location", &Self::Location)
      .Property("Avatar", &Self::Avatar)
      .Property("Name", &Self::Name)
      .Property("HasOwner", &Self::HasOwner)
      .ForCode()
      .Property("AllianceName", &Self::AllianceName)
      .Property("ShowState", &Self::ShowState)
      .Property("State", [](const Self& self) { return self.State(); })
      .Action("GoToLocation", &Self::GoToLocation)
      .ForCode()
      .Action("OnUserInfoClick", &Self::OnUserInfoClick);
}

// The record must be stored before FillAllinaceInfo, which decides through HasOwner whether the
// banner shows. An empty message turns ShowState off.
void PersonalReportAHInfo::Init(const Ref<AllianceHallInfoCropped>& hallInfo, bool winner, const std::string& message) {
  _info = hallInfo;
  _winner = winner;
  _message = message;
  _location.Set(hallInfo ? hallInfo->Location : nullptr);
  FillAllinaceInfo();
  MakeBindReadyAndRebindAll();
}

// The banner object is switched both ways, so a second Init with an unheld hall hides a banner
// shown earlier. SetBanner runs only for a held hall, since otherwise there is no alliance record
// to read it from.
void PersonalReportAHInfo::FillAllinaceInfo() {
  if (!_allianceBanner) return;
  const bool owned = HasOwner();
  _allianceBanner->Object().SetActive(owned);
  if (owned) _allianceBanner->SetBanner(_info->AllianceInfoCropped->AllianceBanner);
}

engine::Color PersonalReportAHInfo::FlagColor() const {
  return _winner ? engine::Color{0, 0, 0, 1} : engine::Color{1, 0, 0, 1};
}

IconPreloader::Sprite PersonalReportAHInfo::Avatar() const {
  return _info ? WidgetServices::Icons().LoadAHPreview(*_info) : IconPreloader::Sprite{};
}

std::string PersonalReportAHInfo::Name() const { return _info ? LocalizationExt::GetLocalizedName(_info) : ""; }

// Guards both steps of `_info->AllianceInfoCropped`; FillAllinaceInfo and AllianceName rely on it
// before they follow those references.
bool PersonalReportAHInfo::HasOwner() const { return _info && _info->AllianceInfoCropped; }

// The "not_captured" term covers a missing hall record as well as a hall that no alliance holds.
std::string PersonalReportAHInfo::AllianceName() const {
  return HasOwner() ? AllianceEx::GetNameWithTag(_info->AllianceInfoCropped) : LocalizationTerms::Get("not_captured");
}

// Despite its name, this opens the alliance hall's window, with the stored record as its argument.
// A hall id of 0 opens nothing.
void PersonalReportAHInfo::OnUserInfoClick() {
  if (_info && _info->HallId) WidgetServices::OpenTab(WindowId::AllianceHallInfo, 0, _info);
}

// ---- Monster and its hits

void PersonalReportMonsterInfo::Describe(engine::Members<PersonalReportMonsterInfo>& members) {
  using Self = PersonalReportMonsterInfo;
  members.Property("Location", &Self::Location)
      .Property("Avatar", &Self::Avatar)
      .Property("Name", &Self::Name)
      .Property("Level", &Self::Level)
      .Property("HasHealth", &Self::HasHealth)
      .Property("LifeBefore", &Self::LifeBefore)
      .Property("LifeCurrent", &Self::LifeCurrent)
      .Property("ProgressText", &Self::ProgressText)
      .Action("GoToLocation", &Self::GoToLocation);
}

// For another kind of report, or one without its monster part, this returns before anything is set
// or rebound, so a fresh block keeps its empty defaults.
void PersonalReportMonsterInfo::Init(const ReportWrapperEx& reports, const ReportWrapper& report) {
  const auto& monster = report.MonsterBattleReport;
  if (report.ReportKind != static_cast<std::int32_t>(ReportKind::MonsterReportKind) || !monster) return;
  _location.Set(monster->MonsterLocation);
  _avatar = KingdomCellObjectClientEx::GetIcon(WidgetServices::Icons(), Game::Data(), *monster);
  _name = reports.GetNPCLocalizedName(&report, KingdomCellObjectType::Monster);
  _level = std::to_string(monster->MonsterLevel);
  // A kind or level the game data does not know has no health to measure against.
  const auto descriptor = Game::Data().GetMonsterDescriptor(monster->MonsterKindId, monster->MonsterLevel);
  // The check for health above 0 also protects the divisions below.
  _hasHealth = descriptor && descriptor->Health > 0;
  if (_hasHealth) {
    const auto full = static_cast<float>(descriptor->Health);
    // With a full health of 1000, 800 before the hit and a delta of 300, the bar goes from 0.8 to
    // 0.5 and the text gives 0.8 as a percentage, followed by a loss of 0.3.
    _before = static_cast<float>(monster->MonsterHealthBeforeHit) / full;
    _after = static_cast<float>(monster->MonsterHealthBeforeHit - monster->MonsterHealthDelta) / full;
    _progress =
        WithChange(DataFormatEx::ToPersentString(_before), DataFormatEx::ToPersentString(_before - _after), false);
  } else {
    // Clears what an earlier Init may have left, so the bar and text never belong to another
    // monster.
    _before = _after = 0;
    _progress.clear();
  }
  MakeBindReadyAndRebindAll();
}

void PersonalReportMonsterBattleInfo::Describe(engine::Members<PersonalReportMonsterBattleInfo>& members) {
  members.Property("HitNormal", &PersonalReportMonsterBattleInfo::HitNormal)
      .Property("HitCritical", &PersonalReportMonsterBattleInfo::HitCritical);
}

void PersonalReportMonsterBattleInfo::Init(const ReportWrapper& report) {
  const auto& monster = report.MonsterBattleReport;
  if (report.ReportKind != static_cast<std::int32_t>(ReportKind::MonsterReportKind) || !monster) return;
  _normal = std::to_string(monster->NormalHits);
  _critical = std::to_string(monster->CriticalHits);
  MakeBindReadyAndRebindAll();
}

// ---- Spot of a gathering

void PersonalReportLocationInfo::Describe(engine::Members<PersonalReportLocationInfo>& members) {
  using Self = PersonalReportLocationInfo;
  members.Property("Location", &Self::Location)
      .Property("Picture", &Self::Picture)
      .Property("Name", &Self::Name)
      .Property("Level", &Self::Level)
      .Action("GoToLocation", &Self::GoToLocation);
}

// The place comes from the caller, not from the cell: a report without a cell object shows no
// picture, name or level, but its link still works.
void PersonalReportLocationInfo::Init(const ReportWrapper& report, const Ref<KingdomLocation>& location) {
  const auto cell = ReportWrapperEx::GetKingdomCellObject(report);
  _picture = cell ? KingdomCellObjectClientEx::GetIcon(WidgetServices::Icons(), cell.Get()) : nullptr;
  _name = cell ? KingdomCellObjectClientEx::GetName(Game::Data(), cell.Get()) : "";
  _level = cell ? std::to_string(cell->ObjectLevel) : "";
  _location.Set(location);
  MakeBindReadyAndRebindAll();
}

// ---- Heroes

void PersonalReportHeroInfo::Describe(engine::Members<PersonalReportHeroInfo>& members) {
  using Self = PersonalReportHeroInfo;
  members.Property("Avatar", &Self::Avatar)
      .Property("Name", &Self::Name)
      .Property("Level", &Self::Level)
      .Property("Experience", &Self::Experience)
      .Property("ExperienceText", &Self::ExperienceText)
      .Property("EnergyBefore", &Self::EnergyBefore)
      .Property("EnergyAfter", &Self::EnergyAfter)
      .Property("EnergyText", &Self::EnergyText);
}

// Climbs from `startLevel` one level at a time while the next level's total lies below `xp`. If
// levels 4, 5 and 6 start at 300, 450 and 700, a hero from level 3 with 500 points reaches 5. A
// hero already at the maximum skips the climb and gets its own level.
std::uint32_t PersonalReportHeroInfo::GetCurrentHeroLevel(const GameDataStorage& data, const HeroInfo& hero,
                                                          std::uint32_t startLevel, std::uint64_t xp) {
  if (HeroInfoEx::IsMaxLevelReached(data, hero)) return hero.Level;
  // A start level of 0 is treated as 1.
  std::uint32_t level = std::max<std::uint32_t>(startLevel, 1);
  // The top level has no next one to reach.
  while (const auto next = data.TryGetHeroDescriptorByLevel(level + 1)) {
    // A negative total ends the climb, as the unsigned comparison could not handle it. The
    // comparison is strict in the same way as in XpOnLevel: a total equal to `xp` does not count
    // as reached.
    if (next->TotalXP < 0 || static_cast<std::uint64_t>(next->TotalXP) >= xp) break;
    ++level;
  }
  return level;
}

// The parts fail separately: without side data the experience figures are 0, and without a hero
// the avatar, name, level and experience stay as they were, while the energy is still filled in.
void PersonalReportHeroInfo::Init(const ReportWrapperEx& reports, ReportWrapper& report, std::uint64_t energyCap) {
  const auto& monster = ReportWrappers::SubReport<MonsterBattleReport>(report);
  if (!monster) return;
  const auto hero = reports.GetHeroInfo(report, true);
  const auto player = ReportSides::PlayerInfo(*monster);
  const auto side = player ? player->UserReportInfo : nullptr;
  const std::uint64_t before = side ? side->HeroExperienceBefore : 0;
  const std::uint64_t gain = side ? side->GainedHeroExperience : 0;
  const auto& data = Game::Data();
  if (hero) {
    const auto startLevel = reports.GetHeroStartLevel(report, true);
    _avatar = WidgetServices::Icons().LoadHeroAvatar(*hero);
    _name = hero->NameInfo ? hero->NameInfo->Name.Value() : std::string();
    _level = std::to_string(hero->Level);
    std::uint64_t first = 0;
    // Compares the level reached after the gain with the starting one. If they match, the bar
    // shows the state after the gain, while the text gives the points before it and then the gain.
    if (GetCurrentHeroLevel(data, *hero, startLevel, before + gain) == startLevel) {
      _experience = XpProgress(data, *hero, before + gain);
      first = XpOnLevel(data, *hero, before);
    } else {
      // The hero rose, so the bar is full and the text counts from the start level's total, not
      // the new one's: a start total of 1000, 1200 before and a gain of 900 read "200 (+900)".
      _experience = 1;
      // A start level of 0 can get here because the climb begins at 1; it is not looked up and its
      // total counts as 0.
      const auto start = startLevel > 0 ? data.TryGetHeroDescriptorByLevel(startLevel) : nullptr;
      const auto startXp = start ? static_cast<std::uint64_t>(std::max<std::int64_t>(start->TotalXP, 0)) : 0;
      // The comparison keeps the unsigned subtraction from wrapping when `before` is below the
      // level's total.
      first = before > startXp ? before - startXp : 0;
    }
    _experienceText = WithChange(DataFormatEx::ToCommaString(first), DataFormatEx::ToCommaString(gain), true);
  }
  const std::int64_t energy = monster->Energy;
  // The delta's sign is dropped, so -20 and 20 both mean 20 spent; WithChange adds the minus.
  const std::int64_t spent = monster->EnergyDelta ? std::llabs(monster->EnergyDelta->Delta) : 0;
  // The cap is the player's current one, while the energy is the report's and may exceed it.
  // Taking the larger keeps the first bar within 1: energy 120, cap 100 and 20 spent give 120/120
  // = 1 and 100/120, about 0.83.
  const auto cap = static_cast<std::int64_t>(std::max(static_cast<float>(energyCap), static_cast<float>(energy)));
  _energyBefore = Part(static_cast<double>(energy), static_cast<double>(cap));
  _energyAfter = Part(static_cast<double>(energy - spent), static_cast<double>(cap));
  _energyText = WithChange(DataFormatEx::ToCommaString(energy), DataFormatEx::ToCommaString(spent), false);
  MakeBindReadyAndRebindAll();
}

void PersonalReportHeroInfoShort::Describe(engine::Members<PersonalReportHeroInfoShort>& members) {
  using Self = PersonalReportHeroInfoShort;
  members.Field("_element", &Self::_element)
      .Property("baseSize", &Self::baseSize)
      .Property("forRankingSize", &Self::forRankingSize)
      .Property("WithHero", &Self::WithHero)
      .Property("ShowRanking", &Self::ShowRanking)
      .Property("Avatar", &Self::Avatar)
      .Property("HeroName", &Self::HeroName)
      .Property("Level", &Self::Level)
      .Property("Experience", &Self::Experience)
      .Property("ExperienceText", &Self::ExperienceText)
      .Property("RankingText", &Self::RankingText)
      .Property("Ranking", &Self::Ranking)
      .Property("PVPLeague", &Self::PVPLeague);
}

// Worked out on each read from currentPVPScore, so after a battle between players the icon matches
// the new score, not the old one. Without a game state there is no icon.
IconPreloader::Sprite PersonalReportHeroInfoShort::PVPLeague() const {
  if (!Game::HasState()) return nullptr;
  return Game::State().PVPRankingManager().GetIcoLegueOfScore(currentPVPScore, 0);
}

// The ranking part comes before the hero check, so the height and points are set even for a side
// without a hero. Missing info returns early and leaves the block unbound.
void PersonalReportHeroInfoShort::Init(const Ref<UserReportInfo>& info, bool isWin, bool isPVPButtle) {
  if (!info) return;
  _withHero = info->IsMarchWithHero;
  InitPVPBlock(*info, isWin, isPVPButtle);
  if (const auto& hero = info->HeroInfo) {
    const auto& data = Game::Data();
    _name = hero->NameInfo ? hero->NameInfo->Name.Value() : std::string();
    _avatar = WidgetServices::Icons().LoadHeroAvatar(*hero);
    _level = std::to_string(hero->Level);
    // Unlike PersonalReportHeroInfo, the bar stands at the experience before the battle; the gain
    // appears only in the text.
    _experience = XpProgress(data, *hero, info->HeroExperienceBefore);
    _experienceText = WithChange(DataFormatEx::ToCommaString(XpOnLevel(data, *hero, info->HeroExperienceBefore)),
                                 DataFormatEx::ToCommaString(info->GainedHeroExperience), true);
  }
  MakeBindReadyAndRebindAll();
}

// The change is a magnitude and `isWin` gives its direction: 1500 points and a change of 30 become
// 1530 after a win and 1470 after a loss. The text shows the old score with the change, while the
// bar and the league icon use the new score. Outside such a battle currentPVPScore stays at the
// score before.
void PersonalReportHeroInfoShort::InitPVPBlock(const UserReportInfo& info, bool isWin, bool isPVPButtle) {
  const auto score = static_cast<std::int32_t>(info.HeroPVPRankingBefore);
  const auto change = static_cast<std::int32_t>(info.ChangeHeroPVPRanking);
  currentPVPScore = score;
  _showRanking = isPVPButtle;
  if (isPVPButtle) {
    _rankingText = WithChange(DataFormatEx::ToCommaString(info.HeroPVPRankingBefore),
                              DataFormatEx::ToCommaString(info.ChangeHeroPVPRanking), isWin, kRankLoss);
    currentPVPScore = isWin ? score + change : score - change;
    _ranking = PVPRankingManager::GetDeltaForNextRanking(currentPVPScore);
  }
  // The height follows the ranking part in both directions, so a block without it takes baseSize
  // again.
  if (_element) _element->SetPreferredHeight(static_cast<float>(isPVPButtle ? forRankingSize : baseSize));
  RebindAll();
}

// ---- Rows and notes

void PersonalReportHorizontalBlock::Describe(engine::Members<PersonalReportHorizontalBlock>& members) {
  members.Field("_container", &PersonalReportHorizontalBlock::_container)
      .Property("Header", &PersonalReportHorizontalBlock::Header);
}

void PersonalReportHorizontalBlock::Init(const std::string& header) {
  _header = header;
  MakeBindReadyAndRebindAll();
}

void PersonalReportMarchMismatch::Describe(engine::Members<PersonalReportMarchMismatch>& members) {
  members.Property("FullDescription", &PersonalReportMarchMismatch::FullDescription);
}

// A missing report still rebinds, with an empty description.
void PersonalReportMarchMismatch::Init(const Ref<MarchPurposeMismatchReport>& report) {
  _full = report ? ReportWrapperEx::GetLocalizedString(static_cast<PurposeMismatchCause>(report->Cause)) : "";
  MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

// Registration stands outside the namespace, hence the qualified names. A new block needs its own
// line here besides its Describe.
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportGeneralInfo)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportTopPanel)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportAHInfo)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportMonsterInfo)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportMonsterBattleInfo)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportLocationInfo)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportHeroInfo)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportHeroInfoShort)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportHorizontalBlock)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportMarchMismatch)
