// DVector3Ex: the arithmetic of the map's double-precision world positions, and their narrowing to what the scene
// takes.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "core/vectors.h"

namespace orbisk::DVector3Ex {

constexpr DVector3 FromVector3(Vector3 v) { return {v.x, v.y, v.z}; }
constexpr Vector3 ToVector3(DVector3 v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
constexpr DVector3 Add(DVector3 a, DVector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr DVector3 Subtract(DVector3 a, DVector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr DVector3 Multiply(DVector3 a, double d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr DVector3 Divide(DVector3 a, double d) { return {a.x / d, a.y / d, a.z / d}; }
// Each component truncated toward zero, still double.
inline DVector3 AsInteger(DVector3 v) { return {std::trunc(v.x), std::trunc(v.y), std::trunc(v.z)}; }
// Each component's fraction, with the component's sign.
inline DVector3 AsDecimal(DVector3 v) { return Subtract(v, AsInteger(v)); }
constexpr double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
constexpr DVector3 Lerp(DVector3 a, DVector3 b, double t) { return Add(a, Multiply(Subtract(b, a), Clamp01(t))); }
// "x, y, z".
std::string ToString(DVector3 v);

}  // namespace orbisk::DVector3Ex
