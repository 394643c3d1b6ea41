/*
 * Computes what the blocks of a report's details show: each side's player, alliance, hero and
 * losses, the boosts, and a monster fight's energy, hits and health. An Init picks its part of the
 * report, for the side blocks by IsInitiator(), and then calls the base Init; the properties work
 * out their texts and bar fractions from that part when read. The monster blocks call
 * MakeBindUnready instead when there is no fight to show. Grouped lists offer one element per
 * boost kind, provider or unit type, and the matching Setup action fills the row from the same
 * report.
 */
#include "screens/mail/report_info_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "engine/ui/graphic.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_location_ex.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_request_manager.h"
#include "state/player_state.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/ok_content.h"
#include "ui/widgets/game/boost_with_provider_item.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Kind = ReportKind;

// A null report gives Unspecified, so a caller that finds a specific kind here knows that the
// report exists and may dereference it.
Kind KindOf(const Ref<ReportWrapper>& report) {
  return report ? static_cast<Kind>(report->ReportKind) : Kind::Unspecified;
}

bool IsEspionage(Kind kind) {
  return kind == Kind::EspionageReportKind || kind == Kind::ResourceDepositEspionageReportKind;
}

// The negative case subtracts in unsigned arithmetic, which wraps by definition: -5 gives 5, and
// even the smallest 64-bit value, whose plain negation would overflow, comes out right.
std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(value)
                   : static_cast<std::uint64_t>(value);
}

// Two missing types count as the same unit, a missing and a present one do not. Kind alone is not
// enough: units of one kind with different names stay apart.
bool SameUnit(const Ref<CombatUnitType>& a, const Ref<CombatUnitType>& b) {
  if (!a || !b) return !a && !b;
  return a->Kind == b->Kind && a->Name.Value() == b->Name.Value();
}

}  // namespace

// The sign is put on by hand because the formatter is given the unsigned size: -1500 becomes "-"
// and the text of 1500. A gain carries no plus sign.
std::string SignedAmount(std::int64_t amount) {
  const std::string magnitude = DataFormatEx::ToResourceString(Magnitude(amount));
  return amount < 0 ? "-" + magnitude : magnitude;
}

// ---- ReportAllianceInfo

void ReportAllianceInfo::Describe(engine::Members<ReportAllianceInfo>& members) {
  members.Base<AReportSideContent>()
      .Property("HasClan", &ReportAllianceInfo::HasClan)
      .Property("ClanBanner", &ReportAllianceInfo::ClanBanner)
      .Property("ClanName", &ReportAllianceInfo::ClanName);
}

void ReportAllianceInfo::Init(const Ref<ReportWrapper>& report) {
  _report = report;
  // Found before the base Init, so that anything bound from there on reads this report's user.
  _userInfo = report ? Reports().GetUserInfo(*report, IsInitiator()) : nullptr;
  AReportSideContent::Init(report);
}

// Checks every link down to the alliance; the banner and the name follow the same chain and rely
// on this answer instead of checking again.
bool ReportAllianceInfo::HasClan() const {
  return _userInfo && _userInfo->UserInfo && _userInfo->UserInfo->AllianceInfo;
}

Ref<AllianceBanner> ReportAllianceInfo::ClanBanner() const {
  return HasClan() ? _userInfo->UserInfo->AllianceInfo->AllianceBanner : nullptr;
}

std::string ReportAllianceInfo::ClanName() const {
  return HasClan() ? _userInfo->UserInfo->AllianceInfo->AllianceName.Value() : std::string();
}

// ---- ReportBoostInfo

namespace {

using Boosts = std::vector<Ref<BoostValueWithProvider>>;

// No list at all gives nullopt, while a list without boosts gives an empty vector. Callers need
// the difference: it decides whether zero values are kept and whether a comparison is made.
std::optional<Boosts> SideBoosts(const Ref<ReportWrapper>& report, bool initiator) {
  if (!report) return std::nullopt;
  const auto list = ReportWrapperEx::GetBoosters(*report, initiator);
  if (!list) return std::nullopt;
  return list->Boosts;
}

// The boosts of `boosts` that `keep` holds, in order.
template <class Keep>
Boosts Where(const Boosts& boosts, Keep keep) {
  Boosts kept;
  // Null boosts are dropped before `keep` sees them, so the conditions can take a reference.
  std::ranges::copy_if(boosts, std::back_inserter(kept), [&](const auto& boost) { return boost && keep(*boost); });
  return kept;
}

bool NonZero(const BoostValueWithProvider& boost) { return boost.Value != 0; }

std::optional<BoostKind> KindOfBoost(const BoostValueWithProvider& boost) {
  if (!boost.BoostWithProvider) return std::nullopt;
  return boost.BoostWithProvider->BoostKind;
}

std::optional<std::int32_t> ProviderKindOf(const BoostValueWithProvider& boost) {
  if (!boost.BoostWithProvider || !boost.BoostWithProvider->ProviderId) return std::nullopt;
  return boost.BoostWithProvider->ProviderId->ProviderKind;
}

// Each value of `of` over `boosts` once, in the order first met.
template <class T, class Of>
std::vector<T> Distinct(const Boosts& boosts, Of of) {
  // Kinds 3, 5, 3 give 3, 5. The linear search keeps the first-met order, which becomes the order
  // of the groups; null boosts and those without a value are skipped.
  std::vector<T> values;
  for (const auto& boost : boosts) {
    const std::optional<T> value = boost ? of(*boost) : std::nullopt;
    if (value && std::ranges::find(values, *value) == values.end()) values.push_back(*value);
  }
  return values;
}

}  // namespace

