/*
 * Works out how long a clip lasts and builds stepped curves for its tracks.
 */
#include "engine/motion/animation_clip.h"

#include <algorithm>
#include <limits>

namespace orbisk::engine {

float AnimationClip::Length() const {
  if (length > 0) return length;
  float end = 0;
  for (const auto& track : tracks) end = std::max(end, track.curve.EndTime());
  // An event may outlast the keys: last key at 2, event at 2.5, length 2.5.
  for (const auto& event : events) end = std::max(end, event.time);
  return end;
}

AnimationCurve AnimationClip::Steps(const std::vector<std::pair<float, float>>& keys) {
  // Evaluate holds the earlier key's value wherever a tangent is infinite.
  constexpr float kStep = std::numeric_limits<float>::infinity();
  std::vector<CurveKey> curve;
  curve.reserve(keys.size());
  for (auto [time, value] : keys) curve.push_back({time, value, kStep, kStep});
  return AnimationCurve(std::move(curve));
}

}  // namespace orbisk::engine
