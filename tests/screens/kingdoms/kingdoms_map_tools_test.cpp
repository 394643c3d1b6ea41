// The map of all kingdoms as data: which tile and which place of it each kingdom takes, and which kingdoms the map
// cannot show.
#include <gtest/gtest.h>

#include <optional>

#include "screens/kingdoms/kingdoms_map_tools.h"

namespace orbisk {
namespace {

// Builds a list entry. Without a position GeographyInfo is left unset, which is how kingdom 10
// below comes to have no place on the map.
Ref<KingdomInfoCropped> Kingdom(int id, std::optional<std::pair<int, int>> at) {
  auto kingdom = MakeRef<KingdomInfoCropped>();
  kingdom->KingdomId = id;
  if (at) {
    kingdom->GeographyInfo = MakeRef<KingdomGeographyInfoCropped>();
    kingdom->GeographyInfo->X = at->first;
    kingdom->GeographyInfo->Y = at->second;
  }
  return kingdom;
}

// Column and row index the tile grid. Place is the number, 0 to 3, of the spot inside a tile of 2
// × 2 kingdoms.
struct Where {
  int column, row, place;
};

// The tile and place showing the kingdom, if any.
std::optional<Where> Find(const KingdomsMapTools::TileGrid& grid, int id) {
  // The search runs through the whole grid even after a hit, so a kingdom listed on a second tile
  // is reported rather than missed.
  std::optional<Where> found;
  for (int i = 0; i < KingdomsMapTools::kColumns; ++i) {
    for (int j = 0; j < KingdomsMapTools::kRows; ++j) {
      for (const auto& kingdom : grid[i][j].KingdomsList) {
        if (kingdom->KingdomId != id) continue;
        EXPECT_FALSE(found) << "kingdom " << id << " on two tiles";
        const auto& tile = grid[i][j].TileWorldCoordinate;
        // TileWorldCoordinate is the tile's lowest kingdom coordinate, so the differences are 0 or
        // 1 and index mapPosition. For (23, 19) on the tile at (22, 18) they are 1 and 1, which is
        // place 3.
        found = Where{
            i, j,
            KingdomsMapTools::mapPosition[kingdom->GeographyInfo->X - tile.x][kingdom->GeographyInfo->Y - tile.y]};
      }
    }
  }
  return found;
}

TEST(KingdomsMapTools, EachKingdomTakesItsTileAndPlaceAndThoseBeyondTheMapNone) {
  struct Case {
    int id;
    std::optional<std::pair<int, int>> at;
    std::optional<Where> shown;
  };
  // The map covers 24 × 20 kingdoms, so column and row are X / 2 and Y / 2: (6, 3) falls on column
  // 3, row 1. Kingdoms 7 and 8 lie one step past the edges. The X of -1 must be refused before
  // dividing, since -1 / 2 rounds to 0 and would land in the first column.
  const Case cases[] = {
      {1, std::pair{0, 0}, Where{0, 0, 0}},    {2, std::pair{0, 1}, Where{0, 0, 1}},
      {3, std::pair{1, 0}, Where{0, 0, 2}},    {4, std::pair{1, 1}, Where{0, 0, 3}},
      {5, std::pair{23, 19}, Where{11, 9, 3}}, {6, std::pair{6, 3}, Where{3, 1, 1}},
      {7, std::pair{24, 0}, std::nullopt},     {8, std::pair{0, 20}, std::nullopt},
      {9, std::pair{-1, 0}, std::nullopt},     {10, std::nullopt, std::nullopt},
  };
  std::vector<Ref<KingdomInfoCropped>> list;
  for (const auto& c : cases) list.push_back(Kingdom(c.id, c.at));
  // A null entry in the list has to be passed over without disturbing the others.
  list.push_back(nullptr);
  const auto grid = KingdomsMapTools::GetTileInfoMap(list);
  for (const auto& c : cases) {
    const auto where = Find(grid, c.id);
    // Has to be an assertion that ends the test, as the lines below read c.shown whenever the
    // kingdom was found.
    ASSERT_EQ(where.has_value(), c.shown.has_value()) << "kingdom " << c.id;
    if (!where) continue;
    EXPECT_EQ(where->column, c.shown->column) << "kingdom " << c.id;
    EXPECT_EQ(where->row, c.shown->row) << "kingdom " << c.id;
    EXPECT_EQ(where->place, c.shown->place) << "kingdom " << c.id;
  }
  EXPECT_EQ(grid[0][0].KingdomsList.size(), 4u);
  EXPECT_FALSE(grid[0][0].IsEmpty);
  // Tiles without kingdoms still carry their coordinate, here 5 × 2 = 10 on both axes.
  EXPECT_TRUE(grid[5][5].IsEmpty);
  EXPECT_EQ(grid[5][5].TileWorldCoordinate.x, 10);
  EXPECT_EQ(grid[5][5].TileWorldCoordinate.y, 10);
}

}  // namespace
}  // namespace orbisk
