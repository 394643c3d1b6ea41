// What the rules read of a hall's essential record, safe when the record carries no public info.
#pragma once

#include <cstdint>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::AllianceHallEssentialInfoEx {

// The hall's id; empty without info.
inline Ref<AllianceHallId> HallId(const AllianceHallEssentialInfo& hall) {
  return hall.Info ? hall.Info->HallId : Ref<AllianceHallId>();
}

// The alliance that rules the hall; empty without info or when nobody holds it.
inline Ref<AllianceId> RulingAlliance(const AllianceHallEssentialInfo& hall) {
  return hall.Info ? hall.Info->CapturedBy : Ref<AllianceId>();
}

// The tax that the hall takes now; 0 without info.
inline std::int32_t CurrentTax(const AllianceHallEssentialInfo& hall) { return hall.Info ? hall.Info->CurrentTax : 0; }

}  // namespace orbisk::AllianceHallEssentialInfoEx
