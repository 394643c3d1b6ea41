/*
 * Answers with the login's start time plus the ticks the monotonic clock has run since
 * construction.
 */
#include "gamedata/time_source.h"

namespace orbisk {

TimeSource::TimeSource(std::int64_t startTicks, const IMonotonicClock& clock)
    : _clock(&clock), _startTicks(startTicks), _clockAtStart(clock.Ticks()) {}

LocalTicks TimeSource::Now() const { return LocalTicks(_startTicks).Add(TimeSpan(_clock->Ticks() - _clockAtStart)); }

}  // namespace orbisk
