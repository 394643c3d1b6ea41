/*
 * Turns the kind, level and owner of things on the map into template names, by switches and string
 * building, with no state of its own. GetPath picks the method for a cell object's kind, and most
 * of those squeeze the level into a step from 1 to 5 through Step or CityStep. March lines and
 * march centres both take their colour from GetMarchColor, so the two agree for the same march.
 * Where a method returns an optional, a kind without a case gives none.
 */
#include "map/view/map_template_path_provider.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "protocol/enum_info.h"

namespace orbisk {

namespace {

// The enum's name, or its number for a value it does not declare.
template <class E>
std::string NameOf(E value) {
  const auto name = EnumName(value);
  return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

bool MovesRelativeToPlayer(MarchMoveType move) {
  return move == MarchMoveType::MoveToSelf || move == MarchMoveType::MoveFromSelf;
}

// In the order of MarchColor's values, since ColorName uses the value as the index; a change to
// one needs the same change to the other.
constexpr std::array<std::string_view, 4> ColorNames = {"Red", "Blue", "Green", "Gray"};

std::string_view ColorName(MarchColor color) {
  // A negative value becomes a very large index in this cast, so the one comparison below catches
  // both ends of the range and falls back to "Gray".
  const auto index = static_cast<std::size_t>(color);
  return index < ColorNames.size() ? ColorNames[index] : ColorNames[3];
}

}  // namespace

// Levels 1 and 2 share step 1, then each level has its own until the cap: 3 gives 2, 4 gives 3, 6
// gives 5, and 20 still gives 5.
std::int32_t MapTemplatePathProvider::Step(std::int32_t level) { return level < 3 ? 1 : std::clamp(level - 1, 1, 5); }

// Integer division makes bands of five levels: 4 gives 1, 5 to 9 give 2, and 20 or more give 5.
// The clamp also lifts negative levels to 1.
std::int32_t MapTemplatePathProvider::CityStep(std::int32_t level) { return std::clamp(level / 5 + 1, 1, 5); }

std::optional<std::string> MapTemplatePathProvider::GetPath(KingdomCellObjectType type, std::int32_t level,
                                                            KingdomCellGeneratorType generator,
                                                            std::string_view monsterKind,
                                                            const AllianceHallInfoCropped* hall) const {
  switch (type) {
    case KingdomCellObjectType::ResourceGenerator:
      // A deposit with a monster kind takes the treasure template, whatever its generator and
      // level.
      return monsterKind.empty() ? GetResourcesTemplatePath(generator, level)
                                 : GetMonsterDepositTemplatePath(generator, level);
    case KingdomCellObjectType::UserCity: return GetCityTemplatePath(level);
    case KingdomCellObjectType::Monster: return GetMonsterTemplatePath(monsterKind);
    case KingdomCellObjectType::AllianceHall:
      // Null is a valid argument here: the hall then gets the plain template instead of none, so
      // it is still drawn.
      if (!hall) return std::string(UnknownHallPath);
      // The kind is cast without a range check; a value the enum does not declare ends up in
      // GetAllianceHallPath's default case, with its number as the name.
      return GetAllianceHallPath(static_cast<AllianceHallBonusKind>(hall->AllianceHallBonusKind));
    case KingdomCellObjectType::NPC_Village: return GetNpcVillage(level);
    case KingdomCellObjectType::NPC_Orcs: return GetNpcOrcs(level);
    case KingdomCellObjectType::PassiveRuins: return GetPassiveRuins(level);
    case KingdomCellObjectType::SatelliteCity: return GetSatelliteCityTemplatePath(level);
    case KingdomCellObjectType::NpcCitadel: return GetNpcCitadel();
    case KingdomCellObjectType::RuinResourceGenerator: return GetRuinResourcesTemplatePath(generator);
    default: return std::nullopt;
  }
}

std::string MapTemplatePathProvider::GetCityTemplatePath(std::int32_t level) const {
  return "Prefabs/Cities/Citadel_" + std::to_string(CityStep(level));
}

// Only the kind is lowered, behind a fixed prefix: "Wolf" gives "monster_wolf". An empty kind
// gives the bare prefix, not an error.
std::string MapTemplatePathProvider::GetMonsterTemplatePath(std::string_view monsterKind) const {
  std::string path = "monster_";
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold.
  std::ranges::transform(monsterKind, std::back_inserter(path),
                         [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return path;
}

std::string MapTemplatePathProvider::GetResourcesTemplatePath(KingdomCellGeneratorType generator,
                                                              std::int32_t level) const {
  // The name serves as both folder and file prefix, so renaming an enum value changes both. A
  // generator named X at level 4 gives "Prefabs/Deposits/X/X_3".
  const auto name = NameOf(generator);
  return "Prefabs/Deposits/" + name + "/" + name + "_" + std::to_string(Step(level));
}

std::string MapTemplatePathProvider::GetMonsterDepositTemplatePath(KingdomCellGeneratorType, std::int32_t) const {
  return "Prefabs/Deposits/Treasure";
}

std::string MapTemplatePathProvider::GetRuinResourcesTemplatePath(KingdomCellGeneratorType generator) const {
  return "Prefabs/Deposits/RuinsGenerator/" + NameOf(generator);
}

std::string MapTemplatePathProvider::GetNpcVillage(std::int32_t level) const {
  // The zero is fixed text, which keeps two digits only because Step never passes 5: level 7 gives
  // "village_lvl_05".
  return "village_lvl_0" + std::to_string(Step(level));
}

std::string MapTemplatePathProvider::GetNpcOrcs(std::int32_t level) const {
  return "Prefabs/Npcs/OrcVillage_lvl_0" + std::to_string(Step(level));
}

std::string MapTemplatePathProvider::GetPassiveRuins(std::int32_t level) const {
  return "citadel_ruins_" + std::to_string(Step(level));
}

std::string MapTemplatePathProvider::GetSatelliteCityTemplatePath(std::int32_t level) const {
  // The same names as GetNpcVillage builds, so a satellite city and a village of equal level share
  // a template.
  return "village_lvl_0" + std::to_string(Step(level));
}

std::string MapTemplatePathProvider::GetNpcCitadel() const { return "Prefabs/Cities/Citadel_premium_01"; }

std::string MapTemplatePathProvider::GetAllianceHallPath(AllianceHallBonusKind kind) const {
  switch (kind) {
    case AllianceHallBonusKind::TroopsTrainingBonusKind: return "troops_training_bonus_kind";
    case AllianceHallBonusKind::BuildingBonusKind: return "building_bonus_kind";
    case AllianceHallBonusKind::ResearchBonusKind: return "research_bonus_kind";
    case AllianceHallBonusKind::MiningSpeedBonusKind: return "mining_speed_bonus_kind";
    // Kinds without a case above are looked up by their enum name, in the folder that also holds
    // the plain hall.
    default: return "Prefabs/AllianceHalls/" + NameOf(kind);
  }
}

std::string MapTemplatePathProvider::GetMarchTemplatePath(MarchKind kind) const {
  switch (kind) {
    case MarchKind::ReinforcingMarch:
    case MarchKind::JoinAttackMarch:
    // These three kinds share one template; the others each go by their own enum name.
    case MarchKind::JointAttackParticipantMarch: return "Prefabs/Marches/ReinforcingMarch";
    default: return "Prefabs/Marches/" + NameOf(kind);
  }
}

// The kind picks the group, then ownership is tested before direction, so the player's own marches
// never depend on the move type. An enemy's ArmyMarch with MoveToSelf is Red, but Gray when it
// moves between others. A Clan ReinforcingMarch with MoveFromSelf is Green, while an enemy's is
// Gray.
MarchColor MapTemplatePathProvider::GetMarchColor(MapMarchOwnerType owner, MarchKind kind, MarchMoveType move) {
  const bool own = owner == MapMarchOwnerType::Self;
  switch (kind) {
    case MarchKind::ArmyMarch:
    case MarchKind::SpyMarch:
    case MarchKind::JoinAttackMarch:
      if (own) return MarchColor::Blue;
      return owner == MapMarchOwnerType::Enemy && MovesRelativeToPlayer(move) ? MarchColor::Red : MarchColor::Gray;
    case MarchKind::TradeConvoyMarch:
    case MarchKind::ReinforcingMarch:
    case MarchKind::JointAttackParticipantMarch:
      if (own) return MarchColor::Green;
      return owner == MapMarchOwnerType::Clan && MovesRelativeToPlayer(move) ? MarchColor::Green : MarchColor::Gray;
    case MarchKind::HeroMarch: return own ? MarchColor::Blue : MarchColor::Gray;
    default: return MarchColor::Gray;
  }
}

std::string MapTemplatePathProvider::GetMarchLineTemplatePath(MapMarchOwnerType owner, MarchKind kind,
                                                              MarchMoveType move) const {
  return "Prefabs/MarcheLines/MarcheLine" + std::string(ColorName(GetMarchColor(owner, kind, move)));
}

std::string MapTemplatePathProvider::GetMarchCenterTemplatePath(MapMarchOwnerType owner, MarchKind kind,
                                                                MarchMoveType move) const {
  return "Prefabs/MarchesCenter/MarchCenter" + std::string(ColorName(GetMarchColor(owner, kind, move)));
}

std::string MapTemplatePathProvider::GetShieldTemplatePath(KingdomCellObjectType type,
                                                           AllianceHallBonusKind kind) const {
  // The hall kind matters only for halls; for other objects it is ignored, so callers can pass any
  // value there.
  if (type != KingdomCellObjectType::AllianceHall) return "Prefabs/Shields/Shield";
  return "Prefabs/Shields/Shield_" + NameOf(kind);
}

std::optional<std::string> MapTemplatePathProvider::GetTooltipTemplatePath(KingdomCellObjectType type) const {
  switch (type) {
    case KingdomCellObjectType::ResourceGenerator:
    case KingdomCellObjectType::SatelliteCity:
    case KingdomCellObjectType::RuinResourceGenerator: return "Prefabs/UI/DepositTooltip";
    case KingdomCellObjectType::UserCity:
    case KingdomCellObjectType::PassiveRuins: return "Prefabs/UI/CityTooltip";
    case KingdomCellObjectType::Monster: return "Prefabs/UI/MosterTooltip";
    case KingdomCellObjectType::AllianceHall: return "Prefabs/UI/AllianceHallTooltip";
    case KingdomCellObjectType::NPC_Village:
    case KingdomCellObjectType::NPC_Orcs:
    case KingdomCellObjectType::NpcCitadel: return "Prefabs/UI/NpcTooltip";
    default: return std::nullopt;
  }
}

std::optional<std::string> MapTemplatePathProvider::GetBookmarkTemplatePath(KingdomMarkerType type) const {
  switch (type) {
    case KingdomMarkerType::Red: return "marker_red";
    case KingdomMarkerType::Green: return "marker_green";
    case KingdomMarkerType::Purple: return "marker_purple";
    case KingdomMarkerType::Orange: return "marker_orange";
    case KingdomMarkerType::Blue: return "marker_blue";
    default: return std::nullopt;
  }
}

}  // namespace orbisk
