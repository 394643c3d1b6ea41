#include "ui/navigation/city_navigation.h"

#include <array>
#include <utility>

namespace orbisk {

WindowId BuildingWindowOf(BuildingType type, bool tutorialInProgress) {
  static constexpr std::array<std::pair<BuildingType, WindowId>, 13> kOwnWindows{{
      {BuildingType::Hospital, WindowId::Hospital},
      {BuildingType::Barracks, WindowId::BarracksWide},
      {BuildingType::Market, WindowId::Market},
      {BuildingType::Forge, WindowId::Forge},
      {BuildingType::HeroHouse, WindowId::HeroHouseWide},
      {BuildingType::Academy, WindowId::Academy},
      {BuildingType::Citadel, WindowId::Citadel},
      {BuildingType::Menagerie, WindowId::Menagerie},
      {BuildingType::Staff, WindowId::Staff},
      {BuildingType::Workshop, WindowId::Workshop},
      {BuildingType::ShrineOfWar, WindowId::ShrineOfWar},
      {BuildingType::Garrison, WindowId::Garrison},
      {BuildingType::WatchTower, WindowId::Watchtower},
  }};
  switch (type) {
    case BuildingType::Farm:
    case BuildingType::Sawmill:
    case BuildingType::Quarry:
    case BuildingType::Mine:
    case BuildingType::Villa:
      return tutorialInProgress ? WindowId::GeneralInformation : WindowId::GeneralResourceInformation;
    default: break;
  }
  for (const auto& [building, window] : kOwnWindows) {
    if (building == type) return window;
  }
  return WindowId::GeneralInformation;
}

WindowId ConstructionWindowOf(BuildingType type, bool tutorialInProgress) {
  return BuildingWindowOf(type, tutorialInProgress) == WindowId::GeneralResourceInformation
             ? WindowId::GeneralResourceInformation
             : WindowId::GeneralInformation;
}

}  // namespace orbisk
