// AllianceHallTaxHelper: the alliance hall in whose territory a map cell lies.
#pragma once

#include <concepts>
#include <vector>

#include "core/ref.h"
#include "gamedata/i_game_data_storage.h"
#include "protocol/messages.h"
#include "protocol/social/alliance_hall_essential_info_ex.h"

namespace orbisk::AllianceHallTaxHelper {

// Whether the location lies in the territory of the hall (bounds inclusive). A hall that the game data do not
// know, or that has no territory, holds no location.
bool HoldsLocation(const IGameDataStorage& storage, const AllianceHallId& hallId, const KingdomLocation& location);

// The first hall, in sequence order, whose territory holds the location; empty when none does. `hallIdOf` gives the
// hall id of an element.
template <class Hall, class HallIdOf>
Ref<Hall> GetTerritoryHall(const std::vector<Ref<Hall>>& halls, HallIdOf hallIdOf, const KingdomLocation& location,
                           const IGameDataStorage& storage) {
  for (const auto& hall : halls) {
    const Ref<AllianceHallId> id = hallIdOf(*hall);
    if (id && HoldsLocation(storage, *id, location)) return hall;
  }
  return {};
}

// A record that says which hall it is about, as the hall list's essential records do.
template <class T>
concept IAllianceHallDataContainer = requires(const T& record) {
  { AllianceHallEssentialInfoEx::HallId(record) } -> std::convertible_to<Ref<AllianceHallId>>;
};

template <IAllianceHallDataContainer Hall>
Ref<Hall> GetTerritoryHall(const std::vector<Ref<Hall>>& halls, const KingdomLocation& location,
                           const IGameDataStorage& storage) {
  return GetTerritoryHall(
      halls, [](const Hall& hall) { return AllianceHallEssentialInfoEx::HallId(hall); }, location, storage);
}

}  // namespace orbisk::AllianceHallTaxHelper
