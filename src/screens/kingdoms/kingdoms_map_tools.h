// The map of all kingdoms as data: a grid of 12 columns by 10 rows of tiles, each tile holding up to four kingdoms
// (2 × 2) by their place on the big map. Tile [i, j] covers kingdom columns 2i, 2i + 1 and rows 2j, 2j + 1, so the
// map shows kingdom columns 0–23 and rows 0–19; a kingdom outside that range lies on no tile.
#pragma once

#include <array>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

struct KingdomTileCoordinate {
  int x = 0;
  int y = 0;
};

struct KingdomTileInfo {
  // The big map's coordinates of the tile's first kingdom: always even.
  KingdomTileCoordinate TileWorldCoordinate;
  bool IsEmpty = true;
  // At most four, in the list's order.
  std::vector<Ref<KingdomInfoCropped>> KingdomsList;
};

namespace KingdomsMapTools {

inline constexpr int kColumns = 12;
inline constexpr int kRows = 10;

// First index the column, second the row.
using TileGrid = std::array<std::array<KingdomTileInfo, kRows>, kColumns>;

TileGrid GetTileInfoMap(const std::vector<Ref<KingdomInfoCropped>>& list);
// Every kingdom whose column and row lie 0 or 1 past the tile's, in list order; kingdoms without a place on the big
// map are on no tile.
std::vector<Ref<KingdomInfoCropped>> GetKingdomsForTilePosition(KingdomTileCoordinate tile,
                                                                const std::vector<Ref<KingdomInfoCropped>>& list);
// The place of a kingdom within its tile: [X − tile x][Y − tile y].
inline constexpr int mapPosition[2][2] = {{0, 1}, {2, 3}};

}  // namespace KingdomsMapTools
}  // namespace orbisk
