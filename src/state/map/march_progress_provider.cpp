/*
 * Turns a march's timer and speed-ups into a straight line of progress over time. CalcBoosts
 * reduces them to the last speed-up's moment, the progress reached there and the time left;
 * GetProgress extends the line from that point, so CalcBoosts must run first.
 */
#include "state/map/march_progress_provider.h"

#include <algorithm>

#include "core/time_between.h"

namespace orbisk {

void MarchProgressProvider::Set(const MarchVisualData& data, Clock clock) {
  _timeSource = std::move(clock);
  CalcBoosts(data.TimerInfo ? *data.TimerInfo : SharedTimerInfo{}, data.AppliedBoosts);
  const std::int64_t now = _timeSource ? _timeSource().Ticks() : 0;
  // Taken from the unclamped line: 100 seconds in all without speed-ups gives 0.01.
  _speed = Clamp01(GetProgress(TimeSpan::Add(now, LocalTicks::TicksPerSecond)) - GetProgress(now));
}

void MarchProgressProvider::CalcBoosts(const SharedTimerInfo& timer, const std::vector<Ref<MarchBoostRecord>>& boosts) {
  _lastBoostProgress = 0;
  _remainTimeAfterBoost = TicksApart(timer.StartTime, timer.FinishTime);
  _lastBoostTime = timer.StartTime;
  // With a timer from tick 0 to 100 and 50 percent at tick 20, progress is 0.2 and the 80 ticks
  // left become 40, so the march arrives at tick 60.
  for (const auto& boost : boosts) {
    if (!boost || boost->OccuredAt < timer.StartTime) continue;
    const double elapsed = TicksApart(_lastBoostTime, boost->OccuredAt);
    const double p = _lastBoostProgress;
    _lastBoostProgress = _remainTimeAfterBoost > 0 ? p + (1 - p) * elapsed / _remainTimeAfterBoost : 1.0;
    _remainTimeAfterBoost -= elapsed;
    _lastBoostTime = boost->OccuredAt;
    _remainTimeAfterBoost -= _remainTimeAfterBoost * boost->SpeedUpPercent / 100;
  }
}

double MarchProgressProvider::GetProgress(std::int64_t ticks) const {
  // Keeps the division below from a zero or negative divisor, as after a 100 percent speed-up.
  if (_remainTimeAfterBoost <= 0) return ticks >= _lastBoostTime ? 1.0 : _lastBoostProgress;
  return _lastBoostProgress + (1 - _lastBoostProgress) * TicksApart(_lastBoostTime, ticks) / _remainTimeAfterBoost;
}

double MarchProgressProvider::Progress() const { return Clamp01(GetProgress(_timeSource ? _timeSource().Ticks() : 0)); }

double MarchProgressProvider::Clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

double MarchVisualDataEx::GetProgress(const MarchVisualData& data, std::int64_t currentTicks) {
  MarchProgressProvider provider;
  provider.CalcBoosts(data.TimerInfo ? *data.TimerInfo : SharedTimerInfo{}, data.AppliedBoosts);
  return MarchProgressProvider::Clamp01(provider.GetProgress(currentTicks));
}

}  // namespace orbisk
