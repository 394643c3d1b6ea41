/*
 * Reads control points from template text and evaluates a Bezier curve of any number of points.
 * Malformed text throws ArgumentError instead of giving a partial list. BezierCurve keeps the
 * parsed points beside the text they came from, while ScenePlacement parses its text once, on
 * creation.
 */
#include "tutorial/intro/bezier_curve.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"

namespace orbisk {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

Vector3 ParsePoint(std::string_view text) {
  float values[3] = {};
  int count = 0;
  text = Trim(text);
  while (!text.empty()) {
    // Tested before the store, so that a fourth number is never written past the array.
    if (count == 3) throw ArgumentError("A point has three coordinates: '" + std::string(text) + "'");
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value))
      throw ArgumentError("Not a coordinate: '" + std::string(text) + "'");
    values[count++] = value;
    text = Trim(text.substr(static_cast<size_t>(end - text.data())));
  }
  if (count != 3) throw ArgumentError("A point has three coordinates");
  return {values[0], values[1], values[2]};
}

}  // namespace

std::vector<Vector3> ParsePoints(std::string_view text) {
  std::vector<Vector3> points;
  while (!Trim(text).empty()) {
    // A closing semicolon is accepted but an empty point is not: "1 2 3;" gives one point, "1 2
    // 3;;4 5 6" throws.
    const size_t cut = text.find(';');
    points.push_back(ParsePoint(text.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return points;
}

Vector3 BezierPoint(std::span<const Vector3> points, float t) {
  if (points.empty()) return {};
  // clamp would let NaN through, so any value that is not finite becomes 0.
  t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  std::vector<Vector3> work(points.begin(), points.end());
  // Each pass blends neighbours in place and leaves one point fewer; rising `i` reads `work[i +
  // 1]` before it is overwritten. At t = 0.5 the x values 0, 10, 0 become 5, 5 and then 5.
  for (size_t n = work.size(); n > 1; --n)
    for (size_t i = 0; i + 1 < n; ++i) work[i] = work[i] * (1 - t) + work[i + 1] * t;
  return work.front();
}

void BezierCurve::Describe(engine::Members<BezierCurve>& members) { members.Property("points", &BezierCurve::points); }

const std::vector<Vector3>& BezierCurve::Points() const {
  if (_parsedFrom != points) {
    _parsed = ParsePoints(points);
    // Updated only after parsing succeeds, so a bad text throws again on the next call instead of
    // returning old points.
    _parsedFrom = points;
  }
  return _parsed;
}

Vector3 BezierCurve::PointAt(float t) const { return Transform().TransformPoint(BezierPoint(Points(), t)); }

void ScenePlacement::Describe(engine::Members<ScenePlacement>& members) {
  members.Property("position", &ScenePlacement::position).Property("yaw", &ScenePlacement::yaw);
}

void ScenePlacement::OnCreated() {
  const auto points = ParsePoints(position);
  if (points.size() > 1) throw ArgumentError("A placement has one position");
  if (!points.empty()) Transform().SetLocalPosition(points.front());
  // A yaw of 0 leaves the object's rotation as it is instead of resetting it.
  if (yaw != 0) Transform().SetLocalRotation(engine::Quaternion::Euler({0, yaw, 0}));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BezierCurve)
ORBISK_REGISTER_COMPONENT(orbisk::ScenePlacement)
