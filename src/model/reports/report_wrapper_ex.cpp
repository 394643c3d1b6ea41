/*
 * Turns a battle report into what the player is shown of it: icon, background, one-line message,
 * names, places and map object. The report's kind selects which of its record fields is read, so
 * nearly every question is a switch on that kind, and a missing record gives a neutral or empty
 * answer. The raw outcome comes from the record, is then seen through the viewer's eyes by asking
 * whether the winning side is his or his alliance's, and so becomes an icon type, from which
 * success and background follow. The viewer's data, callbacks and loaders may each be absent and
 * are tested before they are called or dereferenced.
 */
#include "model/reports/report_wrapper_ex.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/log.h"
#include "model/localization/enum_term.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "model/players/user_info_ex.h"
#include "model/reports/report_records.h"
#include "protocol/reports_shop/report_sides.h"

namespace orbisk {

using namespace report_records;

namespace {

using Cell = KingdomCellObjectType;

// Leaves the choice of field to the ReportSides overload for the record's type, so record types
// with different layouts share one path. The null test has to come first because the record is
// dereferenced to pick that overload's argument.
template <class T>
Ref<ReportInfoContainer> Side(const Ref<T>& record, bool initiator) {
  if (!record) return {};
  return initiator ? ReportSides::AttackerInfo(*record) : ReportSides::DefenderInfo(*record);
}

// The same selection as Side, but for the bare user id, which can be compared with the viewer's
// without going through the user's full info.
template <class T>
Ref<UserId> SideId(const Ref<T>& record, bool initiator) {
  if (!record) return {};
  return initiator ? ReportSides::AttackerUserId(*record) : ReportSides::DefenderUserId(*record);
}

// For records that hold both sides as plain fields. It returns a new Ref rather than a reference
// to one, so the result stays valid when a caller mixes it with nullptr in a conditional
// expression.
template <class T>
Ref<T> Pick(bool initiator, const Ref<T>& attacker, const Ref<T>& defender) {
  return initiator ? attacker : defender;
}

// The span only views the braced list's storage, which lives until the caller's full expression
// ends. That covers the call to FormatComposite, but the span must not be kept beyond it.
std::string Format(std::string_view term, std::initializer_list<std::string> args) {
  return FormatComposite(LocalizationTerms::Get(term), std::span<const std::string>(args.begin(), args.size()));
}

std::string Location(std::string place) { return Format("location", {std::move(place)}); }

// Lists the types in which the viewer's side lost, whether it attacked or defended. Whatever is
// not listed counts as not failed, including None and the peaceful types such as gathering and
// trade, so a new losing icon type must be added here.
bool IsFailed(ReportIconType type) {
  using enum ReportIconType;
  static constexpr std::array failed{FailedAttack,           FailedDefence,     FailedEspionage,
                                     FailedDefenceEspionage, FailedJointAttack, FailedDefenceJointAttack};
  return std::ranges::find(failed, type) != failed.end();
}

// One row of the background table, read from left to right: the icon type looked up and the name
// of the picture to load for it.
struct Background {
  ReportIconType type;
  std::string_view sprite;
};
// Searched from the top for the first match, so each type needs one row at most. A type without a
// row, such as SuccessfulMonsterAttack or None, gets no background at all.
constexpr std::array kBackgrounds{
    Background{ReportIconType::SuccessfulAttack, "AttackSuccessBackground"},
    Background{ReportIconType::SuccessfulEspionage, "AttackSuccessBackground"},
    Background{ReportIconType::ReinforcementSend, "AttackSuccessBackground"},
    Background{ReportIconType::ReinforcementRecieved, "AttackSuccessBackground"},
    Background{ReportIconType::MarchPurposeMismatchKind, "AttackSuccessBackground"},
    Background{ReportIconType::SuccessfulJointAttack, "AttackSuccessBackground"},
    Background{ReportIconType::FailedAttack, "AttackFailedBackground"},
    Background{ReportIconType::FailedEspionage, "AttackFailedBackground"},
    Background{ReportIconType::FailedJointAttack, "AttackFailedBackground"},
    Background{ReportIconType::SuccessfulDefence, "DefenceSuccessBackground"},
    Background{ReportIconType::SuccessfulDefenceEspionage, "DefenceSuccessBackground"},
    Background{ReportIconType::SuccessfulDefenceJointAttack, "DefenceSuccessBackground"},
    Background{ReportIconType::FailedDefence, "DefenceFailedBackground"},
    Background{ReportIconType::FailedDefenceEspionage, "DefenceFailedBackground"},
    Background{ReportIconType::FailedDefenceJointAttack, "DefenceFailedBackground"},
    Background{ReportIconType::SuccessfulGathering, "ResourcesBackground"},
    Background{ReportIconType::ReceivedTradeConvoy, "ResourcesBackground"},
};

// The four pictures of a two-sided battle: {attacker won and is ours, attacker won against us, defender won and is
// ours, defender won against us}.
using Outcomes = std::array<ReportIconType, 4>;
// The order of the entries is a contract with GetIconType, which picks them by index. Index 1, the
// attacker winning against us, is a failed defence, and index 3, the defender winning against us,
// is a failed attack.
constexpr Outcomes kBattleIcons{ReportIconType::SuccessfulAttack, ReportIconType::FailedDefence,
                                ReportIconType::SuccessfulDefence, ReportIconType::FailedAttack};
constexpr Outcomes kJointIcons{ReportIconType::SuccessfulJointAttack, ReportIconType::FailedDefenceJointAttack,
                               ReportIconType::SuccessfulDefenceJointAttack, ReportIconType::FailedJointAttack};
constexpr Outcomes kEspionageIcons{ReportIconType::SuccessfulEspionage, ReportIconType::FailedDefenceEspionage,
                                   ReportIconType::SuccessfulDefenceEspionage, ReportIconType::FailedEspionage};

}  // namespace

// Compares the id values and not the Refs, since the report and the viewer hold separate objects
// for the same user. If any link in either chain is null the answer is false, so two unknown users
// never match.
bool ReportWrapperEx::IsPlayer(const Ref<UserId>& id) const {
  return id && _viewer.Me && _viewer.Me->UserId && _viewer.Me->UserId->Id == id->Id;
}

// Zero characters are taken out wherever they stand in the name, not just at its end, because
// std::string keeps them as ordinary characters and would carry them into the formatted text.
std::string ReportWrapperEx::PlayerName() const {
  std::string name = _viewer.Me ? _viewer.Me->UserName.Value() : std::string();
  std::erase(name, '\0');
  return name;
}

// Wraps the viewer in the same record type the server uses for a side, so that callers can treat
// him like any other participant. Its UserInfo is null when the viewer is unknown, which the
// readers of such records check for.
Ref<UserReportInfo> ReportWrapperEx::MyRecord() const {
  auto record = MakeRef<UserReportInfo>();
  record->UserInfo = _viewer.Me;
  return record;
}

// The initiator is the attacking or spying side. Kinds that are not listed give null, which
// IsPlayer takes as "not the viewer", so for them ownership rests on the alliance test alone.
Ref<UserId> ReportWrapperEx::GetUserId(ReportWrapper& report, bool initiator) const {
  switch (KindOf(report)) {
    case Kind::FieldReportKind: return SideId(report.FieldBattleReport, initiator);
    case Kind::SiegeReportKind:
    case Kind::AllianceHallSiegeReportKind: return SideId(report.SiegeBattleReport, initiator);
    case Kind::JointAttackReportKind:
    case Kind::AllianceHallJointAttackReportKind:
    case Kind::NpcCitadelJointAttackBattleReport: return SideId(Joint(report), initiator);
    case Kind::EspionageReportKind:
    case Kind::AllianceHallEspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind: return SideId(Espionage(report), initiator);
    case Kind::MonsterReportKind:
    case Kind::ResourceGatheringReportKind:
    case Kind::NPCSiegeReportKind:
    case Kind::RuinEspionageReportKind:
    // In these kinds the viewer himself is taken as the attacker, and the other side is no player.
    // Asking for the defender therefore gives null even when the viewer is known.
    case Kind::RuinSiegeReportKind: return initiator && _viewer.Me ? _viewer.Me->UserId : nullptr;
    case Kind::SatelliteBattleReportKind: {
      const auto& battle = report.BattleForSatelliteSiegeCampReport;
      // Both branches of the conditional make a temporary Ref, and binding it to a const reference
      // extends its life to the end of this block. The satellite record wraps its ids once more,
      // hence the second step to UserId.
      const auto& id = battle ? Pick(initiator, battle->AttackerId, battle->DefenderId) : nullptr;
      return id ? id->UserId : nullptr;
    }
    default: return {};
  }
}

// The fuller counterpart of GetUserId: the container may describe a user or an alliance hall, and
// names, places and alliance membership are all read from it. Null means that the kind has no
// sides or that its record is absent.
Ref<ReportInfoContainer> ReportWrapperEx::GetReportInfoContainer(ReportWrapper& report, bool initiator) const {
  switch (KindOf(report)) {
    case Kind::FieldReportKind: return Side(report.FieldBattleReport, initiator);
    case Kind::SiegeReportKind:
    case Kind::AllianceHallSiegeReportKind: return Side(report.SiegeBattleReport, initiator);
    case Kind::JointAttackReportKind:
    case Kind::AllianceHallJointAttackReportKind:
    case Kind::NpcCitadelJointAttackBattleReport: return Side(Joint(report), initiator);
    case Kind::EspionageReportKind:
    case Kind::AllianceHallEspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind: return Side(Espionage(report), initiator);
    case Kind::ReinforcementReportKind: {
      auto& troops = report.ReinforcementReport;
      if (!troops) return {};
      // Arrived swaps the meaning of the initiator. With Arrived true, initiator true gives the
      // sender and false the receiver; with Arrived false, initiator true gives the receiver and
      // false the sender.
      return initiator == troops->Arrived ? ReportSides::SenderInfo(*troops) : ReportSides::ReceiverInfo(*troops);
    }
    case Kind::TradeReportKind:
    case Kind::AllianceHallTradeReportKind: {
      auto& convoy = report.TradeConvoyReport;
      if (!convoy) return {};
      return initiator ? ReportSides::SenderInfo(*convoy) : ReportSides::ReceiverInfo(*convoy);
    }
    case Kind::MonsterReportKind:
    case Kind::NPCSiegeReportKind:
    case Kind::NPCEspionageReportKind:
    case Kind::RuinEspionageReportKind:
    // The side asked for is ignored here: both answers are a fresh container around the viewer, as
    // the opponent is not a player.
    case Kind::RuinSiegeReportKind: return ReportInfoContainers::FromUserInfo(MyRecord());
    case Kind::SatelliteBattleReportKind: {
      const auto& battle = report.BattleForSatelliteSiegeCampReport;
      return battle ? Pick(initiator, battle->AttackerInfo, battle->DefenderInfo) : nullptr;
    }
    default: return {};
  }
}

Ref<UserReportInfo> ReportWrapperEx::GetUserInfo(ReportWrapper& report, bool initiator) const {
  return UserOf(GetReportInfoContainer(report, initiator));
}

// The tests run from certain to broad. A purpose mismatch has no sides to compare and counts as
// the viewer's own, then the id is compared, and the alliance comes last. The id test cannot be
// dropped, since a player without an alliance would fail the alliance test on his own report.
bool ReportWrapperEx::IsMeOrSameClan(ReportWrapper& report, bool initiator) const {
  if (KindOf(report) == Kind::MarchPurposeMismatchKind) return true;
  if (IsPlayer(GetUserId(report, initiator))) return true;
  return IsMeOrSameAlliance(GetReportInfoContainer(report, initiator));
}

// Tests the alliance alone; the viewer's own id is IsMeOrSameClan's concern. An alliance hall
// belongs to whoever captured it, so CapturedBy decides, and the user record is not consulted when
// hall info is present. Without the callback nobody counts as an ally.
bool ReportWrapperEx::IsMeOrSameAlliance(const Ref<ReportInfoContainer>& info) const {
  if (!info || !_viewer.IsMyAlliance) return false;
  if (info->AHInfoCropped) return _viewer.IsMyAlliance(info->AHInfoCropped->CapturedBy);
  const auto& user = UserOf(info);
  if (!user || !user->UserInfo || !user->UserInfo->AllianceInfo) return false;
  return _viewer.IsMyAlliance(user->UserInfo->AllianceInfo->AllianceId);
}

// Kinds without an outcome, and kinds whose record is missing, report AttackerWon. Callers
// therefore need no third state, but they cannot tell such a default from a real victory.
BattleResult ReportWrapperEx::GetBattleResult(const ReportWrapper& report) {
  // Generic because the record types are unrelated and merely share a member named BattleResult.
  const auto result = [](const auto& record) { return record ? record->BattleResult : BattleResult::AttackerWon; };
  switch (KindOf(report)) {
    case Kind::FieldReportKind: return result(report.FieldBattleReport);
    case Kind::SiegeReportKind:
    case Kind::AllianceHallSiegeReportKind: return result(report.SiegeBattleReport);
    case Kind::JointAttackReportKind:
    case Kind::AllianceHallJointAttackReportKind:
    case Kind::NpcCitadelJointAttackBattleReport: return result(Joint(report));
    case Kind::EspionageReportKind:
    case Kind::AllianceHallEspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind: {
      // Espionage has a success flag in place of a battle result, so it is mapped: spies who
      // succeeded are an attacker who won, and spies who were caught out are a defender who won.
      const auto spies = Espionage(report);
      return !spies || spies->Succeeded ? BattleResult::AttackerWon : BattleResult::DefenderWon;
    }
    case Kind::NPCSiegeReportKind: return result(report.NPCSiegeReport);
    case Kind::NPCEspionageReportKind: return result(report.NPCEspionageReport);
    case Kind::RuinEspionageReportKind: return result(report.RuinEspionageReport);
    case Kind::RuinSiegeReportKind:
    case Kind::NpcRuinSiegeReportKind: return result(RuinSiege(report));
    case Kind::SatelliteBattleReportKind: return result(report.BattleForSatelliteSiegeCampReport);
    default: return BattleResult::AttackerWon;
  }
}

// Comparing the two truth values covers both sides at once. If the defender won and initiator is
// false, false equals false and the defender is the winner; with initiator true the same battle
// gives false.
bool ReportWrapperEx::IsWinner(const ReportWrapper& report, bool initiator) {
  return (GetBattleResult(report) == BattleResult::AttackerWon) == initiator;
}

// The central step from the raw outcome to the viewer's view of it; IsSuccess and
// GetBackgroundImage build on its answer, so a change here shows in both.
ReportIconType ReportWrapperEx::GetIconType(ReportWrapper& report) const {
  const bool attackerWon = GetBattleResult(report) == BattleResult::AttackerWon;
  // Only the winner's side is asked about.
  const auto twoSided = [&](const Outcomes& icons) {
    // If the attacker won and is not ours, the picture is icons[1], a failed defence, without a
    // check that the defender is ours. If both sides are in the viewer's alliance, the winner's
    // picture is taken, whichever side he was on.
    if (attackerWon) return IsMeOrSameClan(report, true) ? icons[0] : icons[1];
    return IsMeOrSameClan(report, false) ? icons[2] : icons[3];
  };
  using enum ReportIconType;
  switch (KindOf(report)) {
    case Kind::FieldReportKind:
    case Kind::SiegeReportKind:
    case Kind::AllianceHallSiegeReportKind:
    case Kind::SatelliteBattleReportKind: return twoSided(kBattleIcons);
    case Kind::JointAttackReportKind:
    case Kind::AllianceHallJointAttackReportKind:
    case Kind::NpcCitadelJointAttackBattleReport: return twoSided(kJointIcons);
    case Kind::EspionageReportKind:
    case Kind::AllianceHallEspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind: return twoSided(kEspionageIcons);
    case Kind::NPCSiegeReportKind:
    case Kind::RuinSiegeReportKind:
    // No side is looked up for these kinds, because the viewer's party is taken to be the
    // attacker. The outcome alone decides the picture.
    case Kind::NpcRuinSiegeReportKind: return attackerWon ? SuccessfulAttack : FailedAttack;
    case Kind::NPCEspionageReportKind:
    case Kind::RuinEspionageReportKind: return attackerWon ? SuccessfulEspionage : FailedEspionage;
    case Kind::MonsterReportKind: return SuccessfulMonsterAttack;
    case Kind::ResourceGatheringReportKind: {
      const auto& yield = report.ResourceYieldReport;
      // A missing yield record falls back to the ordinary gathering icon, just as a missing
      // reinforcement record below falls back to ReinforcementSend.
      return yield && yield->SpotKind == ResourceSpotKind::InvaderSpot ? SuccessfulInvaderSpotGathering
                                                                       : SuccessfulGathering;
    }
    case Kind::ReinforcementReportKind:
      return report.ReinforcementReport && report.ReinforcementReport->Arrived ? ReinforcementRecieved
                                                                               : ReinforcementSend;
    case Kind::TradeReportKind:
    case Kind::AllianceHallTradeReportKind: return ReceivedTradeConvoy;
    case Kind::MarchPurposeMismatchKind: return MarchPurposeMismatchKind;
    default: return None;
  }
}

// Success as the viewer sees it, unlike IsWinner, which speaks of a given side. A defender who
// repelled an attack sees success here, and so does the reader of a report whose kind has no icon.
bool ReportWrapperEx::IsSuccess(ReportWrapper& report) const { return !IsFailed(GetIconType(report)); }

// Null has two causes that callers cannot tell apart here: the icon type has no row in the table,
// or the viewer has no icon loader.
IconPreloader::Sprite ReportWrapperEx::GetBackgroundImage(ReportWrapper& report) const {
  const ReportIconType type = GetIconType(report);
  const auto found = std::ranges::find(kBackgrounds, type, &Background::type);
  if (found == kBackgrounds.end() || !_viewer.Icons) return nullptr;
  return _viewer.Icons->LoadExternalSprite(found->sprite);
}

std::string ReportWrapperEx::GetLocalizedString(ReportIconType reportType) {
  return LocalizationTerms::Get(EnumTermName(reportType));
}

std::string ReportWrapperEx::GetLocalizedString(PurposeMismatchCause mismatch) {
  return LocalizationTerms::Get(EnumTermKey("", mismatch, "_Report"));
}

// The ruin spots have their texts under "Generator" terms, so their keys are rewritten before the
// lookup. The test is a numeric range with both ends included, so every ruin spot's value must lie
// between RuinFoodSpot and RuinGoldSpot, and no other spot's may.
std::string ReportWrapperEx::GetSpotLocalization(ResourceSpotKind spot) {
  std::string key = EnumTermName(spot);
  const auto value = static_cast<std::int32_t>(spot);
  if (value >= static_cast<std::int32_t>(ResourceSpotKind::RuinFoodSpot) &&
      value <= static_cast<std::int32_t>(ResourceSpotKind::RuinGoldSpot)) {
    // The search resumes 9 characters on, the length of "Generator", and so skips the text just
    // inserted. In a key "RuinFoodSpot" the match at 8 gives "RuinFoodGenerator", and the next
    // search starts at 17, its end, and finds nothing.
    for (auto at = key.find("Spot"); at != std::string::npos; at = key.find("Spot", at + 9)) {
      key.replace(at, 4, "Generator");
    }
  }
  return LocalizationTerms::Get(key);
}

// Follows the same precedence as the alliance test: a hall's own name comes first, and the user's
// city is named when there is no hall. An info with neither gives an empty string.
std::string ReportWrapperEx::GetLocationName(const Ref<ReportInfoContainer>& info) const {
  if (!info) return {};
  if (info->AHInfoCropped) return LocalizationTerms::Get(LocalizationExt::GetNameKey(info->AHInfoCropped));
  const auto& user = UserOf(info);
  return user && user->UserInfo ? UserInfoEx::GetCityName(*user->UserInfo) : std::string();
}

// Builds a stand-alone map object with just the fields the naming code needs, so that reports and
// the map name things alike. The report may be null; then the type alone determines the name.
std::string ReportWrapperEx::GetNPCLocalizedName(const ReportWrapper* report, KingdomCellObjectType type) const {
  auto cell = MakeRef<KingdomCellObjectRpc>();
  cell->ObjectType = static_cast<std::int32_t>(type);
  if (type == Cell::NpcCitadel) return LocalizationTerms::Get("C_CitadelNpc_Name");
  if (report) {
    const Kind kind = KindOf(*report);
    // The optional separates "no ruin record" from "a record with an empty name". The latter still
    // takes the ruin branch below, where it is tested against "NPC" and otherwise passed on as the
    // city name.
    std::optional<std::string> ruinName;
    if (kind == Kind::RuinEspionageReportKind && report->RuinEspionageReport) {
      ruinName = report->RuinEspionageReport->RuinName.Value();
    } else if ((kind == Kind::RuinSiegeReportKind || kind == Kind::NpcRuinSiegeReportKind) && RuinSiege(*report)) {
      ruinName = RuinSiege(*report)->RuinName.Value();
    }
    if (ruinName) {
      if (*ruinName == "NPC") return LocalizationTerms::Get("UnnamedRuins_Title");
      // The record carries the ruin's name, so that a named ruin reads as the ruins of that city.
      cell->CityName = *ruinName;
      // Without the game data the raw name from the record is still better than nothing, so it is
      // returned as it is. The general case at the end of the method has no such text and returns
      // an empty string.
      return _viewer.Data ? KingdomCellObjectClientEx::GetName(*_viewer.Data, cell.Get()) : *ruinName;
    }
    if (kind == Kind::MonsterReportKind && report->MonsterBattleReport) {
      // Monsters are told apart by their kind id and not by the object type, so it has to be on
      // the object before its name is asked for.
      cell->MonsterKindId = report->MonsterBattleReport->MonsterKindId;
    }
  }
  return _viewer.Data ? KingdomCellObjectClientEx::GetName(*_viewer.Data, cell.Get()) : std::string();
}

// Most kinds fill the "location" term with a single place, while attacks and monsters have terms
// of their own. When the record a kind needs is missing, the message is mostly left empty instead
// of showing the term with a blank in it.
std::string ReportWrapperEx::GetMessage(ReportWrapper& report) const {
  switch (KindOf(report)) {
    case Kind::FieldReportKind:
      return report.FieldBattleReport ? Location(GetSpotLocalization(report.FieldBattleReport->DepositKind)) : "";
    case Kind::SiegeReportKind:
    case Kind::JointAttackReportKind:
    case Kind::EspionageReportKind:
    case Kind::AllianceHallSiegeReportKind:
    case Kind::AllianceHallJointAttackReportKind:
    case Kind::AllianceHallEspionageReportKind: {
      const auto attacker = GetReportInfoContainer(report, true);
      const auto defender = GetReportInfoContainer(report, false);
      // An ally's attack reads "attack_from_to" with the attacker first, and an attack on someone
      // other than the viewer reads "attack_to_from" with the defender first. When the viewer
      // himself is the attacker or the defender, both branches fall through and just the
      // defender's place is named, as his own part is clear to him.
      if (IsMeOrSameClan(report, true)) {
        if (!IsPlayer(GetUserId(report, true))) {
          return Format("attack_from_to", {GetLocationName(attacker), GetLocationName(defender)});
        }
      } else if (!IsPlayer(GetUserId(report, false))) {
        return Format("attack_to_from", {GetLocationName(defender), GetLocationName(attacker)});
      }
      return Location(GetLocationName(defender));
    }
    case Kind::MonsterReportKind: return Format("attack_to", {GetNPCLocalizedName(&report, Cell::Monster)});
    case Kind::ResourceGatheringReportKind: {
      const auto& yield = report.ResourceYieldReport;
      if (!yield) return {};
      // The invaders' spot is titled as a monster camp and bypasses the spot terms, in step with
      // its separate icon in GetIconType.
      return Location(yield->SpotKind == ResourceSpotKind::InvaderSpot ? LocalizationTerms::Get("monster_camp_title")
                                                                       : GetSpotLocalization(yield->SpotKind));
    }
    case Kind::ReinforcementReportKind: {
      if (!report.ReinforcementReport) return {};
      // The place shown is the sender's city whether or not the troops have arrived, so this reads
      // SenderInfo directly and avoids the swap in GetReportInfoContainer.
      const auto& user = UserOf(ReportSides::SenderInfo(*report.ReinforcementReport));
      return Location(user && user->UserInfo ? UserInfoEx::GetCityName(*user->UserInfo) : std::string());
    }
    case Kind::TradeReportKind:
    case Kind::AllianceHallTradeReportKind:
      return report.TradeConvoyReport ? Location(GetLocationName(ReportSides::SenderInfo(*report.TradeConvoyReport)))
                                      : "";
    case Kind::MarchPurposeMismatchKind: return Location(PlayerName());
    case Kind::NPCSiegeReportKind:
      return report.NPCSiegeReport
                 ? Location(GetNPCLocalizedName(&report, static_cast<Cell>(report.NPCSiegeReport->NPCType)))
                 : "";
    case Kind::NPCEspionageReportKind:
      return report.NPCEspionageReport
                 ? Location(GetNPCLocalizedName(&report, static_cast<Cell>(report.NPCEspionageReport->NPCType)))
                 : "";
    case Kind::RuinEspionageReportKind:
    case Kind::RuinSiegeReportKind:
    case Kind::NpcRuinSiegeReportKind: return Location(GetNPCLocalizedName(&report, Cell::PassiveRuins));
    case Kind::SatelliteBattleReportKind:
    case Kind::SatelliteCapturedByEnemyReportKind:
    case Kind::SatelliteBrokeFreeReportKind:
    // The report adds nothing to the name for these kinds, since GetNPCLocalizedName reads just
    // ruin and monster records. They all carry the general name of a satellite city.
    case Kind::SatelliteCapturedReportKind: return Location(GetNPCLocalizedName(&report, Cell::SatelliteCity));
    case Kind::NpcCitadelJointAttackBattleReport: return Location(GetNPCLocalizedName(&report, Cell::NpcCitadel));
    case Kind::ResourceDepositEspionageReportKind: {
      const auto& deposit = report.EspionageResourceDepositReport;
      return deposit ? Location(GetSpotLocalization(static_cast<ResourceSpotKind>(deposit->EspionageTargetType))) : "";
    }
    default: return {};
  }
}

// A hall's location wins over the user's, matching GetLocationName, so that the name and the
// coordinates shown together belong to the same place.
Ref<KingdomLocation> ReportWrapperEx::GetLocation(const Ref<ReportInfoContainer>& info) {
  if (!info) return {};
  if (info->AHInfoCropped) return info->AHInfoCropped->Location;
  const auto& user = UserOf(info);
  return user && user->UserInfo ? user->UserInfo->UserLocation : nullptr;
}

// The side matters just for the kinds answered through GetReportInfoContainer, where each
// participant has a home. The other kinds have one place of their own and give it for either side.
Ref<KingdomLocation> ReportWrapperEx::GetLocation(ReportWrapper& report, bool initiator) const {
  // Takes a pointer to member, so one null check serves record types that each name their location
  // field differently.
  const auto at = [](const auto& record, auto field) { return record ? (*record).*field : nullptr; };
  switch (KindOf(report)) {
    case Kind::FieldReportKind: return at(report.FieldBattleReport, &FieldBattleReport::DepositLocation);
    case Kind::SiegeReportKind:
    case Kind::AllianceHallSiegeReportKind:
    case Kind::TradeReportKind:
    case Kind::AllianceHallTradeReportKind:
    case Kind::JointAttackReportKind:
    case Kind::AllianceHallJointAttackReportKind:
    case Kind::NpcCitadelJointAttackBattleReport:
    case Kind::EspionageReportKind:
    case Kind::AllianceHallEspionageReportKind: return GetLocation(GetReportInfoContainer(report, initiator));
    case Kind::ReinforcementReportKind:
      return report.ReinforcementReport ? GetLocation(ReportSides::SenderInfo(*report.ReinforcementReport)) : nullptr;
    case Kind::MonsterReportKind: return at(report.MonsterBattleReport, &MonsterBattleReport::MonsterLocation);
    case Kind::ResourceGatheringReportKind: return at(report.ResourceYieldReport, &ResourceYieldReport::Destination);
    case Kind::MarchPurposeMismatchKind:
      return at(report.PurposeMismatchReport, &MarchPurposeMismatchReport::Destination);
    case Kind::NPCSiegeReportKind: return at(report.NPCSiegeReport, &NPCSiegeBattleReport::NPCLocation);
    case Kind::NPCEspionageReportKind: return at(report.NPCEspionageReport, &NPCEspionageBattleReport::NPCLocation);
    case Kind::RuinEspionageReportKind: return at(report.RuinEspionageReport, &RuinEspionageBattleReport::RuinLocation);
    case Kind::RuinSiegeReportKind: return at(report.RuinSiegeBattleReport, &RuinSiegeBattleReport::RuinLocation);
    case Kind::SatelliteBattleReportKind:
      return at(report.BattleForSatelliteSiegeCampReport, &SatelliteBattleReport::SatelliteLocation);
    case Kind::ResourceDepositEspionageReportKind:
      return at(report.EspionageResourceDepositReport, &EspionageResourceDepositReport::ResourceDepositLocation);
    case Kind::SatelliteCapturedByEnemyReportKind:
      return at(report.SatelliteCapturedByEnemyReport, &SatelliteCapturedByEnemyReport::SatelliteLocation);
    case Kind::SatelliteBrokeFreeReportKind:
      return at(report.SatelliteBrokeFreeReport, &SatelliteBrokeFreeReport::SatelliteLocation);
    case Kind::SatelliteCapturedReportKind:
      return at(report.SatelliteCapturedReport, &SatelliteCapturedReport::SatelliteLocation);
    // Kinds without a place of their own lead to the viewer's city, or to null when no callback
    // for it was set.
    default: return _viewer.MyCity ? _viewer.MyCity() : nullptr;
  }
}

// Recreates the map object the report was about from the few values its record kept. Fields not
// set here stay at their defaults, so the result is no full copy of the cell. Kinds without such
// an object, and missing records, give null.
Ref<KingdomCellObjectRpc> ReportWrapperEx::GetKingdomCellObject(const ReportWrapper& report) {
  const auto object = [](Cell type, std::int32_t level) {
    auto cell = MakeRef<KingdomCellObjectRpc>();
    cell->ObjectType = static_cast<std::int32_t>(type);
    cell->ObjectLevel = level;
    return cell;
  };
  switch (KindOf(report)) {
    case Kind::ResourceGatheringReportKind: {
      const auto& yield = report.ResourceYieldReport;
      if (!yield) return {};
      auto cell = object(Cell::ResourceGenerator, yield->SpotLevel);
      cell->GeneratorKind = static_cast<std::int32_t>(yield->SpotKind);
      // For invaders the spot's level also serves as the monster kind. A SpotLevel of 3 gives an
      // object with ObjectLevel 3 and MonsterKindId 3, while on other spots the kind id is left
      // untouched.
      if (yield->SpotKind == ResourceSpotKind::InvaderSpot) cell->MonsterKindId = yield->SpotLevel;
      return cell;
    }
    case Kind::RuinEspionageReportKind:
      return report.RuinEspionageReport ? object(Cell::PassiveRuins, report.RuinEspionageReport->RuinLevel) : nullptr;
    case Kind::RuinSiegeReportKind:
      return report.RuinSiegeBattleReport ? object(Cell::PassiveRuins, report.RuinSiegeBattleReport->RuinLevel)
                                          : nullptr;
    case Kind::SatelliteBattleReportKind: {
      const auto& battle = report.BattleForSatelliteSiegeCampReport;
      return battle ? object(Cell::SatelliteCity, battle->SatelliteLevel) : nullptr;
    }
    default: return {};
  }
}

}  // namespace orbisk
