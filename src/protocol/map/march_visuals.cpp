/*
 * Builds a new visual from a march, taking over its id, kind and cells but putting the timer's
 * values into a timer record of a different type.
 */
#include "protocol/map/march_visuals.h"

#include <utility>

namespace orbisk {

Ref<MarchVisualData> MarchVisuals::FromOwnMarch(const MarchInfo& march, Ref<AllianceId> playerAlliance) {
  auto visual = MakeRef<MarchVisualData>();
  visual->MarchId = march.MarchId;
  visual->MarchKind = march.MarchKind;
  visual->From = march.SourceLocation;
  visual->To = march.DestinationLocation;
  visual->MarchAllianceId = std::move(playerAlliance);
  // Without a timer, TimerInfo keeps its default, so readers must test it.
  if (march.TimerInfo) {
    visual->TimerInfo = MakeRef<SharedTimerInfo>();
    visual->TimerInfo->StartTime = march.TimerInfo->StartTime;
    visual->TimerInfo->FinishTime = march.TimerInfo->FinishTime;
    visual->TimerInfo->BoostSeconds = march.TimerInfo->BoostSeconds;
  }
  return visual;
}

}  // namespace orbisk
