// ActionNode: one step of a tree of steps run one after another; each step's Process says whether it is done at
// once. A step that finishes later signals its success or failure itself, and its parent walks on. ActionManager is
// the root of such a tree. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/lifetime.h"
#include "state/manager_event.h"

namespace orbisk {

class ActionNode {
 public:
  using NodeHandler = ManagerEvent<ActionNode*>::Handler;

  explicit ActionNode(const orbisk::Lifetime& lifetime);
  virtual ~ActionNode();
  ActionNode(const ActionNode&) = delete;
  ActionNode& operator=(const ActionNode&) = delete;

  // ArgumentError on a complete node. The nested node must live as long as this one.
  void AddNested(ActionNode& node);
  void Subscribe(const orbisk::Lifetime& lifetime, NodeHandler onSuccess, NodeHandler onFail);
  void SubscribeOnTerminate(const orbisk::Lifetime& lifetime, NodeHandler onTerminate);
  bool IsSuccess() const noexcept { return _isSuccess; }
  bool IsComplete() const;
  const orbisk::Lifetime& Lifetime() const noexcept { return _lifetimeDefinition.Lifetime(); }
  void Success();
  void Fail();
  void Terminate();
  virtual bool Process() { return true; }

 protected:
  void FireSuccess() { _onSuccess.Fire(this); }
  void FireFail() { _onFail.Fire(this); }

 private:
  void ProcessNodes();

  LifetimeDefinition _lifetimeDefinition;
  ManagerEvent<ActionNode*> _onTerminate;
  ManagerEvent<ActionNode*> _onSuccess;
  ManagerEvent<ActionNode*> _onFail;
  std::vector<ActionNode*> _nodes;
  bool _completed = false;
  bool _processed = false;
  bool _isSuccess = false;
};

class ActionManager final : public ActionNode {
 public:
  using ActionNode::ActionNode;
  void Add(ActionNode& node) { AddNested(node); }
};

}  // namespace orbisk
