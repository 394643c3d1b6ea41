/*
 * Measures the quadrilateral of ground the camera sees, compares and hashes it, and turns it into
 * a range of cells. Sizes are absolute differences between corners, so they come out positive
 * whichever way an axis runs.
 */
#include "map/view/world_viewport.h"

#include <bit>
#include <cmath>

namespace orbisk {

namespace {

// Below this squared distance two points are the same.
constexpr float Tolerance = 1e-10f;

// The tolerance applies to the square: 1e-10 means about 0.00001 units of length. A NaN component
// makes the test false.
bool NearZero(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < Tolerance; }

bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool SameVector(Vector3 a, Vector3 b) { return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z); }

// The multiplication binds before the xor, and unsigned arithmetic wraps on overflow, so a large
// hash is well defined.
std::uint32_t Mix(std::uint32_t h, float value) { return h * 397u ^ std::bit_cast<std::uint32_t>(value); }

std::uint32_t VectorHash(Vector3 v) { return Mix(Mix(std::bit_cast<std::uint32_t>(v.x), v.y), v.z); }

}  // namespace

bool WorldViewport::IsEmpty() const {
  return NearZero(TopLeft) && NearZero(TopRight) && NearZero(BottomLeft) && NearZero(BottomRight);
}

RegionF WorldViewport::Region() const { return {TopLeft.x, TopLeft.z, MaxWidth(), Height()}; }
float WorldViewport::MaxWidth() const { return std::abs(TopRight.x - TopLeft.x); }
float WorldViewport::MinWidth() const { return std::abs(BottomRight.x - BottomLeft.x); }
// Read along the left edge alone: z of -40 at the top and -70 at the bottom gives 30.
float WorldViewport::Height() const { return std::abs(BottomLeft.z - TopLeft.z); }

bool WorldViewport::Equals(const WorldViewport& other) const {
  return SameVector(TopLeft, other.TopLeft) && SameVector(TopRight, other.TopRight) &&
         SameVector(BottomLeft, other.BottomLeft) && SameVector(BottomRight, other.BottomRight);
}

std::int32_t WorldViewport::HashCode() const {
  std::uint32_t h = VectorHash(TopLeft);
  h = h * 397u ^ VectorHash(TopRight);
  h = h * 397u ^ VectorHash(BottomLeft);
  h = h * 397u ^ VectorHash(BottomRight);
  return static_cast<std::int32_t>(h);
}

// Width and height are differences between cell indices: corners in columns 10 and 25 give a width
// of 15.
MapViewport WorldViewport::ToMap(const MapConverter& converter) const {
  const MapPoint topLeft = converter.WorldToMap(TopLeft);
  const MapPoint topRight = converter.WorldToMap(TopRight);
  const MapPoint bottomLeft = converter.WorldToMap(BottomLeft);
  return {topLeft.x, topLeft.y, topRight.x - topLeft.x, bottomLeft.y - topLeft.y};
}

}  // namespace orbisk
