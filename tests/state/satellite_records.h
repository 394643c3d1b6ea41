// Satellites as the server sends them.
#pragma once

#include <cstdint>

#include "protocol/messages.h"
#include "state/social_records.h"

namespace orbisk::testing {

// A satellite with that owner (0 for none), a siege by that player (0 for none) and an event or not.
inline Ref<RpcSatelliteData> SatelliteRecord(std::int32_t id, std::int64_t owner, std::int64_t besieger = 0,
                                             bool event = false) {
  auto satellite = MakeRef<RpcSatelliteData>();
  satellite->SatelliteId = id;
  if (owner) satellite->Owner = Id(owner);
  if (besieger) {
    satellite->SiegeData = MakeRef<SatelliteSiegeData>();
    satellite->SiegeData->StartedBy = MakeRef<MarchId>();
    satellite->SiegeData->StartedBy->UserId = Id(besieger);
  }
  if (event) satellite->CurrentEvent = MakeRef<CurrentSatelliteEventData>();
  return satellite;
}

}  // namespace orbisk::testing
