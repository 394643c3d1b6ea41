/*
 * Turns a map object's raw type number into the terms, texts and pictures that the map shows.
 * GetNameKey and GetDescription switch on the type once IsKnownType has passed it, and what they
 * have no case for ends as the wasteland. GetName builds on GetNameKey but first answers the cases
 * whose text is no term. Monster art goes from the kind id through the game data to the kind's
 * name, of which the big picture uses the part after the first "_" and the skeletal template the
 * part before it. The functions keep no state between calls.
 */
#include "model/map/kingdom_cell_object_client_ex.h"

#include <cctype>

#include "core/enum_names.h"
#include "core/log.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

namespace KingdomCellObjectClientEx {

namespace {

using Type = KingdomCellObjectType;

// A lookup key, not shown text: its spelling has to stay the one the language files use.
constexpr const char* Wasteland = "westeland";

// A bare cast that checks nothing: a number outside the enum simply matches no case, so the result
// is fit for comparing and switching but not for indexing.
Type TypeOf(const KingdomCellObjectRpc& cell) { return static_cast<Type>(cell.ObjectType); }

// The range has to grow with the enum: a type 11 would be shown as the wasteland until the 10 here
// is raised, even if the switches had a case for it.
bool IsKnownType(const KingdomCellObjectRpc& cell) { return cell.ObjectType >= 1 && cell.ObjectType <= 10; }

std::string GeneratorName(const KingdomCellObjectRpc& cell) {
  // The member's spelling is itself the term of the name, so renaming a member of
  // KingdomCellGeneratorType changes the key that is looked up.
  return std::string(EnumName(static_cast<KingdomCellGeneratorType>(cell.GeneratorKind)));
}

bool IsPlayersRuin(const KingdomCellObjectRpc& cell) {
  // "NPC" is looked for anywhere in the name and in capitals: a ruin with the city name "NPC_7"
  // gets the title of the unnamed ones.
  return !cell.IsNpc && !cell.CityName.empty() && cell.CityName.find("NPC") == std::string::npos;
}

std::string MonsterKindPrefix(const GameDataStorage& data, std::int32_t monsterKindId) {
  const std::string kind = data.GetMonsterKindStr(monsterKindId);
  // Without a "_" find returns npos and substr keeps the whole name: "Troll_Ice" gives "Troll",
  // and "Troll" stays "Troll".
  return kind.substr(0, kind.find('_'));
}

}  // namespace

// For a named city the result is the player's own text and not a term, so a caller that means to
// look the result up must deal with cities first, as GetName does.
std::string GetNameKey(const GameDataStorage& data, const KingdomCellObjectRpc* cell) {
  if (!cell || !IsKnownType(*cell)) return Wasteland;
  switch (TypeOf(*cell)) {
    // A nonzero MonsterKindId makes the deposit a monster camp; the deposit among ruins, further
    // down, does not consult that id.
    case Type::ResourceGenerator: return cell->MonsterKindId != 0 ? "monster_camp_title" : GeneratorName(*cell);
    case Type::UserCity: return cell->CityName.empty() ? "UserCity" : cell->CityName;
    case Type::Monster:
      return data.IsNpcMonster(cell->MonsterKindId) ? "C_RuinsNpc_Name" : data.GetMonsterKindStr(cell->MonsterKindId);
    case Type::NPC_Village: return "C_FriendVillageNpc_Name";
    case Type::NPC_Orcs: return "C_OrcVillageNpc_Name";
    case Type::PassiveRuins: return IsPlayersRuin(*cell) ? "Ruins_Name" : "UnnamedRuins_Title";
    case Type::SatelliteCity: return "Satellite_Name";
    case Type::NpcCitadel: return "C_CitadelNpc_Name";
    case Type::RuinResourceGenerator: return GeneratorName(*cell);
    default: return Wasteland;
  }
}

// A player's city and ruin carry the player's own text: it is shown, or put into the term's text as its argument,
// never read as a format.
std::string GetName(const GameDataStorage& data, const KingdomCellObjectRpc* cell,
                    const Ref<AllianceHallInfoCropped>& hall) {
  // Settled before the lookup: a city that happened to be named like a term would otherwise be
  // shown with that term's text.
  if (cell && TypeOf(*cell) == Type::UserCity) {
    return cell->CityName.empty() ? LocalizationTerms::Get("UserCity") : cell->CityName;
  }
  // Without the record a hall goes on to GetNameKey, which has no case for halls and answers with
  // the wasteland's key.
  if (cell && TypeOf(*cell) == Type::AllianceHall && hall) return LocalizationExt::GetLocalizedName(hall);
  std::string text = LocalizationTerms::Get(GetNameKey(data, cell));
  // The city's name fills the {0} of the ruin's text: "Ruins of {0}" and "Avalon" would give
  // "Ruins of Avalon". The ruin of an NPC, or one whose name is empty or exactly "NPC", returns
  // the text unfilled.
  if (cell && TypeOf(*cell) == Type::PassiveRuins && !cell->IsNpc && cell->CityName != "NPC" &&
      !cell->CityName.empty()) {
    return FormatComposite(text, std::span<const std::string>(&cell->CityName, 1));
  }
  return text;
}

std::string GetDescription(const GameDataStorage& data, const KingdomCellObjectRpc* cell) {
  if (!cell || !IsKnownType(*cell)) return LocalizationTerms::Get("Westeland_description");
  switch (TypeOf(*cell)) {
    case Type::ResourceGenerator:
      // The camp test is the same as in GetNameKey and has to stay so, or an object would carry a
      // camp's name over a deposit's description.
      return LocalizationTerms::Get(cell->MonsterKindId != 0 ? "monster_camp_description"
                                                             : GeneratorName(*cell) + "_description");
    case Type::UserCity: return LocalizationTerms::Get("user_city_description");
    case Type::Monster:
      // Ordinary monsters share one text here whatever their kind;
      // MonsterDescriptionEx::GetDescription looks up one per kind.
      return LocalizationTerms::Get(data.IsNpcMonster(cell->MonsterKindId) ? "C_RuinsNpc_Desc" : "invader_description");
    case Type::NPC_Village: return LocalizationTerms::Get("C_FriendVillageNpc_Desc");
    case Type::NPC_Orcs: return LocalizationTerms::Get("C_OrcVillageNpc_Desc");
    case Type::PassiveRuins: return LocalizationTerms::Get("Ruins_Desc");
    case Type::SatelliteCity: return LocalizationTerms::Get("Satellite_Desc");
    case Type::NpcCitadel: return LocalizationTerms::Get("C_CitadelNpc_Desc");
    case Type::RuinResourceGenerator: return LocalizationTerms::Get(GeneratorName(*cell) + "_description");
    default: return LocalizationTerms::Get("Westeland_description");
  }
}

IconPreloader::Sprite GetIcon(const IconPreloader& icons, const KingdomCellObjectRpc* cell) {
  return icons.LoadPreview(cell);
}

IconPreloader::Sprite GetIcon(const IconPreloader& icons, const GameDataStorage& data,
                              const MonsterBattleReport& report) {
  return icons.LoadMonsterIcon(data.GetMonsterKindStr(report.MonsterKindId));
}

IconPreloader::Sprite GetBigIcon(const IconPreloader& icons, const GameDataStorage& data,
                                 const KingdomCellObjectRpc& cell) {
  if (TypeOf(cell) != Type::Monster) return nullptr;
  // The kind is replaced before the name is fetched, because the picture is found by name.
  const std::int32_t kind = data.IsNpcMonster(cell.MonsterKindId) ? 1 : cell.MonsterKindId;
  // Kinds are named "<family>_<kind>" and the big picture's name keeps a name up to its first "_": handed the whole
  // name, every monster of a family would show one picture. The kind's own part names its picture.
  const std::string name = data.GetMonsterKindStr(kind);
  // Of "Troll_Ice_Old" the part handed on is "Ice_Old"; a name without "_" is handed on whole.
  const auto cut = name.find('_');
  return icons.LoadMonsterIconBig(cut == std::string::npos ? name : name.substr(cut + 1));
}

IconPreloader::Sprite GetBigBackground(const IconPreloader& icons, const GameDataStorage& data,
                                       const KingdomCellObjectRpc& cell) {
  if (TypeOf(cell) != Type::Monster) return nullptr;
  // The object's own kind id is used here even for an NPC monster, without GetBigIcon's change to
  // kind 1. When the data have no descriptor for this kind and level, the background of the
  // undefined biome is asked for.
  const Ref<MonsterDescriptor> monster = data.GetMonsterDescriptor(cell.MonsterKindId, cell.ObjectLevel);
  return icons.LoadMonsterBackgroundBig(monster ? static_cast<BiomeZoneEnum>(monster->BiomeZone)
                                                : BiomeZoneEnum::UndefinedBiome);
}

std::string GetMonsterSkeletalTemplateName(const GameDataStorage& data, const KingdomCellObjectRpc& cell) {
  std::string name = MonsterKindPrefix(data, cell.MonsterKindId);
  // std::tolower is undefined for a negative char, hence the cast to unsigned char first.
  // "Troll_Ice" ends as "troll_spine", so the kinds of one family share a template.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + "_spine";
}

assets::AsyncTemplate& GetMonsterSkeletalTemplate(assets::GameAsyncResourcesProvider& resources,
                                                  const GameDataStorage& data, const KingdomCellObjectRpc& cell) {
  return resources.GetTemplate(GetMonsterSkeletalTemplateName(data, cell));
}

bool IsDeposit(std::int32_t objectType) {
  return objectType == static_cast<std::int32_t>(Type::ResourceGenerator) ||
         objectType == static_cast<std::int32_t>(Type::RuinResourceGenerator);
}

std::string CaptureActionKey(std::int32_t objectType) { return IsDeposit(objectType) ? "ArmyMarch_Gather" : "Capture"; }

bool EqualsVisualTo(const Ref<KingdomCellObjectRpc>& cell, const Ref<KingdomCellObjectRpc>& other) {
  // Identity is tested first, and the null test must come before the field comparison, which
  // dereferences both.
  if (Same(cell, other)) return true;
  if (!cell || !other) return false;
  // A change of health or level alone makes the two differ. Two id records that hold equal values
  // but are separate objects count as different as well.
  return cell->ObjectType == other->ObjectType && cell->GeneratorKind == other->GeneratorKind &&
         cell->MonsterKindId == other->MonsterKindId && cell->MonsterHealth == other->MonsterHealth &&
         cell->ObjectLevel == other->ObjectLevel && cell->CityName == other->CityName &&
         Same(cell->CityAllianceId, other->CityAllianceId) && Same(cell->MarchId, other->MarchId);
}

}  // namespace KingdomCellObjectClientEx

