// What is left on a server timer of the player's, by the timer's id, in the formats of DataFormatEx: whole seconds,
// never below 0, from the game's timer table and clock. A timer that the game does not know, or no game clock yet,
// gives "" or a zero span.
#pragma once

#include <string>

#include "core/time_span.h"
#include "protocol/forward.h"

namespace orbisk::DataFormatEx {

// The countdown (ToTimerStr of the seconds), the length (ToTimeString, short units) and the span.
std::string ToTimerStr(const TimerId& timerId);
std::string ToTimeString(const TimerId& timerId);
TimeSpan ToTimeSpan(const TimerId& timerId);

}  // namespace orbisk::DataFormatEx
