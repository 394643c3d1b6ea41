#include "engine/motion/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orbisk::engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
// The three forms of one "in" curve: as is, mirrored, and in for the first half with out for the second.
float Out(float (*in)(float), float t) { return 1 - in(1 - t); }
float InOut(float (*in)(float), float t) { return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2; }

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return Power(t, 2); }
float InCubic(float t) { return Power(t, 3); }
float InQuart(float t) { return Power(t, 4); }
float InQuint(float t) { return Power(t, 5); }
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(std::max(0.f, 1 - t * t)); }
float InBack(float t) { return 1 - TweenTransitions::EaseOutBack(1 - t); }
float InElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  // Four arcs, each a parabola through its peak at (centre, top).
  struct Arc {
    float end, centre, top;
  };
  constexpr Arc arcs[] = {
      {1 / d, 0, 0}, {2 / d, 1.5f / d, 0.75f}, {2.5f / d, 2.25f / d, 0.9375f}, {1e9f, 2.625f / d, 0.984375f}};
  for (const Arc& arc : arcs) {
    if (t < arc.end) {
      float u = t - arc.centre;
      return n * u * u + arc.top;
    }
  }
  return 1;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }

using Curve = float (*)(float);
// Each family's "in" curve, in the enum's order of families after Linear.
constexpr std::array<Curve, 10> kFamilies{InSine, InQuad, InCubic, InQuart,   InQuint,
                                          InExpo, InCirc, InBack,  InElastic, InBounce};

}  // namespace

float Evaluate(Ease ease, float ratio) {
  if (ease == Ease::Linear) return TweenTransitions::Linear(ratio);
  if (ease == Ease::OutBack) return TweenTransitions::EaseOutBack(ratio);
  if (ease == Ease::InOutBack) {
    // The mirrored back curve overshoots too far at this speed; the paired form scales the overshoot.
    constexpr float c = kBack * 1.525f;
    float t = ratio * 2;
    if (t < 1) return t * t * ((c + 1) * t - c) / 2;
    t -= 2;
    return (t * t * ((c + 1) * t + c) + 2) / 2;
  }
  int index = static_cast<int>(ease) - 1;
  Curve in = kFamilies[static_cast<size_t>(index / 3)];
  switch (index % 3) {
    case 0: return in(ratio);
    case 1: return Out(in, ratio);
    default: return InOut(in, ratio);
  }
}

TweenTransition Transition(Ease ease) {
  return [ease](float ratio) { return Evaluate(ease, ratio); };
}

}  // namespace orbisk::engine
