// Copies of vectors with one component replaced or taken from another, projections between two and three
// components, and component-wise products. Every function returns a new vector.
#pragma once

#include "core/vectors.h"

namespace orbisk {

namespace Vector2Extension {

constexpr Vector2 XFrom(Vector2 target, Vector2 from) { return {from.x, target.y}; }
constexpr Vector2 YFrom(Vector2 target, Vector2 from) { return {target.x, from.y}; }
constexpr Vector2 SetX(Vector2 target, float x) { return {x, target.y}; }
constexpr Vector2 SetY(Vector2 target, float y) { return {target.x, y}; }
// Onto the ground plane: y becomes depth.
constexpr Vector3 ToVector3ToXZ(Vector2 target) { return {target.x, 0, target.y}; }
constexpr Vector3 ToVector3ToXY(Vector2 target) { return {target.x, target.y, 0}; }
constexpr Vector2 Mult(Vector2 self, Vector2 other) { return {self.x * other.x, self.y * other.y}; }

}  // namespace Vector2Extension

namespace Vector3Extension {

constexpr Vector3 XFrom(Vector3 target, Vector3 from) { return {from.x, target.y, target.z}; }
constexpr Vector3 YFrom(Vector3 target, Vector3 from) { return {target.x, from.y, target.z}; }
constexpr Vector3 ZFrom(Vector3 target, Vector3 from) { return {target.x, target.y, from.z}; }
constexpr Vector3 SetX(Vector3 target, float x) { return {x, target.y, target.z}; }
constexpr Vector3 SetY(Vector3 target, float y) { return {target.x, y, target.z}; }
constexpr Vector3 SetZ(Vector3 target, float z) { return {target.x, target.y, z}; }
constexpr Vector2 ToVector2FromXZ(Vector3 target) { return {target.x, target.z}; }
constexpr Vector2 ToVector2FromXY(Vector3 target) { return {target.x, target.y}; }
constexpr Vector3 Mult(Vector3 self, Vector3 other) { return {self.x * other.x, self.y * other.y, self.z * other.z}; }

// World positions: the replaced component is a float widened to double; the others are kept bit for bit.
constexpr DVector3 XFrom(DVector3 target, DVector3 from) { return {from.x, target.y, target.z}; }
constexpr DVector3 YFrom(DVector3 target, DVector3 from) { return {target.x, from.y, target.z}; }
constexpr DVector3 ZFrom(DVector3 target, DVector3 from) { return {target.x, target.y, from.z}; }
constexpr DVector3 SetX(DVector3 target, float x) { return {static_cast<double>(x), target.y, target.z}; }
constexpr DVector3 SetY(DVector3 target, float y) { return {target.x, static_cast<double>(y), target.z}; }
constexpr DVector3 SetZ(DVector3 target, float z) { return {target.x, target.y, static_cast<double>(z)}; }
constexpr Vector2 ToVector2FromXZ(DVector3 target) {
  return {static_cast<float>(target.x), static_cast<float>(target.z)};
}

}  // namespace Vector3Extension

}  // namespace orbisk