void ReportBoostInfo::Describe(engine::Members<ReportBoostInfo>& members) {
  using Self = ReportBoostInfo;
  members.Base<AReportContent>()
      .Property("HaveBoosters", &Self::HaveBoosters)
      .Property("BoostKindGroups", &Self::BoostKindGroups)
      .Property("BoostProviderGroup", &Self::BoostProviderGroup)
      .Action("SetupGroupedByBoostKind", &Self::SetupGroupedByBoostKind)
      .Action("SetupGroupedByProvider", &Self::SetupGroupedByProvider);
}

// When the initiator alone has a list, it is returned whole, zero values included. Otherwise zeros
// are dropped and the initiator's boosts come before the defender's. Values 10 and 0 against no
// defender list give both; against a defender's 0 and 4 they give 10 and 4.
Boosts ReportBoostInfo::Boosters() const {
  const auto initiator = SideBoosts(_report, true);
  const auto defender = SideBoosts(_report, false);
  if (initiator && !defender) return *initiator;
  Boosts boosts;
  if (initiator) boosts = Where(*initiator, NonZero);
  if (defender) std::ranges::copy(Where(*defender, NonZero), std::back_inserter(boosts));
  return boosts;
}

Collection ReportBoostInfo::BoostKindGroups() const {
  // Built from both sides together, so a kind that both have makes one group, whose row then shows
  // the two against each other.
  return Collection::Of(Distinct<BoostKind>(Boosters(), KindOfBoost));
}

Collection ReportBoostInfo::BoostProviderGroup() const {
  return Collection::Of(Distinct<std::int32_t>(Boosters(), ProviderKindOf));
}

void ReportBoostInfo::SetupGroupedByBoostKind(const CollectionRow& row) {
  const auto* kind = std::any_cast<BoostKind>(&row.element);
  auto item = row.row ? row.row->GetComponent<BoostWithProviderGroupItem>() : nullptr;
  // A row that is not new keeps what it was filled with. The report is checked here because the
  // next line dereferences it.
  if (!row.isNew || !kind || !item || !_report) return;
  // True when the initiator is the viewer or of his alliance, and then used as the side to read.
  // For a viewer who defended it is false, so `mine` is the defender's list and `theirs` the
  // initiator's.
  const bool own = Reports().IsMeOrSameClan(*_report, true);
  const auto ofKind = [kind](const BoostValueWithProvider& boost) {
    // An optional without a value equals no kind, so a boost without a provider record is left
    // out.
    return NonZero(boost) && KindOfBoost(boost) == *kind;
  };
  const auto mine = SideBoosts(_report, own);
  const auto theirs = SideBoosts(_report, !own);
  std::optional<Boosts> comparison;
  // Stays nullopt if the other side has no list, but becomes an empty vector if it has one without
  // this kind: the item gets "nothing to compare" and "compared with none" as different inputs.
  if (theirs) comparison = Where(*theirs, ofKind);
  item->Init(*kind, mine ? Where(*mine, ofKind) : Boosts(), std::move(comparison));
}

void ReportBoostInfo::SetupGroupedByProvider(const CollectionRow& row) {
  const auto* provider = std::any_cast<std::int32_t>(&row.element);
  auto item = row.row ? row.row->GetComponent<BoostWithProviderGroupItem>() : nullptr;
  if (!row.isNew || !provider || !item) return;
  const auto initiator = SideBoosts(_report, true);
  const auto ofProvider = [provider](const BoostValueWithProvider& boost) {
    return ProviderKindOf(boost) == *provider;
  };
  // Unlike the grouping by kind, this takes the initiator's boosts alone, zero values included,
  // and passes no comparison.
  item->Init(static_cast<ProviderKind>(*provider), initiator ? Where(*initiator, ofProvider) : Boosts());
}

// ---- The hero against a monster.

