/*
 * Builds template paths from a type and a level, so that levels of one band share a path.
 */
#include "city/scene/city_building_template_provider.h"

#include "core/enum_names.h"

namespace orbisk {

int CityBuildingTemplateProvider::LevelBand(int level) {
  if (level < 0) return level;
  if (level < 5) return 1;
  if (level >= 20) return 20;
  // Integer division drops the remainder, so 19 gives 15; levels 0 to 4 would give 0.
  return level / 5 * 5;
}

std::string CityBuildingTemplateProvider::GetBuildingPath(BuildingType type, int level) const {
  std::string name(EnumName(type));
  return "Buildings/" + name + "/" + name + "_" + std::to_string(LevelBand(level));
}

std::string CityBuildingTemplateProvider::GetBuildingBuildAnimationPath() const { return "Buildings/Hammer"; }

}  // namespace orbisk
