/*
 * Wanders a figure over a graph of path nodes without end. Each update either walks along `_path`
 * or, when it is used up or a change is asked for, draws a new destination and fills it again.
 * Current is the node last reached, and every search starts from it.
 */
#include "city/life/councelor_path_finder.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/scene/vector_math.h"

namespace orbisk {

namespace {

float Distance(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

}  // namespace

CouncelorPathFinder::CouncelorPathFinder() : random(std::make_shared<Random>(7)) {}

std::vector<engine::Handle<PathNode>> CouncelorPathFinder::Find(const engine::Handle<PathNode>& endPoint) {
  if (!endPoint) return {};
  return endPoint->GetPath(Current, *random);
}

void CouncelorPathFinder::MoveTo(const engine::Handle<PathNode>& endPoint) {
  auto path = Find(endPoint);
  _path.assign(path.begin(), path.end());
}

void CouncelorPathFinder::TurnTowards(const engine::Handle<PathNode>& node) {
  if (!node) return;
  Vector3 d = node->Transform().WorldPosition() - Transform().WorldPosition();
  // Only the turn about the vertical axis remains.
  if (std::abs(d.x) < 1e-6f && std::abs(d.z) < 1e-6f) return;
  // The x and z are given in this order so that 0 degrees faces along +z and 90 along +x.
  float yaw = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
  Transform().SetLocalRotation(engine::Quaternion::Euler({0, yaw, 0}));
}

void CouncelorPathFinder::OnUpdate() {
  if (!_changePoint && !_path.empty()) {
    Walk(Stage().Clock().DeltaTime() * Speed);
  } else {
    PickDestination();
  }
}

// `_path` must not be empty, which OnUpdate checks. The budget is the distance that may be covered
// in this frame.
void CouncelorPathFinder::Walk(float budget) {
  Vector3 start = Transform().WorldPosition();
  engine::Handle<PathNode> target = _path.front();
  float d = target ? Distance(start, target->Transform().WorldPosition()) : 0;
  while (budget > d && !_path.empty()) {
    Current = _path.front();
    _path.pop_front();
    budget -= d;
    // After the last node this makes budget / d equal 1, so the figure lands on it. With a budget
    // of 0.5 and 0.3 to go, both become 0.2.
    d = budget;
    if (!_path.empty()) {
      target = _path.front();
      d = target ? Distance(start, target->Transform().WorldPosition()) : 0;
    }
  }
  if (!target) return;
  TurnTowards(target);
  Vector3 goal = target->Transform().WorldPosition();
  // Standing on the target already: there is no way left to share out.
  Transform().SetWorldPosition(d > 0 ? Lerp(Transform().WorldPosition(), goal, std::min(1.0f, budget / d)) : goal);
}

void CouncelorPathFinder::PickDestination() {
  // Cleared first, so a request for a change leads to one draw even if no path is found.
  _changePoint = false;
  if (_allPoints.empty()) return;
  MoveTo(_allPoints[static_cast<size_t>(random->Next(static_cast<int>(_allPoints.size())))]);
  if (_path.empty()) return;
  // The path's first node is taken as the starting place, and the figure is put on it. A path of
  // one node is then used up, and the next update draws again.
  Current = _path.front();
  _path.pop_front();
  if (Current) Transform().SetWorldPosition(Current->Transform().WorldPosition());
  if (!_path.empty()) TurnTowards(_path.front());
}

}  // namespace orbisk
