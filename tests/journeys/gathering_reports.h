// Gathering reports for the mail's journeys: the player's yield at X: 100 + index, Y: 200, made `index` minutes after
// `now`, so that a list of them reads newest first by their places.
#pragma once

#include <cstdint>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::journeys {

inline ReportWrapper Gathering(int index, std::int64_t now) {
  ReportWrapper report;
  report.UtcTicks = now + static_cast<std::int64_t>(index) * 60 * 10'000'000;
  report.ReportKind = static_cast<std::int32_t>(ReportKind::ResourceGatheringReportKind);
  auto& yield = report.ResourceYieldReport = MakeRef<ResourceYieldReport>();
  yield->ResourceYield = MakeRef<LootBag>();
  yield->Destination = MakeRef<KingdomLocation>();
  yield->Destination->X = 100 + index;
  yield->Destination->Y = 200;
  yield->SurvivedArmy = MakeRef<ArmyState>();
  yield->Losses = MakeRef<ArmyDelta>();
  yield->SpotKind = ResourceSpotKind::FoodSpot;
  yield->SpotLevel = 1;
  return report;
}

}  // namespace orbisk::journeys
