/*
 * Builds keyframed curves and evaluates them. The constructor and AddKey both keep the keys
 * ordered by time, which the binary search in Evaluate relies on.
 */
#include "engine/motion/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace orbisk::engine {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time would divide by zero, so the slope falls back to 0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}});
}

void AnimationCurve::AddKey(CurveKey key) {
  // The upper bound puts a key after those already at its time, matching the stable sort.
  auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                             [](float time, const CurveKey& k) { return time < k.time; });
  _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  // Written as a negation so that a NaN time also ends here, with the first value.
  if (!(time > _keys.front().time)) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
  // Time now lies strictly between the first and last keys, so both neighbours exist.
  const CurveKey& a = *(next - 1);
  const CurveKey& b = *next;
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float t = (time - a.time) / span, t2 = t * t, t3 = t2 * t;
  // An infinite tangent makes a step, as stepped keys of an active flag or a frame index need.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  // Tangents are per second while t runs from 0 to 1, hence the factor span. With flat tangents
  // from 0 to 1, t = 0.25 gives 0.15625.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace orbisk::engine
