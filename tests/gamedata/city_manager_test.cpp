/*
 * Checks what a city reports about its cells and where it lets a building go. Put places buildings
 * in a TestCity, and the level and queue queries need nothing more. CanBuildThere also takes a
 * storage, which supplies the slot kind of each building. The last test pins the fixed tables.
 */
#include "gamedata/city_manager.h"

#include <gtest/gtest.h>

#include "bundle_loader.h"
#include "gamedata/city_descriptor.h"
#include "gamedata/game_data_storage.h"
#include "test_city.h"

namespace orbisk {
namespace {

using City = test::TestCity;

// Covers all three slot kinds the tests use, with two unique buildings so that one can be free and
// the other already built.
test::BundleLoader SlotLoader() {
  test::BundleLoader loader;
  loader.Bundle.BuildingRequirements = {test::Building(BuildingType::Farm, {1}, BuildingSlotKind::OusideCitadel),
                                        test::Building(BuildingType::Villa, {1}, BuildingSlotKind::InsideCitadel),
                                        test::Building(BuildingType::Market, {1}, BuildingSlotKind::UniqueSlot),
                                        test::Building(BuildingType::Forge, {1}, BuildingSlotKind::UniqueSlot)};
  return loader;
}

TEST(CityManager, ANewCityIsEmpty) {
  const City city;
  EXPECT_EQ(city.GetEffectiveLevelOfBuilding(BuildingType::Farm), 0);
  EXPECT_TRUE(city.CheckQueueIsEmpty());
  EXPECT_FALSE(city.GetMaxLevelBuildingByType(BuildingType::Farm));
  EXPECT_FALSE(city.GetCellIdOfMaxLevelBuilding(BuildingType::Farm));
  // GetCell throws for this id, while CanBuildThere reports it as InvalidCellId.
  EXPECT_THROW(city.GetCell(52), IndexOutOfRangeError);
}

TEST(CityManager, DeconstructionKeepsTheQueueButNotTheLevel) {
  City city;
  city.Put(30, BuildingType::Farm, 5);
  city.Put(40, BuildingType::Farm, 5, BuildingCellState::Upgrading);
  // This farm has the highest level but is being taken down, so the effective level is 5, not 9,
  // and the list holds two buildings. Of the two farms at level 5, cell 30 is the one reported.
  city.Put(45, BuildingType::Farm, 9, BuildingCellState::Deconstructing);
  EXPECT_EQ(city.GetEffectiveLevelOfBuilding(BuildingType::Farm), 5);
  EXPECT_EQ(city.GetCellIdOfMaxLevelBuilding(BuildingType::Farm)->Id, 30);
  EXPECT_TRUE(Same(city.GetMaxLevelBuildingByType(BuildingType::Farm), city.GetCell(30)->Building));
  EXPECT_EQ(city.GetAllBuildingWithCells().size(), 2u);
  EXPECT_FALSE(city.CheckQueueIsEmpty());
  EXPECT_TRUE(city.BuildingContstructed(BuildingType::Farm));
  // The farm of level 9 would satisfy a demand for level 6 if it still counted.
  EXPECT_FALSE(city.BuildingOfLevelConstructed(BuildingWithLevel{.BuildingType = BuildingType::Farm, .Level = 6}));
}

TEST(CityManager, CanBuildThere) {
  auto loader = SlotLoader();
  const GameDataStorage storage(loader);
  City city;
  city.Put(27, BuildingType::Farm, 1);
  city.Put(12, BuildingType::Forge, 1);
  struct Case {
    std::int32_t cell;
    BuildingType type;
    ErrorMessageId expected;
  };
  // Farm goes outside: 25 is refused, 26 is free and 27 is taken. Villa goes inside, so 26 is
  // invalid for it, and 8 is refused because that cell is preset for Market. Market itself fits at
  // 8 but not at 7 or 9. Forge is refused at 12, where one already stands.
  const Case cases[] = {
      {52, BuildingType::Farm, ErrorMessageId::InvalidCellId},
      {-1, BuildingType::Farm, ErrorMessageId::InvalidCellId},
      {25, BuildingType::Farm, ErrorMessageId::InvalidCellId},
      {26, BuildingType::Farm, ErrorMessageId::Empty},
      {27, BuildingType::Farm, ErrorMessageId::CannotBuildHere},
      {26, BuildingType::Villa, ErrorMessageId::InvalidCellId},
      {8, BuildingType::Villa, ErrorMessageId::CannotBuildHere},
      {7, BuildingType::Villa, ErrorMessageId::Empty},
      {8, BuildingType::Market, ErrorMessageId::Empty},
      {9, BuildingType::Market, ErrorMessageId::CannotBuildHere},
      {7, BuildingType::Market, ErrorMessageId::CannotBuildHere},
      {12, BuildingType::Forge, ErrorMessageId::CannotBuildHere},
      {3, BuildingType::EmptyBuilding, ErrorMessageId::InvalidRequest},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(city.CanBuildThere(storage, c.cell, c.type), c.expected) << c.cell << " " << EnumName(c.type);
  }
}

TEST(CityDescriptor, FixedTables) {
  EXPECT_EQ(CityDescriptor::PresetOf(8), BuildingType::Market);
  EXPECT_FALSE(CityDescriptor::PresetOf(13));
  EXPECT_TRUE(CityDescriptor::IsIndestructible(BuildingType::Academy));
  EXPECT_FALSE(CityDescriptor::IsIndestructible(BuildingType::Barracks));
  // The exact count makes an added or dropped entry fail here even when the two buildings checked
  // above are unaffected.
  EXPECT_EQ(CityDescriptor::IndestructibleBuilding().size(), 13u);
}

}  // namespace
}  // namespace orbisk
