/*
 * Sorts the flat list of kingdoms into the map's grid by scanning the whole list once per tile.
 */
#include "screens/kingdoms/kingdoms_map_tools.h"

namespace orbisk::KingdomsMapTools {

TileGrid GetTileInfoMap(const std::vector<Ref<KingdomInfoCropped>>& list) {
  TileGrid grid;
  for (int i = 0; i < kColumns; ++i) {
    for (int j = 0; j < kRows; ++j) {
      auto& tile = grid[i][j];
      tile.TileWorldCoordinate = {2 * i, 2 * j};
      tile.KingdomsList = GetKingdomsForTilePosition(tile.TileWorldCoordinate, list);
      tile.IsEmpty = tile.KingdomsList.empty();
    }
  }
  return grid;
}

std::vector<Ref<KingdomInfoCropped>> GetKingdomsForTilePosition(KingdomTileCoordinate tile,
                                                                const std::vector<Ref<KingdomInfoCropped>>& list) {
  std::vector<Ref<KingdomInfoCropped>> found;
  for (const auto& kingdom : list) {
    // Callers may dereference GeographyInfo of the returned kingdoms without a check, because of
    // this filter.
    if (!kingdom || !kingdom->GeographyInfo) continue;
    const int dx = kingdom->GeographyInfo->X - tile.x;
    const int dy = kingdom->GeographyInfo->Y - tile.y;
    // A kingdom at (5, 8) gives dx 1 and dy 0 for the tile at (4, 8), so it belongs there.
    if (dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1) found.push_back(kingdom);
  }
  return found;
}

}  // namespace orbisk::KingdomsMapTools
