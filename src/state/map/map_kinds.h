// The small kinds of the map model: the map's constants, who a march or a cell belongs to as the player sees it,
// and how a march moves relative to the player's city.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "core/ref.h"
#include "gamedata/geometry/map_point.h"
#include "protocol/bytes.h"
#include "protocol/messages.h"

namespace orbisk {

struct MapConstants {
  static constexpr float MapCellSize = 2.0f;
  static constexpr std::int32_t EngineWorldWidth = 512;
  static constexpr std::int32_t EngineWorldHeight = 2048;
};

enum class MapMarchOwnerType : std::int32_t { None = 0, Self = 1, Clan = 2, Enemy = 3, ClanJoinAttack = 4 };

struct MapMarchOwnerTypeEx {
  static bool Any(MapMarchOwnerType type, std::initializer_list<MapMarchOwnerType> types) {
    return std::ranges::find(types, type) != types.end();
  }
  static bool IsSelf(MapMarchOwnerType type) { return type == MapMarchOwnerType::Self; }
  static bool IsClan(MapMarchOwnerType type) { return type == MapMarchOwnerType::Clan; }
  static bool IsEnemy(MapMarchOwnerType type) { return type == MapMarchOwnerType::Enemy; }
  static bool IsClanJoinAttack(MapMarchOwnerType type) { return type == MapMarchOwnerType::ClanJoinAttack; }
};

enum class MarchMoveType : std::int32_t { None = 0, Move = 1, MoveToSelf = 2, MoveFromSelf = 3 };

struct MarchMoveTypeEx {
  static bool Any(MarchMoveType type, std::initializer_list<MarchMoveType> types) {
    return std::ranges::find(types, type) != types.end();
  }
};

// One non-empty cell of a decoded area reply, with its object as the serializer writes it where the decoding has
// written it already (empty where it has not), so that the cache can tell an unchanged object by its bytes.
struct CellData {
  MapPoint Point;
  Ref<KingdomCellObjectRpc> Data;
  Bytes Written = {};
};

}  // namespace orbisk
