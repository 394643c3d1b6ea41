#include "gamedata/time_source.h"

namespace orbisk {

TimeSource::TimeSource(std::int64_t startTicks, const IMonotonicClock& clock)
    : _clock(&clock), _offset(clock.Ticks() - startTicks) {}

LocalTicks TimeSource::Now() const { return LocalTicks(_clock->Ticks() - _offset); }

}  // namespace orbisk
