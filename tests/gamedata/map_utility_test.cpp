#include "gamedata/geometry/map_utility.h"

#include <gtest/gtest.h>

#include "bundle_loader.h"
#include "gamedata/game_data_storage.h"

namespace orbisk {
namespace {

constexpr std::int32_t kOrcKind = 7;

struct MapUtilityTest : ::testing::Test {
  static test::BundleLoader Loader() {
    test::BundleLoader loader;
    auto orc = MakeRef<MonsterDescriptor>();
    orc->MonsterKindId = kOrcKind;
    orc->Level = 1;
    orc->MonsterKind = std::string("OrcWarband");
    loader.Bundle.MonsterDescriptors.push_back(orc);
    return loader;
  }
  test::BundleLoader loader = Loader();
  GameDataStorage data{loader};
};

MapUtility::CellObject Cell(KingdomCellObjectType type, std::int32_t level, std::int32_t monster = 0,
                            KingdomCellGeneratorType generator = KingdomCellGeneratorType::EmptyGenerator) {
  return {static_cast<std::int32_t>(type), level, monster, static_cast<std::int32_t>(generator)};
}

TEST_F(MapUtilityTest, TemplateNamesAndPathsOfEveryKindOfObject) {
  using T = KingdomCellObjectType;
  using G = KingdomCellGeneratorType;
  struct Case {
    MapUtility::CellObject cell;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {Cell(T::ResourceGenerator, 3, kOrcKind, G::FoodGenerator), "OrcWarband_camp",
       "Assets/Kingdom/MapObjects/Camp/OrcWarband_camp"},
      {Cell(T::ResourceGenerator, 2, 0, G::GoldGenerator), "MetalGenerator_2",
       "Assets/Kingdom/MapObjects/MetalGenerator/MetalGenerator_2"},
      {Cell(T::ResourceGenerator, 9, 0, G::IronGenerator), "MetalGenerator_5",
       "Assets/Kingdom/MapObjects/MetalGenerator/MetalGenerator_5"},
      {Cell(T::ResourceGenerator, 1, 0, G::SilverGenerator), "MetalGenerator_1",
       "Assets/Kingdom/MapObjects/MetalGenerator/MetalGenerator_1"},
      {Cell(T::ResourceGenerator, 4, 0, G::WoodGenerator), "WoodGenerator_4",
       "Assets/Kingdom/MapObjects/WoodGenerator/WoodGenerator_4"},
      {Cell(T::ResourceGenerator, 8, 0, G::StoneGenerator), "StoneGenerator_5",
       "Assets/Kingdom/MapObjects/StoneGenerator/StoneGenerator_5"},
      {Cell(T::UserCity, 7), "Citadel_lv05", "Assets/Kingdom/MapObjects/Citadel/Citadel_lv05"},
      {Cell(T::UserCity, 3), "Citadel_lv03", "Assets/Kingdom/MapObjects/Citadel/Citadel_lv03"},
      {Cell(T::Monster, 12, kOrcKind), "OrcWarband", "Assets/Kingdom/Mobs/OrcWarband/OrcWarband"},
      // Other types: the name holds the type's name, the folder its number.
      {Cell(T::AllianceHall, 2), "AllianceHall_2", "Assets/Kingdom/MapObjects/4/AllianceHall_2"},
      {Cell(T::NpcCitadel, 6), "NpcCitadel_5", "Assets/Kingdom/MapObjects/9/NpcCitadel_5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MapUtility::ToTemplateName(c.cell, data), c.name);
    EXPECT_EQ(MapUtility::GetTemplatePath(c.cell, data), c.path);
    EXPECT_EQ(MapUtility::GetTemplateResourcesPath(c.cell, data), c.path);
  }
}

TEST_F(MapUtilityTest, ResourcesPathDropsEveryResourcesFolder) {
  const auto city = Cell(KingdomCellObjectType::UserCity, 1);
  EXPECT_EQ(MapUtility::GetTemplateResourcesPath(city, data, "Assets/Kingdom"), "MapObjects/Citadel/Citadel_lv01");
  EXPECT_EQ(MapUtility::GetTemplateResourcesPath(city, data, "Citadel"), "Assets/Kingdom/MapObjects/Citadel_lv01");
}

TEST_F(MapUtilityTest, TakesEitherCellRecord) {
  KingdomCellObject full;
  full.ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator);
  full.ObjectLevel = 2;
  full.MonsterKindId = kOrcKind;
  CompressedKingdomCellObject compact;
  compact.ObjectType = full.ObjectType;
  compact.ObjectLevel = 2;
  compact.GeneratorKind = static_cast<std::int32_t>(KingdomCellGeneratorType::FoodGenerator);
  EXPECT_EQ(MapUtility::ToTemplateName(full, data), "OrcWarband_camp");
  EXPECT_EQ(MapUtility::GetTemplatePath(compact, data), "Assets/Kingdom/MapObjects/FoodGenerator/FoodGenerator_2");

  EXPECT_TRUE(MapUtility::IsCamp(MakeRef<KingdomCellObject>(full)));
  EXPECT_FALSE(MapUtility::IsCamp(MakeRef<CompressedKingdomCellObject>(compact)));
  EXPECT_FALSE(MapUtility::IsCamp(Ref<KingdomCellObject>()));
  // A monster on a cell that is not a generator is no camp.
  EXPECT_FALSE(MapUtility::IsCamp(Cell(KingdomCellObjectType::Monster, 1, kOrcKind)));
}

TEST(MapUtility, IsPlayerComparesWithThePlayersId) {
  auto id = [](std::int64_t n) {
    auto u = MakeRef<UserId>();
    u->Id = n;
    return u;
  };
  EXPECT_TRUE(MapUtility::IsPlayer(id(5), id(5)));
  EXPECT_FALSE(MapUtility::IsPlayer(id(5), id(6)));
  EXPECT_FALSE(MapUtility::IsPlayer(Ref<UserId>(), id(5)));
  EXPECT_FALSE(MapUtility::IsPlayer(id(5), Ref<UserId>()));
}

}  // namespace
}  // namespace orbisk