void ReportHeroEnergyInfo::Describe(engine::Members<ReportHeroEnergyInfo>& members) {
  using Self = ReportHeroEnergyInfo;
  members.Base<AReportContent>()
      .Property("HeroEnergyAfterHit", &Self::HeroEnergyAfterHit)
      .Property("HerEnergyDelta", &Self::HerEnergyDelta)
      .Property("HeroEnergyBeforeHitProgress", &Self::HeroEnergyBeforeHitProgress)
      .Property("HeroEnergyAfterHitProgress", &Self::HeroEnergyAfterHitProgress);
}

void ReportHeroEnergyInfo::Init(const Ref<ReportWrapper>& report) {
  // The kind is tested first: a null report is Unspecified, so the second test never dereferences
  // null. A report of another kind leaves the block unready and skips the base Init.
  if (KindOf(report) != Kind::MonsterReportKind || !report->MonsterBattleReport) {
    MakeBindUnready();
    return;
  }
  _monsterReport = report->MonsterBattleReport;
  AReportContent::Init(report);
}

namespace {
// A fight without a delta record counts as no change, so the energy after the hit equals the
// energy before it.
std::int64_t EnergyDelta(const Ref<MonsterBattleReport>& fight) {
  return fight && fight->EnergyDelta ? fight->EnergyDelta->Delta : 0;
}
}  // namespace

std::string ReportHeroEnergyInfo::HeroEnergyAfterHit() const {
  // The report holds the energy before the hit, and the signed delta is added: 600 with a delta of
  // -50 shows 550.
  return _monsterReport ? std::to_string(_monsterReport->Energy + EnergyDelta(_monsterReport)) : std::string();
}

std::string ReportHeroEnergyInfo::HerEnergyDelta() const { return std::to_string(EnergyDelta(_monsterReport)); }

float ReportHeroEnergyInfo::HeroEnergyBeforeHitProgress() const {
  // The bar is full at 1000 energy: 600 gives 0.6, and after a delta of -50 the other bar gives
  // 0.55. Neither is clamped here.
  return _monsterReport ? static_cast<float>(_monsterReport->Energy) / 1000.0f : 0.0f;
}

float ReportHeroEnergyInfo::HeroEnergyAfterHitProgress() const {
  return _monsterReport ? static_cast<float>(_monsterReport->Energy + EnergyDelta(_monsterReport)) / 1000.0f : 0.0f;
}

void ReportHeroHitsInfo::Describe(engine::Members<ReportHeroHitsInfo>& members) {
  members.Base<AReportContent>()
      .Property("HitsCount", &ReportHeroHitsInfo::HitsCount)
      .Property("CriticalHitsCount", &ReportHeroHitsInfo::CriticalHitsCount);
}

void ReportHeroHitsInfo::Init(const Ref<ReportWrapper>& report) {
  // The same guard as in the energy block: the kind and the fight's record must both be there.
  if (KindOf(report) != Kind::MonsterReportKind || !report->MonsterBattleReport) {
    MakeBindUnready();
    return;
  }
  _monsterReport = report->MonsterBattleReport;
  AReportContent::Init(report);
}

std::string ReportHeroHitsInfo::HitsCount() const {
  return _monsterReport ? std::to_string(_monsterReport->NormalHits) : std::string();
}

std::string ReportHeroHitsInfo::CriticalHitsCount() const {
  return _monsterReport ? std::to_string(_monsterReport->CriticalHits) : std::string();
}

// ---- ReportHeroInfo

void ReportHeroInfo::Describe(engine::Members<ReportHeroInfo>& members) {
  using Self = ReportHeroInfo;
  members.Base<AReportSideContent>()
      .Property("ExpProgress", &Self::ExpProgress)
      .Property("HeroLevel", &Self::HeroLevel)
      .Property("CurrentLevel", &Self::CurrentLevel)
      .Property("NextLevel", &Self::NextLevel)
      .Property("DeltaExp", &Self::DeltaExp)
      .Property("Exp", &Self::Exp)
      .Property("HasHeroInfo", &Self::HasHeroInfo)
      .Property("HeroName", &Self::HeroName)
      .Property("HeroIcon", &Self::HeroIcon);
}

void ReportHeroInfo::Init(const Ref<ReportWrapper>& report) {
  _report = report;
  // The hero and the report are both kept: the name and picture come from the hero, the experience
  // and the start level from the report.
  _heroInfo = report ? Reports().GetHeroInfo(*report, IsInitiator()) : nullptr;
  AReportSideContent::Init(report);
}

std::int64_t ReportHeroInfo::Gained() const { return _report ? Reports().GetHeroXpDelta(*_report, IsInitiator()) : 0; }

std::uint64_t ReportHeroInfo::Total() const {
  if (!_report) return 0;
  // A negative gain cast to unsigned wraps, and the addition wraps it back: 500 with a gain of -20
  // gives 480. This holds as long as the loss is not larger than the total.
  return ReportWrapperEx::GetTotalHeroXp(*_report, IsInitiator()) + static_cast<std::uint64_t>(Gained());
}

