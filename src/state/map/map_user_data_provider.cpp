/*
 * Tells who the player is and how a map cell relates to them. The ids are read from the start user
 * info on each call, so nothing is cached here, and GetOwnerType builds on them to sort a cell
 * into own, allied, enemy or none.
 */
#include "state/map/map_user_data_provider.h"

#include <algorithm>

#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"

namespace orbisk {

namespace {

// Two missing ids do not match, so players without an alliance do not count as allies of each
// other.
bool SameAlliance(const Ref<AllianceId>& a, const Ref<AllianceId>& b) { return a && b && *a == *b; }

}  // namespace

Ref<UserId> MapUserDataProvider::UserId() const {
  const auto& info = _mapContext.GameProvider().State().StartUserInfo();
  // Inside this method the name UserId means the method, so the type needs its namespace.
  return info ? info->UserId : Ref<orbisk::UserId>();
}

Ref<AllianceId> MapUserDataProvider::UserAllianceId() const {
  const auto& info = _mapContext.GameProvider().State().StartUserInfo();
  if (!info || !info->AllianceInfo) return {};
  return info->AllianceInfo->AllianceId;
}

bool MapUserDataProvider::IsPlayer(const Ref<orbisk::UserId>& id) const {
  const auto player = UserId();
  return id && player && id->Id == player->Id;
}

bool MapUserDataProvider::AnyType(KingdomCellObjectType type, std::initializer_list<KingdomCellObjectType> types) {
  return std::ranges::find(types, type) != types.end();
}

// The checks run from the closest relation to the farthest, and the first match wins: a satellite
// city owned by the player is Self even though its alliance matches too.
MapMarchOwnerType MapUserDataProvider::GetOwnerType(const MapCell& cell) const {
  using T = KingdomCellObjectType;
  const auto type = static_cast<T>(cell.ObjectType());
  if (!AnyType(type,
               {T::UserCity, T::ResourceGenerator, T::AllianceHall, T::SatelliteCity, T::RuinResourceGenerator})) {
    return MapMarchOwnerType::None;
  }
  const auto& data = cell.Data;
  const auto& satellite = data->SatelliteData;
  const auto& siege = satellite ? satellite->SiegeData : Ref<SatelliteSiegeData>();
  const auto& location = _mapContext.User().Location();
  if (location && cell.X == location->X && cell.Y == location->Y) return MapMarchOwnerType::Self;
  if (data->MarchId && IsPlayer(data->MarchId->UserId)) return MapMarchOwnerType::Self;
  // A siege the player started makes the satellite city Self, whoever owns it.
  if (satellite && (IsPlayer(satellite->Owner) || (siege && siege->StartedBy && IsPlayer(siege->StartedBy->UserId)))) {
    return MapMarchOwnerType::Self;
  }
  if (const auto alliance = UserAllianceId()) {
    if (SameAlliance(data->CityAllianceId, alliance) || SameAlliance(data->MarchAllianceId, alliance)) {
      return MapMarchOwnerType::Clan;
    }
    // An ally's siege likewise gives Clan before the owner is looked at as an enemy.
    if (satellite && (SameAlliance(satellite->OwnerAllianceId, alliance) ||
                      (siege && siege->StartedBy && SameAlliance(siege->BesiegerAllianceId, alliance)))) {
      return MapMarchOwnerType::Clan;
    }
  }
  const bool generator = type == T::ResourceGenerator || type == T::RuinResourceGenerator;
  // A city that matched nothing above is always an enemy's, but a generator is one only with a
  // march on it. An empty generator without satellite data ends as None.
  if ((generator && data->MarchId) || type == T::UserCity) return MapMarchOwnerType::Enemy;
  if (satellite && satellite->Owner && !IsPlayer(satellite->Owner)) return MapMarchOwnerType::Enemy;
  if (siege && siege->StartedBy && siege->StartedBy->UserId && !IsPlayer(siege->StartedBy->UserId)) {
    return MapMarchOwnerType::Enemy;
  }
  return MapMarchOwnerType::None;
}

}  // namespace orbisk
