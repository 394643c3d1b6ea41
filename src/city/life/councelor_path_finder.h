// CouncelorPathFinder: a figure that wanders over a waypoint graph: it walks the path to a destination picked at
// random among `_allPoints`, node by node at `Speed` world units a second, turning about the vertical axis towards
// the next node, and picks again when it arrives (or when no path leads there, which is logged).
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "city/life/path_node.h"
#include "core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

class CouncelorPathFinder : public engine::Component {
 public:
  std::vector<engine::Handle<PathNode>> _allPoints;
  float Speed = 1;
  // The node last reached; the wanderer starts on it.
  engine::Handle<PathNode> Current;
  // Picks destinations and paths; a fixed seed by default, as the wandering is decoration.
  std::shared_ptr<IRandom> random;

  CouncelorPathFinder();

  std::vector<engine::Handle<PathNode>> Find(const engine::Handle<PathNode>& endPoint);
  void MoveTo(const engine::Handle<PathNode>& endPoint);
  size_t PathLength() const { return _path.size(); }
  // Asks for a new destination in the next frame.
  void ChangePoint() { _changePoint = true; }

 protected:
  void OnUpdate() override;

 private:
  void Walk(float budget);
  void PickDestination();
  void TurnTowards(const engine::Handle<PathNode>& node);

  bool _changePoint = false;
  std::deque<engine::Handle<PathNode>> _path;
};

}  // namespace orbisk
