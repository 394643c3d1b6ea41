// KingdomObjectDecompressor: expands the compact reply to an area request into the map's cell objects.
//
// The reply lays the area's cells out row by row without coordinates and names each alliance by its position in two
// parallel lists at its head. Expanded objects share their sub-records with the reply (one AllianceId instance per
// position, the cells' own march, hall and attack records); nothing copies them and nothing may change them after.
// The reply comes from outside, so every position and every count is checked and a damaged reply is a DataError.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

// One non-empty cell of an expanded area.
struct KingdomAreaCell {
  KingdomLocation Location;
  Ref<KingdomCellObjectRpc> Object;
};

class KingdomObjectDecompressor {
 public:
  // The position that names no alliance.
  static constexpr std::int32_t NoAlliance = -1;

  // ArgumentNullError for a null reply. The reply is kept and only read.
  explicit KingdomObjectDecompressor(Ref<const CompressedKingdomObjectsResponse> source);

  // The cell's object; empty for a missing cell or one whose object type is 0, whatever else it holds. A position
  // that is neither NoAlliance nor inside its list is a DataError, and no object is made.
  Ref<KingdomCellObjectRpc> Decompress(const Ref<CompressedKingdomCellObject>& compressedObject) const;

  // The alliance at that position of the reply's lists, empty for NoAlliance; DataError beyond the lists.
  Ref<AllianceId> DecompressAllianceId(std::int32_t position) const;
  Ref<AllianceInfoCropped> DecompressAllianceInfo(std::int32_t position) const;

  // Every non-empty cell of the reply to a request for area: row i is the map row area.Y + i, cell j of it the
  // column area.X + j. A reply with more rows than the area is high, or a row with more cells than it is wide, is a
  // DataError; fewer leave the rest of the area empty.
  std::vector<KingdomAreaCell> DecompressArea(const KingdomArea& area) const;

 private:
  Ref<const CompressedKingdomObjectsResponse> _source;
};

}  // namespace orbisk