// Climbs from the reported start level to the first level whose TotalXP reaches the hero's total;
// TotalXP is thus the experience at which a level ends. Say levels 3, 4 and 5 end at 300, 450 and
// 700: a hero starting at 3 with a total of 500 passes 3 and 4 and stops at 5, while a total of
// exactly 450 stops at 4. Without a hero or game data the level is 1.
std::uint32_t ReportHeroInfo::CurrentHeroLevel() const {
  if (!_heroInfo || !_report || !Game::HasData()) return 1;
  const auto& data = Game::Data();
  const std::uint64_t total = Total();
  // A start level of 0 is raised to 1, where the search begins; it goes upward from there and does
  // not return a level below the start that the table holds.
  std::uint32_t level = std::max<std::uint32_t>(1, Reports().GetHeroStartLevel(*_report, IsInitiator()));
  // The search ends at the table's top level: a hero beyond it shows the top.
  while (true) {
    const auto descriptor = data.TryGetHeroDescriptorByLevel(level);
    // Reached when the start level itself is not in the table, since later steps are taken after
    // the next level was found; the level below it is shown, but not less than 1.
    if (!descriptor) return level > 1 ? level - 1 : 1;
    if (static_cast<std::uint64_t>(descriptor->TotalXP) >= total) return level;
    // Looked up before stepping, so the loop ends on a level that has a descriptor and ExpProgress
    // can find it again.
    if (!data.TryGetHeroDescriptorByLevel(level + 1)) return level;
    ++level;
  }
}

// The filled part of the current level, XP being the level's own span. If level 5 ends at 700 and
// spans 250, a total of 500 lacks 200, which gives 1 - 200/250 = 0.2. A level with a span of 0
// shows an empty bar instead of dividing by zero.
float ReportHeroInfo::ExpProgress() const {
  if (!_heroInfo || !Game::HasData()) return 0;
  const auto descriptor = Game::Data().TryGetHeroDescriptorByLevel(CurrentHeroLevel());
  if (!descriptor || descriptor->XP == 0) return 0;
  // Both are made floats before subtracting: for a hero beyond the top level the difference is
  // negative, which unsigned numbers could not hold.
  const float missing = static_cast<float>(descriptor->TotalXP) - static_cast<float>(Total());
  return 1.0f - missing / static_cast<float>(descriptor->XP);
}

std::string ReportHeroInfo::CurrentLevel() const { return Format(LocalizationTerms::Get("Lvl"), CurrentHeroLevel()); }

std::string ReportHeroInfo::NextLevel() const { return Format(LocalizationTerms::Get("Lvl"), CurrentHeroLevel() + 1); }

std::string ReportHeroInfo::DeltaExp() const { return SignedAmount(Gained()); }

std::string ReportHeroInfo::Exp() const { return DataFormatEx::ToResourceString(Total()); }

std::string ReportHeroInfo::HeroName() const {
  return _heroInfo && _heroInfo->NameInfo ? _heroInfo->NameInfo->Name.Value() : std::string();
}

IconPreloader::Sprite ReportHeroInfo::HeroIcon() const {
  return _heroInfo ? WidgetServices::Icons().LoadHeroAvatar(*_heroInfo) : nullptr;
}

// ---- ReportLossesInfo

bool TroopDeltaTypeComparer::operator()(const Ref<TroopDelta>& a, const Ref<TroopDelta>& b) const {
  // A null delta equals nothing, not even another null, while two deltas without a unit type are
  // equal.
  return a && b && SameUnit(a->CombatUnitType, b->CombatUnitType);
}

// Hashes the same two fields that SameUnit compares, so equal deltas get equal hashes; a field
// added to one must be added to the other. Deltas without a type are equal and share hash 0.
std::size_t TroopDeltaTypeComparer::operator()(const Ref<TroopDelta>& delta) const {
  if (!delta || !delta->CombatUnitType) return 0;
  return std::hash<std::string>()(delta->CombatUnitType->Name.Value()) ^
         static_cast<std::size_t>(delta->CombatUnitType->Kind);
}

void ReportLossesInfo::Describe(engine::Members<ReportLossesInfo>& members) {
  using Self = ReportLossesInfo;
  members.Base<AReportSideContent>()
      .Property("LossesCount", &Self::LossesCount)
      .ForCode()
      .Property("HasLosses", &Self::HasLosses)
      .Property("LossesCountText", &Self::LossesCountText)
      .Property("Losses", &Self::Losses)
      .ForCode()
      .Property("IsHiddenCount", &Self::IsHiddenCount)
      .ForCode()
      .Property("ArmySurvivedCount", &Self::ArmySurvivedCount)
      .ForCode()
      .Property("ArmyCount", &Self::ArmyCount)
      .ForCode()
      .Property("ArmyCountText", &Self::ArmyCountText)
      .Property("ArmyChangeProgress", &Self::ArmyChangeProgress)
      .Property("Troops", &Self::Troops)
      .Action("SetupLossTroop", &Self::SetupLossTroop);
}

