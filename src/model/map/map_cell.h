// MapCell: one cached cell of the kingdom map with the object that stands on it, if any. The cell cache creates and
// owns them.
#pragma once

#include <cstdint>
#include <string>

#include "core/ref.h"
#include "gamedata/geometry/point.h"
#include "protocol/messages.h"

namespace orbisk {

class GameDataStorage;

class MapCell final {
 public:
  static constexpr std::int32_t EmptyKingdomCell = 0;
  static constexpr std::int32_t AllianceHall = 4;

  MapCell(std::int32_t x, std::int32_t y, Ref<KingdomCellObjectRpc> data = {}) : X(x), Y(y), Data(std::move(data)) {}

  std::int32_t X;
  std::int32_t Y;
  Ref<KingdomCellObjectRpc> Data;  // empty for a cell with nothing on it

  Point Position() const { return {X, Y}; }
  std::int32_t ObjectType() const { return Data ? Data->ObjectType : EmptyKingdomCell; }
  bool IsAllianceHall() const { return Data && Data->ObjectType == AllianceHall; }
  bool IsLocation(const KingdomLocation& location) const { return X == location.X && Y == location.Y; }
  // The display name of what stands on the cell; an empty cell's is the wasteland's.
  std::string GetName(const GameDataStorage& data) const;
};

}  // namespace orbisk
