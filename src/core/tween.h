// A value eased from one end to another over a duration, advanced by its user once per frame.
//
// The tween is a plain object that its user steps; it calls nothing back, so it needs no owner.
#pragma once

#include <functional>

namespace orbisk {

// Maps the linear time ratio (0 to 1) to the eased ratio.
using TweenTransition = std::function<float(float)>;

namespace TweenTransitions {

inline float Linear(float ratio) { return ratio; }
// Overshoots to about 1.1 near 0.6 and settles back to 1.
float EaseOutBack(float ratio);

}  // namespace TweenTransitions

class Tween {
 public:
  // ArgumentError for a negative duration; ArgumentNullError without a transition.
  Tween(float from, float to, float duration, TweenTransition transition);

  // Starts a new run from passed time 0. On a bad argument the tween is left as it was.
  Tween& Reset(float from, float to, float duration, TweenTransition transition);

  float Value() const;
  // The linear time ratio; 1 once the passed time is within the smallest float of the duration.
  float Ratio() const;
  bool IsComplete() const;

  float From() const { return _from; }
  float To() const { return _to; }
  float Duration() const { return _duration; }
  float PassedTime() const { return _passedTime; }
  // Clamped into 0 to the duration.
  void SetPassedTime(float value);

  // Never past the duration; a negative step may take the passed time below 0.
  void AdvanceTime(float deltaTime);

 private:
  float ValueRatio() const { return _transition(Ratio()); }

  TweenTransition _transition;
  float _from = 0;
  float _to = 0;
  float _duration = 0;
  float _passedTime = 0;
};

}  // namespace orbisk