void ReportLossesInfo::Init(const Ref<ReportWrapper>& report) {
  _report = report;
  // Survivors and losses are kept apart and either may be missing; the properties treat a missing
  // one as empty.
  _armySurvived = report ? Reports().GetArmySurvived(*report, IsInitiator()) : nullptr;
  _armyLosses = report ? Reports().GetArmyLosses(*report, IsInitiator()) : nullptr;
  AReportSideContent::Init(report);
}

// The signed deltas are summed first and the sign dropped at the end: -30 and -12 give 42. A
// positive delta would therefore reduce the count, not add to it.
std::uint64_t ReportLossesInfo::LossesCount() const {
  if (!_armyLosses) return 0;
  std::int64_t sum = 0;
  for (const auto& loss : _armyLosses->Troops)
    if (loss) sum += loss->Delta;
  return Magnitude(sum);
}

Collection ReportLossesInfo::Losses() const { return _armyLosses ? Collection::Of(_armyLosses->Troops) : Collection(); }

// Hidden when three things hold: the report is of spying, this side is neither the viewer nor his
// alliance, and this side won. A viewer whose spies were beaten thus sees the defender's total as
// "?", but his own in full.
bool ReportLossesInfo::IsHiddenCount() const {
  if (!_report || !IsEspionage(KindOf(_report))) return false;
  return !Reports().IsMeOrSameClan(*_report, IsInitiator()) && ReportWrapperEx::IsWinner(*_report, IsInitiator());
}

std::uint64_t ReportLossesInfo::ArmySurvivedCount() const {
  std::uint64_t count = 0;
  if (_armySurvived) {
    for (const auto& troop : _armySurvived->Troops)
      if (troop) count += troop->Amount;
  }
  return count;
}

std::string ReportLossesInfo::ArmyCountText() const { return IsHiddenCount() ? "?" : std::to_string(ArmyCount()); }

float ReportLossesInfo::ArmyChangeProgress() const {
  const std::uint64_t army = ArmyCount();
  // An army of 0 shows an empty bar, which also avoids the division; 20 lost of 80 gives 0.25.
  return army == 0 ? 0.0f : static_cast<float>(LossesCount()) / static_cast<float>(army);
}

// One row for each lost unit, then one for each surviving unit without losses. Losses of 10
// archers with 40 archers and 5 riders surviving give an archers row with its loss and a riders
// row without one.
Collection ReportLossesInfo::Troops() const {
  // A copy, because rows are erased and added below and the report's own list must stay as it
  // came.
  std::vector<Ref<TroopDelta>> rows = _armyLosses ? _armyLosses->Troops : std::vector<Ref<TroopDelta>>{};
  // SetupLossTroop skips a null entry, so a null left here would make a row that is never filled.
  std::erase(rows, nullptr);
  if (_armySurvived) {
    for (const auto& troop : _armySurvived->Troops) {
      if (!troop) continue;
      auto none = MakeRef<TroopDelta>();
      none->CombatUnitType = troop->CombatUnitType;
      // Compared with all rows so far, including those just added, so a unit type listed twice
      // among the survivors gets a single row.
      if (std::ranges::none_of(rows, [&](const auto& row) { return TroopDeltaTypeComparer()(row, none); }))
        rows.push_back(none);
    }
  }
  if (rows.empty()) return Collection();
  // Rows without losses are new objects at each read, so pointers cannot tell that a row still
  // stands for the same unit; the comparer matches them by type.
  return Collection::Of(rows, TroopDeltaTypeComparer());
}

void ReportLossesInfo::SetupLossTroop(const CollectionRow& row) {
  const auto* entry = std::any_cast<Ref<TroopDelta>>(&row.element);
  auto item = row.row ? row.row->GetComponent<LossTroopItem>() : nullptr;
  if (!entry || !*entry || !item) return;
  // Left empty, it makes the item show "?" as the total and an empty bar. A hidden count keeps it
  // empty even when the report does hold the survivors.
  std::optional<std::uint64_t> survived;
  if (_armySurvived && !IsHiddenCount()) {
    for (const auto& troop : _armySurvived->Troops) {
      // The first troop of the type is taken; amounts of further ones are not added.
      if (troop && SameUnit(troop->CombatUnitType, (*entry)->CombatUnitType)) {
        survived = troop->Amount;
        break;
      }
    }
  }
  // True for the viewer's own troops; those of an alliance member do not count.
  const bool isPlayer = _report && State().IsPlayer(Reports().GetUserId(*_report, IsInitiator()));
  item->Initialize(*entry, survived, isPlayer);
}

