// CityBuildingTemplateProvider: where the view template of a building and the building animation are found.
//
// A building's look changes only every five levels: its template is named after the type and the level band.
#pragma once

#include <string>

#include "protocol/messages.h"

namespace orbisk {

class CityBuildingTemplateProvider {
 public:
  // 1 for levels 0 to 4, then 5, 10, 15, and 20 for every level from 20; a negative level is its own band.
  static int LevelBand(int level);
  // "Buildings/<Type>/<Type>_<band>", e.g. Buildings/Barracks/Barracks_10 for a barracks of level 12.
  std::string GetBuildingPath(BuildingType type, int level) const;
  std::string GetBuildingBuildAnimationPath() const;
};

}  // namespace orbisk
