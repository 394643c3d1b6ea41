// A keyframed curve: keys of (time, value) with in and out tangents, evaluated as cubic Hermite segments. The eased
// curve of a tween, a keyed property of a clip and a particle's size over its life are all one of these.
#pragma once

#include <span>
#include <vector>

namespace orbisk::engine {

struct CurveKey {
  float time = 0, value = 0;
  // Slopes (value per second) arriving at and leaving the key.
  float inTangent = 0, outTangent = 0;
  friend constexpr bool operator==(const CurveKey&, const CurveKey&) = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time (stably, so of two keys at one time the later given wins on the right).
  explicit AnimationCurve(std::vector<CurveKey> keys);

  // A straight line from (t0, v0) to (t1, v1); flat outside.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // An S from (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}}); }

  void AddKey(CurveKey key);
  std::span<const CurveKey> Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }
  // Times before the first key hold the first value, after the last the last; an empty curve is 0.
  float Evaluate(float time) const;
  float StartTime() const { return _keys.empty() ? 0 : _keys.front().time; }
  float EndTime() const { return _keys.empty() ? 0 : _keys.back().time; }

 private:
  std::vector<CurveKey> _keys;
};

}  // namespace orbisk::engine