// ---- LossTroopItem

void LossTroopItem::Describe(engine::Members<LossTroopItem>& members) {
  // The colours are described as text, written by ColorText and read back by ParseColor, while the
  // fields hold parsed colours.
  members.Base<TroopItem>()
      .Property(
          "_lossColor", [](const LossTroopItem& self) { return engine::ui::ColorText(self._lossColor); },
          [](LossTroopItem& self, const std::string& text) { self._lossColor = engine::ui::ParseColor(text); })
      .Property(
          "_totalColor", [](const LossTroopItem& self) { return engine::ui::ColorText(self._totalColor); },
          [](LossTroopItem& self, const std::string& text) { self._totalColor = engine::ui::ParseColor(text); })
      .Property("TotalCount", &LossTroopItem::TotalCount)
      .ForCode()
      .Property("LossCount", &LossTroopItem::LossCount)
      .ForCode()
      .Property("CountProgress", &LossTroopItem::CountProgress);
}

void LossTroopItem::Initialize(const Ref<TroopDelta>& loss, std::optional<std::uint64_t> survived, bool isPlayerTroop) {
  // Both are stored before the base Initialize, since Count is overridden here and reads them. A
  // loss without a unit type is stored too, but the base is then not initialized.
  _loss = loss;
  _survived = survived;
  if (loss && loss->CombatUnitType) TroopItem::Initialize(*loss->CombatUnitType, survived, isPlayerTroop);
}

std::int64_t LossTroopItem::LossCount() const { return _loss ? static_cast<std::int64_t>(Magnitude(_loss->Delta)) : 0; }

std::uint64_t LossTroopItem::TotalCount() const {
  // The total is what survived plus what was lost: 40 and 10 give 50. Unknown survivors also give
  // 0, so a caller must look at `_survived` to tell an unknown total from an empty one.
  return _survived ? *_survived + static_cast<std::uint64_t>(LossCount()) : 0;
}

// Shows "10/50", or "10/?" when the survivors are not known. The loss and its slash take one
// colour, the total the other, each as a hex value inside the text's colour tags.
std::string LossTroopItem::Count() const {
  const std::string total = _survived ? std::to_string(TotalCount()) : std::string("?");
  return Format("<color={0}>{1}/</color><color={2}>{3}</color>", DataFormatEx::ToRGBHex(_lossColor), LossCount(),
                DataFormatEx::ToRGBHex(_totalColor), total);
}

float LossTroopItem::CountProgress() const {
  const std::uint64_t total = TotalCount();
  // With 10 lost of 50 the bar is at 0.2; an unknown or zero total leaves it empty.
  return !_survived || total == 0 ? 0.0f : static_cast<float>(LossCount()) / static_cast<float>(total);
}

// ---- ReportMonsterInfo

void ReportMonsterInfo::Describe(engine::Members<ReportMonsterInfo>& members) {
  using Self = ReportMonsterInfo;
  members.Base<AReportContent>()
      .Property("Name", &Self::Name)
      .Property("Icon", &Self::Icon)
      .Property("Level", &Self::Level)
      .Property("Location", &Self::Location)
      .Property("HasHealth", &Self::HasHealth)
      .Property("HealthAfterHit", &Self::HealthAfterHit)
      .Property("HealthDelta", &Self::HealthDelta)
      .Property("HealthBeforeHitProgress", &Self::HealthBeforeHitProgress)
      .Property("HealthAfterHitProgress", &Self::HealthAfterHitProgress)
      .Action("ShowMonsterInfo", &Self::ShowMonsterInfo);
}

void ReportMonsterInfo::Init(const Ref<ReportWrapper>& report) {
  // Looks for the fight's record and not at the report's kind. The field is replaced before the
  // check, so after a report without a fight the properties give empty values, not those of the
  // last monster.
  _monsterReport = report ? report->MonsterBattleReport : nullptr;
  if (!_monsterReport) {
    MakeBindUnready();
    return;
  }
  AReportContent::Init(report);
}

// The monster's full health, from the game data by kind and level, as the report holds just the
// health before the hit and the damage. It gives 0 when unknown; callers stop at 0, which spares
// them a division by zero and also ensures that `_monsterReport` is set.
std::uint64_t ReportMonsterInfo::Health() const {
  if (!_monsterReport || !Game::HasData()) return 0;
  const auto descriptor =
      Game::Data().GetMonsterDescriptor(_monsterReport->MonsterKindId, _monsterReport->MonsterLevel);
  return descriptor ? descriptor->Health : 0;
}

std::string ReportMonsterInfo::Name() const {
  if (!_monsterReport || !Game::HasData()) return {};
  return LocalizationTerms::Get(Game::Data().GetMonsterKindStr(_monsterReport->MonsterKindId));
}

