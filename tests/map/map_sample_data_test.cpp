// The sample kingdom's generated data files read back with the client's readers, and fit the sample game data.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/whole_file.h"
#include "map/data/map_bit_area_serializer.h"
#include "map/data/map_data_files.h"
#include "map/data/map_decor_cell_serializer.h"
#include "support/build_paths.h"

namespace orbisk {
namespace {

// Reads the generated decor, lock, snow, ray, wind and tornado files from one directory and checks
// them against fixed sizes. The decor and lock grids are walked together with the same
// coordinates, so their sizes are asserted first. One pass gathers the counts, then single cells
// are looked up in both grids. The four effect grids are compared with the size their helper
// declares.
const std::filesystem::path Root = test_paths::MapDataDir();

TEST(MapSampleData, ReadsAsAMapOf512By1024WithItsHallsAndCitadelFree) {
  const auto decorBytes = ReadWholeFile<std::vector<std::byte>>(Root / MapDecorCellsHelper::FileName);
  ASSERT_TRUE(decorBytes);
  const auto decor = MapDecorCellSerializer::FromBytes(*decorBytes);
  ASSERT_EQ(decor.Width(), 512);
  ASSERT_EQ(decor.Height(), 1024);
  const auto locks = MapLockCellsHelper::ReadFromStreamingAssets(Root);
  ASSERT_TRUE(locks);
  ASSERT_EQ(locks->Width(), 512);
  ASSERT_EQ(locks->Height(), 1024);

  std::map<std::string, int> kinds;
  int lockedDecor = 0;
  for (std::int32_t x = 0; x < 512; ++x) {
    for (std::int32_t y = 0; y < 1024; ++y) {
      const auto& cell = decor.At(x, y);
      if (!cell) continue;
      const auto root = DecorCell::Root(cell);
      // A cell that hangs on a parent is not counted, so these totals are of whole decorations,
      // while the locked count below takes covered cells too.
      if (!cell->HasParent()) ++kinds[*root->Template];
      if (locks->Get(x, y)) ++lockedDecor;
    }
  }
  for (const char* kind :
       {"Decor/Pine_01", "Decor/Fir_01", "Decor/Lake_01", "Decor/Lake_02", "Decor/Mountain_01", "Decor/Rock_01"}) {
    // Indexing the map adds a missing kind with zero, so a kind absent from the data fails the
    // comparison here.
    EXPECT_GT(kinds[kind], 10) << kind;
  }
  EXPECT_GT(lockedDecor, 1000) << "lakes and mountains are locked";
  EXPECT_TRUE(locks->Get(0, 0) && locks->Get(511, 1023)) << "the rim is locked";

  // The halls stand in the middle of zones of 128 cells, the NPC citadel at the centre.
  std::vector<Point> places = {{256, 512}};
  for (std::int32_t zx = 0; zx < 4; ++zx) {
    // The zone centres run from 64 to 448 in x and from 64 to 960 in y, which makes 32 halls
    // besides the citadel.
    for (std::int32_t zy = 0; zy < 8; ++zy) places.push_back({zx * 128 + 64, zy * 128 + 64});
  }
  for (const Point p : places) {
    EXPECT_FALSE(decor.At(p.x, p.y)) << p.ToString();
    EXPECT_FALSE(locks->Get(p.x, p.y)) << p.ToString();
  }

  EXPECT_EQ(MapSnowGridHelper::ReadFromStreamingAssets(Root)->Width(), MapSnowGridHelper::Size.Width);
  EXPECT_EQ(MapRayGridHelper::ReadFromStreamingAssets(Root)->Height(), MapRayGridHelper::Size.Height);
  EXPECT_EQ(MapWindGridHelper::ReadFromStreamingAssets(Root)->Height(), MapWindGridHelper::Size.Height);
  EXPECT_EQ(MapTornadoGridHelper::ReadFromStreamingAssets(Root)->Width(), MapTornadoGridHelper::Size.Width);
}

}  // namespace
}  // namespace orbisk
