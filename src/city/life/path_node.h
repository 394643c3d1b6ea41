// PathNode: a waypoint of a wanderer's graph, laid out in the scene with its neighbours in `Links`. A node that is
// asked for paths to itself enumerates once every simple path from it outwards and keeps them; a path from another
// node is one of those, picked at random, walked back. Every link is expected on both of its nodes.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

class IRandom;

class PathNode : public engine::Component {
 public:
  // One simple path from the root node to `Node`, as a chain of entries back to the root.
  struct WPWeight {
    int _id = 0;
    int Weight = 0;
    std::shared_ptr<const WPWeight> Parent;
    engine::Handle<PathNode> Node;
  };
  PathNode();
  PathNode(const PathNode& other);

  std::vector<engine::Handle<PathNode>> Links;

  int Id() const { return _id; }
  // The nodes from `fromNode` to this one, both included; empty, with the error logged, when none leads here.
  std::vector<engine::Handle<PathNode>> GetPath(const engine::Handle<PathNode>& fromNode, IRandom& random);
  // Enumerates the paths once.
  void Calculate();
  void CalculateWeights(const std::shared_ptr<const WPWeight>& entry,
                        const std::vector<engine::Handle<PathNode>>& links, int weight);
  // The node is on the chain from `parent` back to the root.
  static bool IsAncesstor(const std::shared_ptr<const WPWeight>& parent, const engine::Handle<PathNode>& node);
  // How many simple paths lead here from the node.
  size_t PathCount(const PathNode& fromNode);

 private:
  int _id;
  bool _calculated = false;
  std::map<int, std::vector<std::shared_ptr<const WPWeight>>> _nodeMap;
  std::shared_ptr<const WPWeight> _rootWeight;
};

}  // namespace orbisk