IconPreloader::Sprite ReportMonsterInfo::Icon() const {
  if (!_monsterReport || !Game::HasData()) return nullptr;
  return WidgetServices::Icons().LoadMonsterIcon(Game::Data().GetMonsterKindStr(_monsterReport->MonsterKindId));
}

std::string ReportMonsterInfo::Level() const {
  return _monsterReport ? std::to_string(_monsterReport->MonsterLevel) : std::string();
}

std::string ReportMonsterInfo::Location() const {
  return _monsterReport ? KingdomLocationEx::ToShortString(_monsterReport->MonsterLocation) : std::string();
}

std::string ReportMonsterInfo::HealthAfterHit() const {
  const std::uint64_t health = Health();
  if (health == 0) return {};
  // With a full health of 2000, 1500 before the hit and damage of 300, 1200 is left: the text is
  // made from 0.6 and the two bars stand at 0.75 before and 0.6 after.
  const auto left = static_cast<double>(_monsterReport->MonsterHealthBeforeHit - _monsterReport->MonsterHealthDelta);
  return DataFormatEx::ToPersentString(static_cast<float>(std::max(0.0, left / static_cast<double>(health))));
}

std::string ReportMonsterInfo::HealthDelta() const {
  const std::uint64_t health = Health();
  if (health == 0) return {};
  const auto taken = static_cast<double>(_monsterReport->MonsterHealthDelta);
  // A share of the full health, not of what was left before the hit: 300 of 2000 gives 0.15.
  // Damage above the full health is capped at 1.
  return DataFormatEx::ToPersentString(static_cast<float>(std::min(1.0, taken / static_cast<double>(health))));
}

float ReportMonsterInfo::HealthBeforeHitProgress() const {
  const std::uint64_t health = Health();
  if (health == 0) return 0;
  return static_cast<float>(_monsterReport->MonsterHealthBeforeHit) / static_cast<float>(health);
}

float ReportMonsterInfo::HealthAfterHitProgress() const {
  const std::uint64_t health = Health();
  if (health == 0) return 0;
  return static_cast<float>(_monsterReport->MonsterHealthBeforeHit - _monsterReport->MonsterHealthDelta) /
         static_cast<float>(health);
}

// Checks that the monster still stands where it was fought before the map is opened there. A cell
// inside the subscribed area is read from the grid at once; for any other the server is asked, and
// both ways end in OpenMonsterPopup.
void ReportMonsterInfo::ShowMonsterInfo() {
  if (!_monsterReport || !_monsterReport->MonsterLocation) return;
  const KingdomLocation location = *_monsterReport->MonsterLocation;
  auto& kingdom = State().MapManager().Context().CurrentKingdom();
  if (kingdom.Grid().InSubscribeArea(location)) {
    const auto cell = kingdom.Grid().Get(location.X, location.Y);
    // An empty cell is passed on as null, which OpenMonsterPopup treats as a monster that is gone.
    OpenMonsterPopup(cell ? cell->Data : nullptr);
    return;
  }
  // The reply is tied to Existence() because the handler uses `this`, and the block may be closed
  // before the answer comes.
  kingdom.Request().RequestCell(location)->Then(
      Existence(), [this](const Ref<KingdomCellObjectRpc>& cellObject) { OpenMonsterPopup(cellObject); });
}

void ReportMonsterInfo::OpenMonsterPopup(const Ref<KingdomCellObjectRpc>& cellObject) {
  // Kind and level must both match, on an object that is a monster. If a level 6 monster now
  // stands where the level 5 one was fought, the player is told that his is gone; an empty cell or
  // a null reply gives the same message.
  const bool same = _monsterReport && cellObject &&
                    cellObject->ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::Monster) &&
                    cellObject->MonsterKindId == _monsterReport->MonsterKindId &&
                    cellObject->ObjectLevel == _monsterReport->MonsterLevel;
  if (same && _monsterReport->MonsterLocation) {
    KingdomNavigation::OpenMapObject(*_monsterReport->MonsterLocation);
    return;
  }
  OkContent::Data data;
  data.content = LocalizationTerms::Get("invader_was_killed");
  WidgetServices::OpenPopup(PopupId::OkDialogPopUp, data);
}

// ---- ReportUserInfo

void ReportUserInfo::Describe(engine::Members<ReportUserInfo>& members) {
  using Self = ReportUserInfo;
  members.Base<AReportSideContent>()
      .Property("Caption", &Self::Caption)
      .Property("Name", [](const Self& self) { return self.Name(); })
      .Property("Location", &Self::Location)
      .Property("Icon", &Self::Icon)
      .Property("Influence", &Self::Influence)
      .Property("IsWinner", &Self::IsWinner)
      .Property("InfluenceDelta", &Self::InfluenceDelta)
      .ForCode()
      .Property("InfluenceDeltaText", &Self::InfluenceDeltaText)
      .Action("OpenPlayerInfo", &Self::OpenPlayerInfo);
}

