/*
 * Turns a map cell object into a template name and then into an asset path. ToTemplateName and
 * GetTemplatePath switch on the same object type and test camps and metal generators in the same
 * order, so a change to one switch usually needs the same change in the other, or name and folder
 * disagree. GetTemplateResourcesPath then cuts a folder prefix out of that path.
 */
#include "gamedata/geometry/map_utility.h"

#include <algorithm>

#include "core/enum_names.h"
#include "core/text_format.h"
#include "gamedata/game_data_storage.h"

namespace orbisk {

namespace {

// Caps from above only; a zero or negative level passes through unchanged.
std::int32_t CappedLevel(const MapUtility::CellObject& object) {
  return std::min(MapUtility::MAX_LEVEL, object.objectLevel);
}

// These three kinds share one set of templates, so their names and folder do not tell the metals
// apart.
bool IsMetalGenerator(std::int32_t kind) {
  const auto generator = static_cast<KingdomCellGeneratorType>(kind);
  return generator == KingdomCellGeneratorType::IronGenerator ||
         generator == KingdomCellGeneratorType::SilverGenerator || generator == KingdomCellGeneratorType::GoldGenerator;
}

std::string GeneratorName(std::int32_t kind) {
  return std::string(EnumName(static_cast<KingdomCellGeneratorType>(kind)));
}
std::string TypeName(std::int32_t type) { return std::string(EnumName(static_cast<KingdomCellObjectType>(type))); }

}  // namespace

// A missing id matches nobody, so two null ids are not the same player.
bool MapUtility::IsPlayer(const Ref<UserId>& id, const Ref<UserId>& playerId) {
  return id && playerId && id->Id == playerId->Id;
}

// A camp is a resource generator with a monster kind set; zero means none.
bool MapUtility::IsCamp(const CellObject& object) {
  return object.objectType == static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator) &&
         object.monsterKindId != 0;
}

std::string MapUtility::ToTemplateName(const CellObject& object, const GameDataStorage& data) {
  switch (static_cast<KingdomCellObjectType>(object.objectType)) {
    case KingdomCellObjectType::ResourceGenerator:
      // Must come before the generator tests, since a camp also has a generator kind and would
      // otherwise be named after it. The camp's name carries no level.
      if (IsCamp(object)) return Format("{0}_camp", data.GetMonsterKindStr(object.monsterKindId));
      if (IsMetalGenerator(object.generatorKind)) return Format("MetalGenerator_{0}", CappedLevel(object));
      return Format("{0}_{1}", GeneratorName(object.generatorKind), CappedLevel(object));
    // The level is padded to two digits: level 7 gives Citadel_lv07.
    case KingdomCellObjectType::UserCity: return Format("Citadel_lv{0:00}", CappedLevel(object));
    case KingdomCellObjectType::Monster: return data.GetMonsterKindStr(object.monsterKindId);
    default: return Format("{0}_{1}", TypeName(object.objectType), CappedLevel(object));
  }
}

std::string MapUtility::GetTemplatePath(const CellObject& object, const GameDataStorage& data) {
  const std::string name = ToTemplateName(object, data);
  switch (static_cast<KingdomCellObjectType>(object.objectType)) {
    case KingdomCellObjectType::ResourceGenerator:
      if (IsCamp(object)) return Format("Assets/Kingdom/MapObjects/Camp/{0}", name);
      if (IsMetalGenerator(object.generatorKind)) return Format("Assets/Kingdom/MapObjects/MetalGenerator/{0}", name);
      return Format("Assets/Kingdom/MapObjects/{0}/{1}", GeneratorName(object.generatorKind), name);
    case KingdomCellObjectType::UserCity: return Format("Assets/Kingdom/MapObjects/Citadel/{0}", name);
    // Each mob has a folder of its own name, hence the name twice.
    case KingdomCellObjectType::Monster: return Format("Assets/Kingdom/Mobs/{0}/{0}", name);
    default:
      // The folder is the type's number, unlike the name.
      return Format("Assets/Kingdom/MapObjects/{0}/{1}", object.objectType, name);
  }
}

std::string MapUtility::GetTemplateResourcesPath(const CellObject& object, const GameDataStorage& data,
                                                 std::string_view resourcesFolder) {
  std::string path = GetTemplatePath(object, data);
  const std::string prefix = std::string(resourcesFolder) + "/";
  // Removes every match, not just a leading one. With the folder Assets, a path starting
  // Assets/Kingdom/Mobs/ then starts Kingdom/Mobs/. The search resumes where the text was cut,
  // because the following characters have moved there. An empty folder leaves a lone slash as the
  // prefix, which strips all the separators.
  for (auto at = path.find(prefix); at != std::string::npos; at = path.find(prefix, at)) path.erase(at, prefix.size());
  return path;
}

}  // namespace orbisk
