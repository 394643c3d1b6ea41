/*
 * Keeps a run's passed time between steps and works out the eased value from it on request, so
 * completion follows from the passed time alone.
 */
#include "core/tween.h"

#include <cmath>
#include <limits>

#include "core/errors.h"

namespace orbisk {

namespace {
constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
}

float TweenTransitions::EaseOutBack(float ratio) {
  // Here a runs from -1 to 0: ratio 0 gives about 0, ratio 0.5 about 1.088 and ratio 1 exactly 1.
  double a = static_cast<double>(ratio) - 1;
  return static_cast<float>(a * a * (a * 2.70158 + 1.70158) + 1);
}

Tween::Tween(float from, float to, float duration, TweenTransition transition) {
  Reset(from, to, duration, std::move(transition));
}

Tween& Tween::Reset(float from, float to, float duration, TweenTransition transition) {
  if (duration < 0) throw ArgumentError("Duration can not be less than zero");
  if (!transition) throw ArgumentNullError("transition");
  _from = from;
  _to = to;
  _duration = duration;
  _transition = std::move(transition);
  _passedTime = 0;
  return *this;
}

float Tween::Value() const { return _from + (_to - _from) * ValueRatio(); }

float Tween::Ratio() const {
  // Also answers a zero duration, where the division would be 0 / 0: such a tween is complete
  // right after Reset.
  if (std::fabs(_passedTime - _duration) <= kSmallest) return 1;
  return _passedTime / _duration;
}

bool Tween::IsComplete() const { return std::fabs(Ratio() - 1) <= kSmallest; }

void Tween::SetPassedTime(float value) {
  if (value < 0)
    _passedTime = 0;
  else
    _passedTime = value > _duration ? _duration : value;
}

void Tween::AdvanceTime(float deltaTime) {
  float advanced = _passedTime + deltaTime;
  // Stores the duration itself at the end, so that Ratio finds equal values and returns exactly 1.
  _passedTime = advanced < _duration ? advanced : _duration;
}

}  // namespace orbisk