void ReportUserInfo::Init(const Ref<ReportWrapper>& report) {
  _report = report;
  // The user, the losses and the report are set before the base Init; InfluenceDelta works from
  // the losses, most other properties from the user or the report.
  _userInfo = report ? Reports().GetUserInfo(*report, IsInitiator()) : nullptr;
  _armyLosses = report ? Reports().GetArmyLosses(*report, IsInitiator()) : nullptr;
  AReportSideContent::Init(report);
}

std::string ReportUserInfo::Caption() const {
  const bool initiator = IsInitiator();
  // Without a report the kind is Unspecified and the default names apply, as they do for every
  // battle kind not listed.
  switch (KindOf(_report)) {
    case Kind::ReinforcementReportKind:
    case Kind::TradeReportKind: return LocalizationTerms::Get(initiator ? "Sender" : "Receiver");
    case Kind::EspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind: return LocalizationTerms::Get(initiator ? "Spied" : "Defender");
    default: return LocalizationTerms::Get(initiator ? "Attacker" : "Defender");
  }
}

std::string ReportUserInfo::Name() const {
  if (!_userInfo) return {};
  const auto& user = _userInfo->UserInfo;
  // A user without a name gets the "NoName" term, while a report without user information for this
  // side gives an empty text above.
  if (!user || user->UserName.Value().empty()) return LocalizationTerms::Get("NoName");
  return user->UserName.Value();
}

std::string ReportUserInfo::Location() const {
  if (!_report) return {};
  return KingdomLocationEx::ToShortString(Reports().GetLocation(*_report, IsInitiator()));
}

IconPreloader::Sprite ReportUserInfo::Icon() const {
  if (!_userInfo || !_userInfo->UserInfo) return nullptr;
  return WidgetServices::Icons().LoadAvatar(*_userInfo->UserInfo, false);
}

// The side's own user comes first. A side without one, such as the monster in a monster fight,
// takes the influence stored with the fight; otherwise it shows "0". A matching kind proves that
// `_report` is not null.
std::string ReportUserInfo::Influence() const {
  if (_userInfo && _userInfo->UserInfo) return SignedAmount(_userInfo->UserInfo->Influence);
  if (KindOf(_report) == Kind::MonsterReportKind && _report->MonsterBattleReport)
    return SignedAmount(static_cast<std::int64_t>(_report->MonsterBattleReport->Influence));
  return "0";
}

bool ReportUserInfo::IsWinner() const {
  const Kind kind = KindOf(_report);
  // Sending troops or goods has no loser, so both sides count as winners.
  if (kind == Kind::ReinforcementReportKind || kind == Kind::TradeReportKind) return true;
  if (!_report) return false;
  // True for the initiator if the attacker won and for the defender if not: two false values are
  // equal as well. Any result other than AttackerWon therefore counts for the defender.
  return IsInitiator() == (ReportWrapperEx::GetBattleResult(*_report) == BattleResult::AttackerWon);
}

// The game data works out influence from an army, so the losses are made into a temporary one: a
// delta of -10 becomes a troop of the same type with Amount 10. The report's records are not
// changed, and without losses or game data the result is 0.
std::int64_t ReportUserInfo::InfluenceDelta() const {
  if (!_armyLosses || !Game::HasData()) return 0;
  ArmyState lost;
  for (const auto& loss : _armyLosses->Troops) {
    if (!loss) continue;
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = loss->CombatUnitType;
    troop->Amount = Magnitude(loss->Delta);
    lost.Troops.push_back(troop);
  }
  return Game::Data().GetInfluenceByArmyState(lost);
}

void ReportUserInfo::OpenPlayerInfo() {
  if (!_report) return;
  // A side without a user id, for which GetUserId gives null, opens nothing.
  if (auto id = Reports().GetUserId(*_report, IsInitiator())) WidgetServices::OpenTab(WindowId::PlayerInfo, 0, id);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ReportAllianceInfo)
ORBISK_REGISTER_COMPONENT(orbisk::ReportBoostInfo)
ORBISK_REGISTER_COMPONENT(orbisk::ReportHeroEnergyInfo)
ORBISK_REGISTER_COMPONENT(orbisk::ReportHeroHitsInfo)
ORBISK_REGISTER_COMPONENT(orbisk::ReportHeroInfo)
ORBISK_REGISTER_COMPONENT(orbisk::ReportLossesInfo)
ORBISK_REGISTER_COMPONENT(orbisk::LossTroopItem)
ORBISK_REGISTER_COMPONENT(orbisk::ReportMonsterInfo)
ORBISK_REGISTER_COMPONENT(orbisk::ReportUserInfo)