namespace MarchInfoEx {

// The result has a timer record of its own even when the march has none; its fields then keep
// their defaults, so a reader need not test the pointer. The alliance is the caller's argument and
// is not read from the march.
Ref<MarchVisualData> ToVisualData(const MarchInfo& march, const Ref<AllianceId>& myAlliance) {
  auto visual = MakeRef<MarchVisualData>();
  visual->From = march.SourceLocation;
  visual->To = march.DestinationLocation;
  visual->MarchId = march.MarchId;
  visual->MarchKind = march.MarchKind;
  visual->MarchAllianceId = myAlliance;
  visual->TimerInfo = MakeRef<SharedTimerInfo>();
  if (march.TimerInfo) {
    visual->TimerInfo->StartTime = march.TimerInfo->StartTime;
    visual->TimerInfo->FinishTime = march.TimerInfo->FinishTime;
    visual->TimerInfo->BoostSeconds = march.TimerInfo->BoostSeconds;
  }
  return visual;
}

}  // namespace MarchInfoEx

namespace MonsterDescriptionEx {

// The monster's kind name is itself the term of its name, and the same with "_description" is the
// term of its description.
std::string GetName(const MonsterDescriptor& monster) { return LocalizationTerms::Get(GetNameKey(monster)); }

std::string GetDescription(const MonsterDescriptor& monster) {
  return LocalizationTerms::Get(GetDescriptionKey(monster));
}

}  // namespace MonsterDescriptionEx
}  // namespace orbisk
