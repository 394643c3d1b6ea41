/*
 * Runs a tree of steps depth first: ProcessNodes calls Process on a child, then descends into that
 * child's own children before it turns to the next one. Each node has its own lifetime inside the
 * one it was given, and its three events end with it. Parents hold plain pointers to children and
 * hear from them through those events.
 */
#include "state/map/action_node.h"

#include <algorithm>

#include "core/errors.h"

namespace orbisk {

ActionNode::ActionNode(const orbisk::Lifetime& lifetime)
    : _lifetimeDefinition(Lifetimes::Define(lifetime)),
      _onTerminate(_lifetimeDefinition.Lifetime(), "Exception while firing event ActionNode->OnTerminate: {0}"),
      _onSuccess(_lifetimeDefinition.Lifetime(), "Exception while firing event ActionNode->OnSuccess: {0}"),
      _onFail(_lifetimeDefinition.Lifetime(), "Exception while firing event ActionNode->OnFail: {0}") {}

// Ends the lifetime directly, so OnTerminate does not fire on destruction.
ActionNode::~ActionNode() { _lifetimeDefinition.Terminate(); }

void ActionNode::AddNested(ActionNode& node) {
  if (IsComplete()) throw ArgumentError("The node is already complete");
  _nodes.push_back(&node);
  const auto& own = Lifetime();
  node.Subscribe(
      own, [this](ActionNode* const&) { ProcessNodes(); }, [this](ActionNode* const&) { ProcessNodes(); });
  // A child's termination ends its parent too, and so climbs to the root.
  node.SubscribeOnTerminate(own, [this](ActionNode* const&) { Terminate(); });
}

void ActionNode::Subscribe(const orbisk::Lifetime& lifetime, NodeHandler onSuccess, NodeHandler onFail) {
  if (onSuccess) _onSuccess.Subscribe(lifetime, std::move(onSuccess));
  if (onFail) _onFail.Subscribe(lifetime, std::move(onFail));
}

void ActionNode::SubscribeOnTerminate(const orbisk::Lifetime& lifetime, NodeHandler onTerminate) {
  _onTerminate.Subscribe(lifetime, std::move(onTerminate));
}

bool ActionNode::IsComplete() const {
  // A node whose own step is done still counts as incomplete while any descendant is not.
  return _completed && std::ranges::all_of(_nodes, [](const ActionNode* node) { return node->IsComplete(); });
}

void ActionNode::Success() {
  _completed = true;
  _isSuccess = true;
  ProcessNodes();
}

void ActionNode::Fail() {
  _isSuccess = false;
  _completed = false;
  ProcessNodes();
}

void ActionNode::Terminate() {
  if (_lifetimeDefinition.IsTerminated()) return;
  // Fired before the lifetime ends, because the handlers are registered on it and would be gone
  // afterwards.
  _onTerminate.Fire(this);
  _lifetimeDefinition.Terminate();
}

void ActionNode::ProcessNodes() {
  if (_completed) return;
  for (ActionNode* node : _nodes) {
    if (node->_processed) return;
    node->_processed = true;
    if (node->Process()) {
      node->_completed = true;
      node->_isSuccess = true;
      node->ProcessNodes();
      if (!node->IsComplete()) return;
    } else {
      node->_completed = false;
      node->_isSuccess = false;
      node->ProcessNodes();
      return;
    }
  }
}

}  // namespace orbisk
