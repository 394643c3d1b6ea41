// MarchProgressProvider: how far along its line a march is at any moment, from its timer and the speed-ups applied
// to it. Each speed-up cuts the time left from its moment by its percentage; speed-ups before the timer's start are
// ignored and the list is taken in its own order. It holds no timer: Progress reads the clock on every call.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/ref.h"
#include "gamedata/local_ticks.h"
#include "protocol/messages.h"

namespace orbisk {

class IMarchProgressProvider {
 public:
  virtual ~IMarchProgressProvider() = default;
  virtual double Progress() const = 0;
  virtual double Speed() const = 0;
};

class MarchProgressProvider final : public IMarchProgressProvider {
 public:
  using Clock = std::function<LocalTicks()>;

  // A march without a timer counts as arrived.
  void Set(const MarchVisualData& data, Clock clock);
  // Between 0 and 1, at the clock's time.
  double Progress() const override;
  // The fraction gained per second at the moment of Set.
  double Speed() const override { return _speed; }
  // Unclamped. Where no time is left after the last speed-up, the march is there from that moment on.
  double GetProgress(std::int64_t ticks) const;
  void CalcBoosts(const SharedTimerInfo& timer, const std::vector<Ref<MarchBoostRecord>>& boosts);
  static double Clamp01(double value);

 private:
  Clock _timeSource;
  double _lastBoostProgress = 0;
  double _remainTimeAfterBoost = 0;
  std::int64_t _lastBoostTime = 0;
  double _speed = 0;
};

struct MarchVisualDataEx {
  // The clamped progress of the march at `currentTicks`; needs no shared state, so it is safe on any thread.
  static double GetProgress(const MarchVisualData& data, std::int64_t currentTicks);
};

}  // namespace orbisk
