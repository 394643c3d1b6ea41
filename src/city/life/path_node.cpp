/*
 * Enumerates, depth first, the simple paths from a node outwards as entries that share their
 * beginnings through parent pointers, filed under the id of the node where each ends. Both queries
 * run the enumeration first, and it happens once, so links changed afterwards go unseen.
 */
#include "city/life/path_node.h"

#include <atomic>

#include "core/log.h"
#include "core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_object_helpers.h"

namespace orbisk {

namespace {

std::atomic<int> nodeCounter{0};
std::atomic<int> weightCounter{0};

}  // namespace

PathNode::PathNode() : _id(++nodeCounter) {}

// A copy is a node of its own: a new id, and paths of its own to enumerate.
PathNode::PathNode(const PathNode& other) : engine::Component(other), Links(other.Links), _id(++nodeCounter) {}

void PathNode::Calculate() {
  if (_calculated) return;
  _calculated = true;
  // The root entry has no parent, which ends every walk up a chain, and it makes the path from the
  // node to itself one node long.
  _rootWeight = std::make_shared<const WPWeight>(WPWeight{++weightCounter, 0, nullptr, engine::HandleOf(*this)});
  _nodeMap[_id].push_back(_rootWeight);
  CalculateWeights(_rootWeight, Links, 1);
}

void PathNode::CalculateWeights(const std::shared_ptr<const WPWeight>& entry,
                                const std::vector<engine::Handle<PathNode>>& links, int weight) {
  for (const auto& node : links) {
    // Only the current chain is checked, so cycles end the recursion while a node may still be
    // reached by other routes. In a triangle A, B, C rooted at A, B is filed twice: by A-B and by
    // A-C-B.
    if (!node || IsAncesstor(entry, node)) continue;
    auto next = std::make_shared<const WPWeight>(WPWeight{++weightCounter, weight, entry, node});
    _nodeMap[node->Id()].push_back(next);
    CalculateWeights(next, node->Links, weight + 1);
  }
}

bool PathNode::IsAncesstor(const std::shared_ptr<const WPWeight>& parent, const engine::Handle<PathNode>& node) {
  for (const WPWeight* entry = parent.get(); entry; entry = entry->Parent.get()) {
    if (entry->Node == node) return true;
  }
  return false;
}

size_t PathNode::PathCount(const PathNode& fromNode) {
  Calculate();
  auto it = _nodeMap.find(fromNode.Id());
  return it == _nodeMap.end() ? 0 : it->second.size();
}

std::vector<engine::Handle<PathNode>> PathNode::GetPath(const engine::Handle<PathNode>& fromNode, IRandom& random) {
  Calculate();
  auto it = fromNode ? _nodeMap.find(fromNode->Id()) : _nodeMap.end();
  if (it == _nodeMap.end() || it->second.empty()) {
    Log::Error("Path not found from: " + (fromNode ? fromNode->LogName() : std::string("(null)")) +
               ", to: " + LogName());
    return {};
  }
  const auto& entries = it->second;
  auto pick = static_cast<size_t>(random.Next(static_cast<int>(entries.size())));
  std::vector<engine::Handle<PathNode>> path;
  // The chain already runs from the far end to the root, so no reversal is needed: the entry for
  // A-C-B yields B, C, A.
  for (const WPWeight* entry = entries[pick].get(); entry; entry = entry->Parent.get()) path.push_back(entry->Node);
  return path;
}

}  // namespace orbisk
