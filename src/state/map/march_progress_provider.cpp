#include "state/map/march_progress_provider.h"

#include <algorithm>

namespace orbisk {

namespace {

// The span from `from` to `to` in ticks, taken in floating point: the server's times may lie at any two ends of the
// 64-bit range, whose difference overflows it.
double Span(std::int64_t from, std::int64_t to) { return static_cast<double>(to) - static_cast<double>(from); }

}  // namespace

void MarchProgressProvider::Set(const MarchVisualData& data, Clock clock) {
  _timeSource = std::move(clock);
  CalcBoosts(data.TimerInfo ? *data.TimerInfo : SharedTimerInfo{}, data.AppliedBoosts);
  const std::int64_t now = _timeSource ? _timeSource().Ticks() : 0;
  _speed = Clamp01(GetProgress(TimeSpan::Add(now, LocalTicks::TicksPerSecond)) - GetProgress(now));
}

void MarchProgressProvider::CalcBoosts(const SharedTimerInfo& timer, const std::vector<Ref<MarchBoostRecord>>& boosts) {
  _lastBoostProgress = 0;
  _remainTimeAfterBoost = Span(timer.StartTime, timer.FinishTime);
  _lastBoostTime = timer.StartTime;
  for (const auto& boost : boosts) {
    if (!boost || boost->OccuredAt < timer.StartTime) continue;
    const double elapsed = Span(_lastBoostTime, boost->OccuredAt);
    const double p = _lastBoostProgress;
    _lastBoostProgress = _remainTimeAfterBoost > 0 ? p + (1 - p) * elapsed / _remainTimeAfterBoost : 1.0;
    _remainTimeAfterBoost -= elapsed;
    _lastBoostTime = boost->OccuredAt;
    _remainTimeAfterBoost -= _remainTimeAfterBoost * boost->SpeedUpPercent / 100;
  }
}

double MarchProgressProvider::GetProgress(std::int64_t ticks) const {
  if (_remainTimeAfterBoost <= 0) return ticks >= _lastBoostTime ? 1.0 : _lastBoostProgress;
  return _lastBoostProgress + (1 - _lastBoostProgress) * Span(_lastBoostTime, ticks) / _remainTimeAfterBoost;
}

double MarchProgressProvider::Progress() const { return Clamp01(GetProgress(_timeSource ? _timeSource().Ticks() : 0)); }

double MarchProgressProvider::Clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

double MarchVisualDataEx::GetProgress(const MarchVisualData& data, std::int64_t currentTicks) {
  MarchProgressProvider provider;
  provider.CalcBoosts(data.TimerInfo ? *data.TimerInfo : SharedTimerInfo{}, data.AppliedBoosts);
  return MarchProgressProvider::Clamp01(provider.GetProgress(currentTicks));
}

}  // namespace orbisk
