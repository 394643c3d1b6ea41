// Blending of the values that motions animate: numbers and vectors straight, colours per channel, rotations along the
// shorter arc.
#pragma once

#include "core/vectors.h"
#include "engine/render/color.h"
#include "engine/scene/vector_math.h"

namespace orbisk::engine {

inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color Interpolate(Color a, Color b, float t) {
  return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t), Interpolate(a.a, b.a, t)};
}
// Spherical, the shorter way round; t outside 0 to 1 (an overshooting ease) extrapolates along the same arc.
Quaternion Interpolate(Quaternion a, Quaternion b, float t);

// Relative tweens add their change to the start value.
inline float Offset(float a, float b) { return a + b; }
inline Vector2 Offset(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Offset(Vector3 a, Vector3 b) { return a + b; }
inline Color Offset(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Quaternion Offset(Quaternion a, Quaternion b) { return a * b; }

}  // namespace orbisk::engine
