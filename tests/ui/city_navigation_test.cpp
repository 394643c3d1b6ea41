// Which window shows a building, and which builds it.
#include <gtest/gtest.h>

#include "protocol/messages.h"
#include "ui/navigation/city_navigation.h"

namespace orbisk {
namespace {

// BuildingWindowOf and ConstructionWindowOf get the same type and tutorial flag, and each row
// gives the window expected from both.
TEST(CityNavigation, ABuildingsWindowFollowsItsTypeAndTheTutorial) {
  struct Case {
    BuildingType type;
    bool tutorial;
    WindowId shown, built;
  };
  // The two windows differ only for Barracks, HeroHouse and WatchTower: each is shown in a window
  // of its own but built from GeneralInformation. The flag matters for Farm, whose two rows go
  // from GeneralResourceInformation to GeneralInformation once it is set.
  const Case cases[] = {
      {BuildingType::Farm, false, WindowId::GeneralResourceInformation, WindowId::GeneralResourceInformation},
      {BuildingType::Farm, true, WindowId::GeneralInformation, WindowId::GeneralInformation},
      {BuildingType::Villa, false, WindowId::GeneralResourceInformation, WindowId::GeneralResourceInformation},
      {BuildingType::StoreHouse, false, WindowId::GeneralInformation, WindowId::GeneralInformation},
      {BuildingType::Walls, true, WindowId::GeneralInformation, WindowId::GeneralInformation},
      {BuildingType::Barracks, false, WindowId::BarracksWide, WindowId::GeneralInformation},
      {BuildingType::HeroHouse, false, WindowId::HeroHouseWide, WindowId::GeneralInformation},
      {BuildingType::WatchTower, true, WindowId::Watchtower, WindowId::GeneralInformation},
      {static_cast<BuildingType>(42), false, WindowId::GeneralInformation, WindowId::GeneralInformation},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining rows run after a mismatch, and the number printed tells which type
    // failed.
    EXPECT_EQ(BuildingWindowOf(c.type, c.tutorial), c.shown) << static_cast<int>(c.type);
    EXPECT_EQ(ConstructionWindowOf(c.type, c.tutorial), c.built) << static_cast<int>(c.type);
  }
}

}  // namespace
}  // namespace orbisk
