/*
 * Turns the compact area reply into cell objects: DecompressArea walks the rows, Decompress builds
 * an object for each non-empty cell, and alliance positions are resolved through AtPosition
 * against the reply's lists. A bad count or position throws DataError, so a caller gets the whole
 * list of cells or none of it. The reply is held as long as the decompressor lives.
 */
#include "protocol/map/kingdom_object_decompressor.h"

#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors.h"

namespace orbisk {

namespace {

template <class T>
Ref<T> AtPosition(const std::vector<Ref<T>>& list, std::int32_t position, std::string_view listName) {
  // Only -1 means no alliance; other negative positions fall through to the error below.
  if (position == KingdomObjectDecompressor::NoAlliance) return {};
  // The sign is tested before the cast, which would turn a negative position into a huge index.
  // With a list of 3, positions 0 to 2 pass and 3 throws.
  if (position < 0 || static_cast<std::size_t>(position) >= list.size()) {
    throw DataError("The area reply names alliance position " + std::to_string(position) + " of " +
                    std::string(listName) + ", which holds " + std::to_string(list.size()));
  }
  return list[static_cast<std::size_t>(position)];
}

// The reply may not describe more of the map than was asked for; the count is checked before anything is read.
void CheckCount(std::size_t count, std::int32_t limit, std::string_view what) {
  // A negative limit is refused even for a count of 0, and testing it first keeps the cast from
  // turning it into a huge allowance.
  if (limit < 0 || count > static_cast<std::size_t>(limit)) {
    throw DataError("The area reply holds " + std::to_string(count) + " " + std::string(what) + " where the area has " +
                    std::to_string(limit < 0 ? 0 : limit));
  }
}

}  // namespace

KingdomObjectDecompressor::KingdomObjectDecompressor(Ref<const CompressedKingdomObjectsResponse> source)
    : _source(std::move(source)) {
  if (!_source) throw ArgumentNullError("source");
}

Ref<AllianceId> KingdomObjectDecompressor::DecompressAllianceId(std::int32_t position) const {
  return AtPosition(_source->AllianceIds, position, "AllianceIds");
}

Ref<AllianceInfoCropped> KingdomObjectDecompressor::DecompressAllianceInfo(std::int32_t position) const {
  return AtPosition(_source->AllianceInfos, position, "AllianceInfos");
}

Ref<KingdomCellObjectRpc> KingdomObjectDecompressor::Decompress(
    const Ref<CompressedKingdomCellObject>& compressedObject) const {
  // Tested before any position is resolved, so a bad alliance position in a cell of type 0 is not
  // an error.
  if (!compressedObject || compressedObject->ObjectType == 0) return {};
  const CompressedKingdomCellObject& cell = *compressedObject;
  auto object = MakeRef<KingdomCellObjectRpc>();
  object->ObjectType = cell.ObjectType;
  object->ObjectLevel = cell.ObjectLevel;
  object->MonsterKindId = cell.MonsterKindId;
  object->MonsterHealth = cell.MonsterHealth;
  object->GeneratorKind = cell.GeneratorKind;
  object->CityName = cell.CityName;
  // Position 0 is a real alliance, the first of the list, so a cell without one has to carry -1.
  object->CityAllianceId = DecompressAllianceId(cell.CityAllianceId);
  object->MarchId = cell.MarchId;
  object->MarchAllianceId = DecompressAllianceId(cell.MarchAllianceId);
  object->AllianceHallId = cell.AllianceHallId;
  object->AllianceHallConqueror = DecompressAllianceId(cell.AllianceHallConqueror);
  object->AllianceHallBonusKind = cell.AllianceHallBonusKind;
  // The record shown for a cell: the city owner's alliance before the march owner's before the hall's conqueror.
  object->ContextAllianceInfoCropped = DecompressAllianceInfo(cell.CityAllianceId);
  // The next position is tried only while no record is found: with city -1, march 4 and hall 2,
  // the cell shows entry 4 of AllianceInfos unless that handle is empty. All three positions were
  // already checked against AllianceIds above, whichever one wins here.
  if (!object->ContextAllianceInfoCropped)
    object->ContextAllianceInfoCropped = DecompressAllianceInfo(cell.MarchAllianceId);
  if (!object->ContextAllianceInfoCropped) {
    object->ContextAllianceInfoCropped = DecompressAllianceInfo(cell.AllianceHallConqueror);
  }
  object->ShouldShowCityShield = cell.ShouldShowCityShield;
  object->LastAttackData = cell.LastAttackData;
  object->IsMyNpc = cell.IsMyNpc;
  object->SatelliteData = cell.SatelliteData;
  object->RuinsData = cell.RuinsData;
  object->CityOwnerId = cell.CityOwnerId;
  return object;
}

std::vector<KingdomAreaCell> KingdomObjectDecompressor::DecompressArea(const KingdomArea& area) const {
  const auto& rows = _source->Rows;
  CheckCount(rows.size(), area.Height, "rows");
  std::vector<KingdomAreaCell> cells;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A missing row still uses up its index, so the rows after it keep their place on the map; the
    // same holds for the empty cells skipped below.
    if (!rows[i]) continue;
    const auto& row = rows[i]->Cells;
    CheckCount(row.size(), area.Width, "cells in a row");
    for (std::size_t j = 0; j < row.size(); ++j) {
      auto object = Decompress(row[j]);
      if (!object) continue;
      // Both offsets are below the area's size, so the sums fit where the area's own edges do; an area whose far
      // edge lies beyond int32 has no such cells and says so.
      const std::int64_t x = std::int64_t{area.X} + static_cast<std::int64_t>(j);
      // For an area at X 100, Y 200, cell 3 of row 2 lands at X 103, Y 202. The offsets are never
      // negative, so only the upper limit needs a test.
      const std::int64_t y = std::int64_t{area.Y} + static_cast<std::int64_t>(i);
      if (x > std::numeric_limits<std::int32_t>::max() || y > std::numeric_limits<std::int32_t>::max())
        throw DataError("The area reply holds a cell beyond the map's coordinates");
      KingdomLocation location;
      location.X = static_cast<std::int32_t>(x);
      location.Y = static_cast<std::int32_t>(y);
      cells.push_back({std::move(location), std::move(object)});
    }
  }
  return cells;
}

}  // namespace orbisk
